#pragma once
// The once-a-second reminder check on the model: which reminders fall due, what falling due does to a
// task, and what a tick of the reminder timer does. No windows and no waiting here: the scan is fast
// enough to run between two window events, and the main window shows the reminder windows.
#include "model/Database.h"
#include "model/ListChange.h"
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

struct FiredReminder {
    int ListNumber = 0;
    int TaskNumber = 0;
    quint64 Uid = 0; // how the reminder window finds its task later, wherever it has gone
    Task Snapshot;   // the task as it is after firing: what the reminder window opens with
};

// What falling due does to a task: a one-time reminder is used up (type 0); a daily one marks the task
// undone when [Reminder] SetRepeatedlyRemindedTasksUndone says so. The task gets its identity when it
// has none.
struct ReminderFiring {
    std::vector<FiredReminder> Fired; // in the scan's order, one window each
    ListChange Change;                // the lists of the fired reminders, each saved once, ascending
};

// The whole check of one tick: the scan, then, only when something is due, the setting is read from
// the settings file, every due reminder fires and every changed list is saved once.
ReminderFiring TakeDueReminders(Database& db, const QDateTime& now);
// A reminder window's five-minute repeat: the task with this identity falls due again and its list is
// saved, unless it holds a one-time reminder set meanwhile, which is still to come and is not used up
// (its window opens all the same). Nothing fires when the task is gone.
ReminderFiring FireAgain(Database& db, quint64 uid, bool setUndone);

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
