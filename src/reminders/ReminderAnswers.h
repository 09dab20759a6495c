#pragma once
// What each answer of a reminder window does to its task. The window offers the answers in a
// drop-down list, in the order below, and hands the chosen position here.
#include "model/Database.h"
#include "model/ListChange.h"
#include "reminders/modReminder.h"
#include <QDateTime>
#include <optional>

// The "remind again" answers of a one-time reminder, in minutes, in their order in the list.
inline constexpr int RemindAgainMinutes[] = {5, 15, 60, 120};

struct AnsweredReminder {
    ListChange Change;                      // empty when the answer changed nothing
    bool WaitHidden = false;                // a daily reminder comes back in five minutes
    std::optional<ReminderMoment> RemindAt; // the new one-time reminder, when one was set
};

// Applies answer `index` to task `taskNumber` of `list` and saves the list when the answer changed it.
// A daily reminder's answers: 0 OK, 1 done, 2 again in five minutes, 3 switch the reminder off,
// 4 remove the task. A one-time reminder's: 0 close, 1 done, 2 remove the task, 3 to 6 remind again
// after RemindAgainMinutes, 7 remind again tomorrow at this time.
AnsweredReminder AnswerReminder(Database& db, int list, int taskNumber, bool daily, int index,
                                const QDateTime& now);
