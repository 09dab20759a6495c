#include "reminders/ReminderScan.h"
#include "model/modTaskLists.h"
#include "reminders/modReminder.h"
#include <algorithm>

namespace {

// The moment of the scan as plain numbers, so that the loop compares fields and builds no dates.
struct Now {
    int Y, M, D, h, m, s;
};

// The time of day of the reminder is reached: earlier hour, or same hour and earlier minute, or same
// hour and minute and the second reached.
inline bool timeReached(const Task& t, const Now& n) {
    return t.ReminderHour < n.h || (t.ReminderHour == n.h && t.ReminderMinute < n.m) ||
           (t.ReminderHour == n.h && t.ReminderMinute == n.m && n.s >= t.ReminderSecond);
}

inline bool oneTimeDue(const Task& t, const Now& n) {
    if (t.ReminderYear == n.Y && t.ReminderMonth == n.M && t.ReminderDay == n.D)
        return timeReached(t, n);
    // A date before today: the reminder's moment passed, perhaps while the program was not running.
    return t.ReminderYear < n.Y || (t.ReminderYear == n.Y && t.ReminderMonth < n.M) ||
           (t.ReminderYear == n.Y && t.ReminderMonth == n.M && t.ReminderDay < n.D);
}

} // namespace

std::vector<DueReminder> CheckReminders(Database& db, const QDateTime& now) {
    std::vector<DueReminder> due;
    if (db.Tree.isEmpty() || !now.isValid())
        return due;
    const QDate date = now.date();
    const QTime time = now.time();
    const Now n{date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
    for (size_t list = 1; list < db.Lists.size(); ++list) {
        TaskList& tasks = db.Lists[list];
        if (tasks.empty() || !ListExists(db, int(list)))
            continue;
        for (size_t i = 0; i < tasks.size(); ++i) {
            Task& t = tasks[i];
            if (t.ReminderType == ReminderKind::Once) {
                if (oneTimeDue(t, n))
                    due.push_back({int(list), int(i) + 1});
            } else if (t.ReminderType == ReminderKind::Daily) {
                if (t.LastReminderDay != n.D && timeReached(t, n)) {
                    t.LastReminderDay = qint16(n.D);
                    due.push_back({int(list), int(i) + 1});
                }
            }
        }
    }
    return due;
}

namespace {

// Fires one reminder and records its list; false when the numbers no longer name a task.
bool fire(Database& db, int listNumber, int taskNumber, bool setUndone, ReminderFiring& out) {
    Task* found = db.findTask(listNumber, taskNumber);
    if (!found)
        return false;
    Task& t = *found;
    db.assignUid(t);
    if (t.ReminderType == ReminderKind::Once)
        t.ReminderType = ReminderKind::None;
    if (t.ReminderType > ReminderKind::Once) {
        if (setUndone)
            t.Done = false;
        // A daily reminder that fell due moves its date column to tomorrow and leaves the tasks of
        // today, and may have become undone: the row and the counts need bringing up to date.
        out.Change.Refill = SelectionMode::ByPosition;
        out.Change.CountsChanged = true;
    }
    out.Fired.push_back({listNumber, taskNumber, t.Uid, t});
    auto& lists = out.Change.Lists;
    auto at = std::lower_bound(lists.begin(), lists.end(), listNumber);
    if (at == lists.end() || *at != listNumber)
        lists.insert(at, listNumber);
    return true;
}

void saveFired(Database& db, ReminderFiring& out) {
    for (int list : out.Change.Lists)
        if (auto failure = SaveTaskList(db, list))
            out.Change.Failures.push_back(*failure);
}

// A used-up one-time reminder leaves its row as it was; only a daily one asks for a refill.
ReminderFiring noRefill() {
    ReminderFiring out;
    out.Change.Refill = std::nullopt;
    return out;
}

} // namespace

ReminderFiring TakeDueReminders(Database& db, const QDateTime& now) {
    ReminderFiring out = noRefill();
    const std::vector<DueReminder> due = CheckReminders(db, now);
    if (due.empty())
        return out;
    const bool setUndone = SetRepeatedlyRemindedTasksUndone(db.settings);
    out.Fired.reserve(due.size());
    for (const DueReminder& d : due)
        fire(db, d.ListNumber, d.TaskNumber, setUndone, out);
    saveFired(db, out);
    return out;
}

ReminderFiring FireAgain(Database& db, quint64 uid, bool setUndone) {
    ReminderFiring out = noRefill();
    const auto where = FindTaskByUid(db, uid);
    if (!where)
        return out;
    const auto [list, taskNumber] = *where;
    const Task& t = db.list(list)[size_t(taskNumber) - 1];
    if (t.ReminderType == ReminderKind::Once) {
        out.Fired.push_back({list, taskNumber, uid, t});
        return out;
    }
    fire(db, list, taskNumber, setUndone, out);
    saveFired(db, out);
    return out;
}

std::optional<std::pair<int, int>> FindTaskByUid(const Database& db, quint64 uid) {
    if (uid == 0)
        return std::nullopt;
    for (size_t list = 1; list < db.Lists.size(); ++list) {
        const TaskList& tasks = db.Lists[list];
        for (size_t i = 0; i < tasks.size(); ++i) {
            if (tasks[i].Uid == uid) {
                // A list without a node is gone, whatever its slot still holds.
                if (!ListExists(db, int(list)))
                    break;
                return std::make_pair(int(list), int(i) + 1);
            }
        }
    }
    return std::nullopt;
}

TickPlan PlanTick(int openDialogCount, bool movingList, const QDate& lastRefreshDate, const QDate& today) {
    return {openDialogCount == 0 && !movingList, today != lastRefreshDate};
}
