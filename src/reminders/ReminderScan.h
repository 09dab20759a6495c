#pragma once
// The once-a-second reminder check on the model: which reminders fall due, what falling due does to a
// task, and what a tick of the reminder timer does. No windows and no waiting here: the scan is fast
// enough to run between two window events, and the main window shows the reminder windows.
#include "model/Database.h"
#include <QDateTime>
#include <optional>
#include <utility>
#include <vector>

struct DueReminder {
    int ListNumber = 0;
    int TaskNumber = 0;

    bool operator==(const DueReminder&) const = default;
};

// Every reminder that falls due at `now` (read once by the caller), over the lists of the tree, in
// list then task order. A one-time reminder is due from its moment on, to the second, and stays due
// until it fires. A daily reminder is due once its time of day is reached on a day whose day number
// differs from LastReminderDay; the scan records the day number at once, so that it cannot fall due
// again that day. Nothing else is changed.
std::vector<DueReminder> CheckReminders(Database& db, const QDateTime& now);

struct FireResult {
    bool Fired = false;             // false when the numbers no longer name a task
    bool RefillCurrentList = false; // the task is in the current list and its row may look different
    bool RefreshCounts = false;     // the counts of the information panel may have changed
};

// What falling due does to the task: a one-time reminder is used up (type 0); a daily one marks the
// task undone when `setUndone` ([Reminder] SetRepeatedlyRemindedTasksUndone). Gives the task its
// identity when it has none. Saves nothing: the caller shows the reminder window and saves the list.
// Used by the scan and by a reminder window's five-minute repeat.
FireResult FireReminderData(Database& db, int listNumber, int taskNumber, bool setUndone);

struct FiredReminder {
    int ListNumber = 0;
    int TaskNumber = 0;
    quint64 Uid = 0; // how the reminder window finds its task later, wherever it has gone
    Task Snapshot;   // the task as it is after firing: what the reminder window opens with
};

struct ReminderFiring {
    std::vector<FiredReminder> Fired; // in the scan's order, one window each
    std::vector<int> ChangedLists;    // ascending, each once: the files to save
    bool RefillCurrentList = false;
    bool RefreshCounts = false;
};

// Fires the given reminders in their order.
ReminderFiring FireDueReminders(Database& db, const std::vector<DueReminder>& due, bool setUndone);
// The whole check of one tick: the scan, then, only when something is due, the setting is read from
// the settings file and every due reminder fires. Saves nothing.
ReminderFiring TakeDueReminders(Database& db, const QDateTime& now);
// Saves each changed list once (every fired reminder changed its task). The failures of the saves that
// failed, in list order.
std::vector<Failure> SaveChangedLists(Database& db, const ReminderFiring& firing);

// Where the task with this identity is now: list number and task number. Nothing for 0, or when no list
// of the tree holds it any more.
std::optional<std::pair<int, int>> FindTaskByUid(const Database& db, quint64 uid);

struct TickPlan {
    bool RunCheck = false;       // the reminder check runs in this tick
    bool RefreshForDate = false; // the date changed: refill the task view, LastRefreshDate := today,
                                 // recompute the counts (also while a modal window is open)
};

// The reminder check pauses while one of the program's modal windows is open or a list is being moved;
// whatever came due meanwhile falls due at the first tick after that.
TickPlan PlanTick(int openDialogCount, bool movingList, const QDate& lastRefreshDate, const QDate& today);
