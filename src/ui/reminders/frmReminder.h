#pragma once
// The window that tells the user that a task's reminder has fallen due. One window a reminder; it is
// not modal and has no owner, so any number can be open at once. It holds on to its task by identity
// (Uid), never by list and task numbers, which change when tasks or lists are removed or moved. It
// tells what its answer changed through a signal, which the start-up connects to the main window.
#include "base/Clock.h"
#include "model/AppState.h"
#include "model/ListChange.h"
#include "model/Task.h"
#include "reminders/ReminderAnswers.h"
#include "reminders/ReminderScan.h"
#include "reminders/modReminder.h"
#include "ui/WindowState.h"
#include <QWidget>
#include <functional>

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
    frmReminder(AppState& app, const InterfaceFontChoice& font, const Clock& clock, quint64 taskUid,
                int listNumber, const Task& snapshot, QWidget* parent = nullptr);

    // Fills the window and shows it centred on the screen; returns at once.
    void ShowReminder();
    // Moves the working date and time forward by the given number of minutes.
    void AddMinute(int liMinutes);

    // The system's beep; tests replace it to count.
    std::function<void()> Beep;
    // The main window's always-on-top state when this window opens (unset: not on top).
    std::function<bool()> MainAlwaysOnTop;

    quint64 taskUid() const { return m_uid; }
    // The daily entries are offered (fixed when the window opens).
    bool isDaily() const { return m_daily; }
    int beepCount() const { return m_beepCount; }
    int repeatCount() const { return m_repeatCount; }
    const ReminderMoment& workingMoment() const { return m_working; }

    // What cmdOK, tmrBeep and tmrShowAgain do; public so that the timers can be driven without waiting.
    void cmdOKClick();
    // Carries out an answer as OK does with it chosen; also the answers given outside the window (a
    // desktop notification's), which the drop-down list need not offer.
    void Answer(ReminderAnswer answer);
    void tmrBeepTick();
    void tmrShowAgainTick();
    void SetAlwaysOnTop(bool on);

signals:
    // An answer changed the task's list, or the repeat fired the reminder again.
    void listsChanged(const ListChange& change);
    // The five-minute repeat is over: the reminder falls due again and wants a new window.
    void fellDueAgain(const FiredReminder& fired);
    // The window closed or went to wait hidden: whatever else tells of this reminder can go.
    void dismissed();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildControls();
    void fillOptions();
    void placeControls(bool withNotes);
    void CascadeOverOthers();

    AppState& m_app;
    const InterfaceFontChoice& m_font;
    const Clock& m_clock;
    quint64 m_uid = 0;
    int m_listNumber = 0; // where the task was when it fell due; used only for the caption's fallback
    Task m_snapshot;
    bool m_daily = false;

    int m_beepCount = 0;
    int m_repeatCount = 0;
    int m_waitMinutes = 0; // how long a daily reminder waits hidden before it comes back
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
