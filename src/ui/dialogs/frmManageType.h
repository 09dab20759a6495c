#pragma once
// The task types manager: adds, renames and removes the task types that the task editor and the
// batch window offer. Every change is saved at once; tasks keep the type text they have.
#include "base/MessageSeam.h"
#include "model/AppState.h"
#include "ui/WindowState.h"
#include <QDialog>

    class QLineEdit;
class QListWidget;
class QPushButton;

class frmManageType : public QDialog {
    Q_OBJECT
public:
    frmManageType(AppState& app, const InterfaceFontChoice& font, MessageSeam& messages,
                  QWidget* parent = nullptr);

    // Opens the window modally and returns when it has closed: true when the types changed.
    bool ShowModal();

private:
    int SelectedRow() const; // -1 for none
    void FillList();
    void FixButtons();
    void AddType();
    void ChangeType();
    void RemoveType();
    void Changed();

    AppState& m_app;
    const InterfaceFontChoice& m_font;
    MessageSeam& m_messages;
    bool m_changed = false;
    class HeaderBand* m_header = nullptr;
    QLineEdit* txtType = nullptr;
    QListWidget* lstTypes = nullptr;
    QPushButton* cmdAddType = nullptr;
    QPushButton* cmdChangeType = nullptr;
    QPushButton* cmdRemoveType = nullptr;
    QPushButton* cmdClose = nullptr;
};
