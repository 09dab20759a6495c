#pragma once
// The small window of the batch commands: one due date or one task type for every selected task.
// It has no title bar and the tooltip colours.
#include "base/Clock.h"
#include "model/AppState.h"
#include "ui/WindowState.h"
#include <QDialog>
#include <optional>

    class QComboBox;
class QDateEdit;
class QPushButton;

class frmBatch : public QDialog {
    Q_OBJECT
public:
    frmBatch(AppState& app, const InterfaceFontChoice& font, const Clock& clock, QWidget* parent = nullptr);

    // Open the window modally with the date picker (earliest date today) or the list of task types;
    // return the value chosen with OK, nothing when the window was cancelled.
    std::optional<QDate> ShowDate();
    std::optional<QString> ShowTaskTypes();

    // What they do before the window is shown.
    void LoadDate();
    void LoadTaskTypes();

private:
    AppState& m_app;
    const InterfaceFontChoice& m_font;
    const Clock& m_clock;
    QDateEdit* dtpDueDate = nullptr;
    QComboBox* cmbType = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};
