#pragma once
// The guided tour: six pages about the main parts of the program, shown beside the main window.
#include "localisation/LangIds.h"
#include "model/AppState.h"
#include "ui/WindowState.h"
#include <QDialog>
#include <functional>

    class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;

class frmWizard : public QDialog {
    Q_OBJECT
public:
    static constexpr int PageCount = 6;
    frmWizard(const AppState& app, const InterfaceFontChoice& font, QWidget* parent = nullptr);

    // The help file and the mail to support: the main window's own commands.
    std::function<void()> ShowHelp;
    std::function<void()> MailToSupport;

    int page() const { return m_page; }
    void Next();
    void Previous();

public slots:
    void reject() override;

private:
    QFrame* buildPage(int index, const QVector<Str::Id>& texts);
    void ShowPage();

    const AppState& m_app;
    const InterfaceFontChoice& m_font;
    int m_page = 0;
    QStackedWidget* m_stack = nullptr;
    QFrame* fraWizard[PageCount] = {};
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdPrevious = nullptr;
};
