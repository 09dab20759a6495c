#pragma once
// What each answer of a reminder window does to its task. The window offers the answers in a
// drop-down list, each item carrying its ReminderAnswer, and hands the chosen one here.
#include "model/Database.h"
#include "model/ListChange.h"
#include "reminders/modReminder.h"
#include <QDateTime>
#include <optional>
#include <vector>

enum class ReminderAnswer {
    Close,         // a one-time reminder: nothing changes; a daily one: OK until tomorrow
    MarkDone,      // the task is done
    ShowAgainSoon, // a daily reminder: the window comes back in five minutes, nothing changes now
    SwitchOff,     // a daily reminder is switched off
    RemoveTask,    // the task is removed
    RemindIn5,     // a one-time reminder again after 5, 15, 60 or 120 minutes
    RemindIn15,
    RemindIn60,
    RemindIn120,
    RemindTomorrow, // a one-time reminder again tomorrow at this time
};

// The answers a window offers for a daily or a one-time reminder, in the drop-down list's order.
const std::vector<ReminderAnswer>& OfferedAnswers(bool daily);
// The minutes of a "remind again" answer; 0 for the others.
int RemindAgainMinutes(ReminderAnswer answer);

struct AnsweredReminder {
    ListChange Change;                      // empty when the answer changed nothing
    bool WaitHidden = false;                // a daily reminder comes back in five minutes
    std::optional<ReminderMoment> RemindAt; // the new one-time reminder, when one was set
};

// Applies the answer to task `taskNumber` of `list` and saves the list when the answer changed it. An
// answer that is not offered for the reminder's kind acts as Close.
AnsweredReminder AnswerReminder(Database& db, int list, int taskNumber, bool daily, ReminderAnswer answer,
                                const QDateTime& now);
