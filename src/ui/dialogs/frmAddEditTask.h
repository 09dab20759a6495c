#pragma once
// The task editor: creates a task in the current list or changes one of its tasks, on three pages
// (the task, its reminder, its notes).
#include "base/Clock.h"
#include "base/MessageSeam.h"
#include "model/AppState.h"
#include "model/TaskEditorRules.h"
#include "ui/WindowState.h"
#include <QDialog>
#include <functional>

    class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimeEdit;

// How the editor was left.
enum class EditorOutcome { Cancelled, Saved, SavedAndAddAnother };

class frmAddEditTask : public QDialog {
    Q_OBJECT
public:
    frmAddEditTask(AppState& app, const InterfaceFontChoice& font, EditorMemory& memory,
                   MessageSeam& messages, const Clock& clock, QWidget* parent = nullptr);

    // Open the window modally on the current list and return how it was left. `paste` fills the task
    // text from the clipboard.
    EditorOutcome ShowAddTask(bool paste = false);
    EditorOutcome ShowEditTask(int taskNumber);

    // What each of them does before the window is shown; false (and nothing shown) when there is no
    // current list or no such task.
    bool LoadForAdd(bool paste = false);
    bool LoadForEdit(int taskNumber);
    EditorOutcome outcome() const { return m_outcome; }
    // What OK changed, for the main window to show; empty when the window was cancelled.
    const ListChange& change() const { return m_change; }

    // Opens the task types manager over this window (the real one unless replaced). The "..." button
    // is shown only when it is set (before loading).
    std::function<void(QWidget* over)> ManageTaskTypes;

    bool isAdding() const { return m_adding; }
    bool dueDateIsAuto() const { return m_dueAuto; }
    // The controls' present values, as OK would store them.
    EditorFields fields() const;

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    class DueDatePicker;
    void buildControls();
    void LoadWindow();
    void FillTypes();
    void SetDefaultReminderTime();
    void SetTitle(const QString& title, bool editing);
    void PeriodHandling();
    void SetDueDateMode(bool autoMode);
    void RefreshDueDaysLeft();
    void RefreshReminderDaysLeft();
    void CheckExpiredTime();
    void onDueDateToggled();
    void onReminderToggled(bool on);
    void onTabChanged(int index);
    void onManageTaskTypes();
    void ClickOK(bool addAnother);

    AppState& m_app;
    const InterfaceFontChoice& m_font;
    EditorMemory& m_memory;
    MessageSeam& m_messages;
    const Clock& m_clock;

    bool m_adding = true;
    EditorOutcome m_outcome = EditorOutcome::Cancelled;
    ListChange m_change;
    bool m_dueAuto = false;
    int m_taskNumber = 0;    // editing: the task's number when the window opened
    quint64 m_taskUid = 0;   // editing: the task itself, should its number have changed
    bool m_keptDone = false; // editing: written back unchanged
    ReminderKind m_storedReminderType = ReminderKind::None; // editing: the kind when the window opened

    class HeaderBand* m_header = nullptr;
    QTabWidget* tsTask = nullptr;
    QFrame* m_pages[3] = {};
    QLineEdit* txtTask = nullptr;
    QComboBox* cmbPriority = nullptr;
    QComboBox* cmbType = nullptr;
    QPushButton* cmdManageTaskTypes = nullptr;
    QCheckBox* chkDueDate = nullptr;
    DueDatePicker* dtpDueDate = nullptr;
    QLabel* lblDaysLeft = nullptr;
    QCheckBox* chkReminder = nullptr;
    QComboBox* cmbPeriod = nullptr;
    QTimeEdit* dtpTime = nullptr;
    QDateEdit* dtpDate = nullptr;
    QLabel* lblReminderDaysLeft = nullptr;
    QLabel* lblExpiredTime = nullptr;
    QPlainTextEdit* txtNotes = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdOKAndNewTask = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* m_labels[5] = {}; // task, priority, type, period, time and date
};
