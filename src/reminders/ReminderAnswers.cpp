/*
 * Turns the answer chosen for a reminder into changes on its task and a saved list. AnswerReminder
 * finds the task by list and task number and hands it to the daily or the one-time branch. Each
 * branch edits the task in place, saves the whole list through SaveTaskList and reports in an
 * AnsweredReminder what the view must refill and when the reminder comes back. Answers that only
 * wait return before anything is saved.
 */
#include "reminders/ReminderAnswers.h"
#include "model/modDatabase.h"
#include "model/modTaskLists.h"

namespace {
// Every answer but the two waits saves the list, even Close (the default branch), which changes no
// field but still asks for a refill from the first row and new counts.
AnsweredReminder answerDaily(Database& db, int list, int taskNumber, Task& t, ReminderAnswer answer) {
    switch (answer) {
    case ReminderAnswer::MarkDone:
        t.Done = true;
        break;
    case ReminderAnswer::ShowAgainSoon:
    case ReminderAnswer::ShowAgainIn15: {
        // Back later: nothing changes now.
        AnsweredReminder wait;
        // ShowAgainSoon waits 5 minutes and ShowAgainIn15 waits 15; Change stays empty, so nothing
        // is saved.
        wait.WaitMinutes = answer == ReminderAnswer::ShowAgainSoon ? 5 : 15;
        return wait;
    }
    case ReminderAnswer::SwitchOff:
        t.ReminderType = ReminderKind::None;
        t.LastReminderDay = 0;
        break;
    case ReminderAnswer::RemoveTask:
        RemoveTask(db, taskNumber, list);
        break;
    default:
        break; // OK: the day it fell due is kept
    }
    AnsweredReminder out;
    out.Change.saved(list, SaveTaskList(db, list));
    out.Change.Refill = SelectionMode::FirstRow;
    out.Change.CountsChanged = true;
    return out;
}

AnsweredReminder answerOneTime(Database& db, int list, int taskNumber, Task& t, ReminderAnswer answer,
                               const QDateTime& now) {
    AnsweredReminder out;
    // A one-time answer keeps the selection by position; only a removal, whose row is gone, falls
    // back to the first row.
    out.Change.Refill = SelectionMode::ByPosition;
    switch (answer) {
    case ReminderAnswer::MarkDone:
        t.Done = true;
        break;
    case ReminderAnswer::RemoveTask:
        RemoveTask(db, taskNumber, list);
        out.Change.Refill = SelectionMode::FirstRow;
        break;
    case ReminderAnswer::RemindIn5:
    case ReminderAnswer::RemindIn15:
    case ReminderAnswer::RemindIn60:
    case ReminderAnswer::RemindIn120:
        // Example: at 10:50:30, RemindIn15 gives 11:05:30 the same day; the moment is written into
        // the task as a new one-time reminder and also returned for the caller.
        out.RemindAt = AddMinute(MomentOf(now), RemindAgainMinutes(answer));
        SetOneTimeReminder(t, *out.RemindAt);
        break;
    case ReminderAnswer::RemindTomorrow:
        // Example: 23:10:00 on the last day of a month gives 23:10:00 on the first of the next
        // month.
        out.RemindAt = AddDay(MomentOf(now));
        SetOneTimeReminder(t, *out.RemindAt);
        break;
    default:
        return out; // close: nothing changed, nothing to save
    }
    out.Change.saved(list, SaveTaskList(db, list));
    out.Change.CountsChanged = true;
    return out;
}
} // namespace

const std::vector<ReminderAnswer>& OfferedAnswers(bool daily) {
    using A = ReminderAnswer;
    static const std::vector<A> dailyAnswers{A::Close, A::MarkDone, A::ShowAgainSoon, A::SwitchOff,
                                             A::RemoveTask};
    static const std::vector<A> oneTimeAnswers{A::Close,       A::MarkDone,      A::RemoveTask,
                                               A::RemindIn5,   A::RemindIn15,    A::RemindIn60,
                                               A::RemindIn120, A::RemindTomorrow};
    return daily ? dailyAnswers : oneTimeAnswers;
}

int RemindAgainMinutes(ReminderAnswer answer) {
    switch (answer) {
    case ReminderAnswer::RemindIn5:
        return 5;
    case ReminderAnswer::RemindIn15:
        return 15;
    case ReminderAnswer::RemindIn60:
        return 60;
    case ReminderAnswer::RemindIn120:
        return 120;
    default:
        return 0;
    }
}

AnsweredReminder AnswerReminder(Database& db, int list, int taskNumber, bool daily, ReminderAnswer answer,
                                const QDateTime& now) {
    // The numbers come from a window opened earlier; a task gone since then is not answered.
    Task* t = db.findTask(list, taskNumber);
    // An empty AnsweredReminder: no change to save, no wait and no new reminder.
    if (!t)
        return {};
    return daily ? answerDaily(db, list, taskNumber, *t, answer)
                 : answerOneTime(db, list, taskNumber, *t, answer, now);
}

std::optional<ReminderAnswer> AnswerOfNoticeAction(const QString& key, bool daily) {
    if (key == NoticeAction::Done)
        return ReminderAnswer::MarkDone;
    if (key == NoticeAction::RemindIn15)
        return daily ? ReminderAnswer::ShowAgainIn15 : ReminderAnswer::RemindIn15;
    return std::nullopt;
}
