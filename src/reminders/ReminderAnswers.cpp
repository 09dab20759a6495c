#include "reminders/ReminderAnswers.h"
#include "model/modDatabase.h"
#include "model/modTaskLists.h"

namespace {
AnsweredReminder answerDaily(Database& db, int list, int taskNumber, int index) {
    Task& t = db.list(list)[size_t(taskNumber) - 1];
    switch (index) {
    case 1:
        t.Done = true;
        break;
    case 2: {
        // Back in five minutes: nothing changes now.
        AnsweredReminder wait;
        wait.WaitHidden = true;
        return wait;
    }
    case 3:
        t.ReminderType = ReminderKind::None;
        t.LastReminderDay = 0;
        break;
    case 4:
        RemoveTask(db, taskNumber, list);
        break;
    default:
        break;
    }
    AnsweredReminder out;
    out.Change.saved(list, SaveTaskList(db, list));
    out.Change.Refill = SelectionMode::FirstRow;
    out.Change.CountsChanged = true;
    return out;
}

AnsweredReminder answerOneTime(Database& db, int list, int taskNumber, int index, const QDateTime& now) {
    Task& t = db.list(list)[size_t(taskNumber) - 1];
    AnsweredReminder out;
    out.Change.Refill = SelectionMode::ByPosition;
    switch (index) {
    case 1:
        t.Done = true;
        break;
    case 2:
        RemoveTask(db, taskNumber, list);
        out.Change.Refill = SelectionMode::FirstRow;
        break;
    case 3:
    case 4:
    case 5:
    case 6:
        out.RemindAt = AddMinute(MomentOf(now), RemindAgainMinutes[index - 3]);
        SetOneTimeReminder(t, *out.RemindAt);
        break;
    case 7:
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

AnsweredReminder AnswerReminder(Database& db, int list, int taskNumber, bool daily, int index,
                                const QDateTime& now) {
    return daily ? answerDaily(db, list, taskNumber, index) : answerOneTime(db, list, taskNumber, index, now);
}
