#pragma once
// The About window: the program's name, version, rights and how to reach its makers.
#include "model/AppState.h"
#include "ui/WindowState.h"
#include <QDialog>
#include <functional>

    class QLabel;
class QPushButton;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    static inline const QString Version = QStringLiteral(DZ_VERSION); // the project's version

    frmAbout(const AppState& app, const InterfaceFontChoice& font, QWidget* parent = nullptr);

    // The mail to support and the web site: the main window's own commands.
    std::function<void()> MailToSupport;
    std::function<void()> OpenWebSite;

    // Shows the window without blocking its caller (from the notification area); it deletes itself
    // when it closes.
    void ShowModeless();

private:
    const AppState& m_app;
    const InterfaceFontChoice& m_font;
    QLabel* lblVersion = nullptr;
    QLabel* lblRights = nullptr;
    QLabel* lblEmail = nullptr;
    QLabel* lblWeb = nullptr;
    QPushButton* cmdClose = nullptr;
};
