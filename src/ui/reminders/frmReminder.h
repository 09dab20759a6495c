#pragma once
// The window that tells the user that a task's reminder has fallen due. One window a reminder; it is
// not modal and has no owner, so any number can be open at once. It holds on to its task by identity
// (Uid), never by list and task numbers, which change when tasks or lists are removed or moved.
#include "base/Clock.h"
#include "base/MessageSeam.h"
#include "model/AppState.h"
#include "model/Task.h"
#include "model/TaskRows.h"
#include "reminders/ReminderAnswers.h"
#include "reminders/ReminderScan.h"
#include "reminders/modReminder.h"
#include "ui/MainWindowHost.h"
#include <QWidget>
#include <functional>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolButton;

class frmReminder : public QWidget {
    Q_OBJECT
public:
    // `snapshot` is the task as it was when its reminder fell due: its text, its notes and the kind
    // of the reminder (a one-time reminder has already been used up then, ReminderKind::None).
    frmReminder(AppState& app, MessageSeam& messages, const Clock& clock, MainWindowHost& host,
                quint64 taskUid, int listNumber, const Task& snapshot, QWidget* parent = nullptr);

    // Fills the window and shows it centred on the screen; returns at once.
    void ShowReminder();
    // Moves the working date and time forward by the given number of minutes.
    void AddMinute(int liMinutes);

    // The system's beep; tests replace it to count.
    std::function<void()> Beep;
    // The main window's always-on-top state when this window opens; by default read from the main
    // window's flags (MainWindowOnTop). Passed on to the window of a five-minute repeat, as Beep is.
    std::function<bool()> MainAlwaysOnTop;

    quint64 taskUid() const { return m_uid; }
    // The daily entries are offered (fixed when the window opens).
    bool isDaily() const { return m_daily; }
    int beepCount() const { return m_beepCount; }
    int repeatCount() const { return m_repeatCount; }
    const ReminderMoment& workingMoment() const { return m_working; }

    // What cmdOK, tmrBeep and tmrShowAgain do; public so that the timers can be driven without waiting.
    void cmdOKClick();
    void tmrBeepTick();
    void tmrShowAgainTick();
    void SetAlwaysOnTop(bool on);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildControls();
    void fillOptions();
    void placeControls(bool withNotes);
    void CascadeOverOthers();

    AppState& m_app;
    MessageSeam& m_messages;
    const Clock& m_clock;
    MainWindowHost& m_host;
    quint64 m_uid = 0;
    int m_listNumber = 0; // where the task was when it fell due; used only for the caption's fallback
    Task m_snapshot;
    bool m_daily = false;

    int m_beepCount = 0;
    int m_repeatCount = 0;
    ReminderMoment m_working;

    QLabel* m_picture = nullptr;
    QLabel* m_titleShadow = nullptr;
    QLabel* m_title = nullptr;
    QFrame* m_line = nullptr;
    QLabel* m_subject = nullptr;
    QLabel* m_notesLabel = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QComboBox* m_options = nullptr;
    QPushButton* m_ok = nullptr;
    QToolButton* m_onTopOn = nullptr;
    QToolButton* m_onTopOff = nullptr;
    QTimer* m_beepTimer = nullptr;
    QTimer* m_showAgainTimer = nullptr;
};

// The main window keeps itself above other windows (its always-on-top state).
bool MainWindowOnTop(MainWindowHost& host);

// Creates the window of one fired reminder, shows it and returns it; it deletes itself when closed.
// `mainAlwaysOnTop` tells the main window's always-on-top state (empty: MainWindowOnTop).
frmReminder* OpenReminderWindow(AppState& app, MessageSeam& messages, const Clock& clock,
                                MainWindowHost& host, const FiredReminder& fired,
                                const std::function<bool()>& mainAlwaysOnTop = {});

// Everything that follows a firing (TakeDueReminders): one window each, in order; the current list's
// view and the counts brought up to date; every changed list saved once. Returns the windows.
std::vector<frmReminder*> ShowFiredReminders(AppState& app, MessageSeam& messages, const Clock& clock,
                                             MainWindowHost& host, const ReminderFiring& firing,
                                             const std::function<bool()>& mainAlwaysOnTop = {});
