#pragma once
// What each answer of a reminder window does to its task. The window offers the answers in a
// drop-down list, each item carrying its ReminderAnswer, and hands the chosen one here.
#include "model/Database.h"
#include "model/ListChange.h"
#include "reminders/modReminder.h"
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

enum class ReminderAnswer {
    Close,         // a one-time reminder: nothing changes; a daily one: OK until tomorrow
    MarkDone,      // the task is done
    ShowAgainSoon, // a daily reminder: the window comes back in five minutes, nothing changes now
    ShowAgainIn15, // the same after fifteen minutes; not in the window's list, a notification's answer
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
    int WaitMinutes = 0;                    // a daily reminder comes back after so many minutes
    std::optional<ReminderMoment> RemindAt; // the new one-time reminder, when one was set
};

// Applies the answer to task `taskNumber` of `list` and saves the list when the answer changed it. An
// answer that is not offered for the reminder's kind acts as Close.
AnsweredReminder AnswerReminder(Database& db, int list, int taskNumber, bool daily, ReminderAnswer answer,
                                const QDateTime& now);

// The two answers a desktop notification of a reminder offers, by the action keys it sends.
namespace NoticeAction {
inline const QString Done = QStringLiteral("done");
inline const QString RemindIn15 = QStringLiteral("remind-in-15");
} // namespace NoticeAction
// The window's answer that a notification's action stands for: "done" marks the task done; "remind in
// 15 minutes" sets a one-time reminder again 15 minutes from now, and lets a daily one (which has no
// such entry in its window, and must stay daily) come back in 15 minutes as its five-minute entry does.
// Nothing for an unknown key.
std::optional<ReminderAnswer> AnswerOfNoticeAction(const QString& key, bool daily);
