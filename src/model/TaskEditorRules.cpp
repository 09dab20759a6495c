/*
 * Rules of the task editor: the days-left caption, the default reminder time, the conversion of
 * notes' line breaks, and copying the editor's fields into a Task. AddTaskFromFields and
 * UpdateTaskFromFields apply those fields in memory, save the list file and return a ListChange
 * that tells the caller how to refill and recount.
 */
#include "model/TaskEditorRules.h"
#include "base/TextFile.h"
#include "localisation/LangIds.h"
#include "model/modTaskLists.h"

QString DaysLeftText(const QDate& date, const QDate& today, const LangStrings& lang) {
    if (!date.isValid() || !today.isValid())
        return {};
    // daysTo is negative for a past date; a date two days ahead gives 2 and the caption "2 "
    // followed by the text.
    const qint64 n = today.daysTo(date);
    if (n < 0)
        return lang(Str::DaysLeftPassed);
    if (n == 0)
        return lang(Str::DaysLeftToday);
    if (n == 1)
        return lang(Str::DaysLeftTomorrow);
    return QString::number(n) + QLatin1Char(' ') + lang(Str::DaysLeftAfter);
}

ReminderProposal DefaultReminderTime(const QDateTime& now) {
    const QTime t = now.time();
    // One hour ahead at the same minute; at 23:40 that would be hour 24, so it becomes 00:40 of
    // the next day.
    if (t.hour() == 23)
        return {QTime(0, t.minute()), now.date().addDays(1)};
    return {QTime(t.hour() + 1, t.minute()), now.date()};
}

bool HourMinuteBefore(const QTime& t, const QTime& now) {
    return t.hour() < now.hour() || (t.hour() == now.hour() && t.minute() < now.minute());
}

bool ReminderTimeExpired(bool reminderOn, int periodIndex, const QDate& reminderDate,
                         const QTime& reminderTime, const QDateTime& now) {
    // Only period 0 on today's date can have expired; seconds are ignored, so 14:30 counts as
    // passed from 14:31 on.
    return reminderOn && periodIndex == 0 && reminderDate == now.date() &&
           HourMinuteBefore(reminderTime, now.time());
}

QString RemoveLineBreaks(QString text) {
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

QString NotesForEditor(const QString& notes) {
    QString text = notes;
    // CR LF is replaced first, then lone CR, so a CR LF pair does not become two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString NotesFromEditor(const QString& text) {
    QString notes = text;
    notes.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return notes;
}

void ApplyEditorFields(Task& t, const EditorFields& f, const QDateTime& now) {
    t.Text = RemoveLineBreaks(f.Text);
    // Editor index 0..4 becomes priority 1..5; an index out of range is clamped, so -1 gives 1.
    t.Priority = qBound(0, f.PriorityIndex, 4) + 1;
    t.TaskType = OneLine(f.TaskType);
    t.Kept.clearReserved();
    t.Notes = NotesFromEditor(f.Notes);

    // A due date is stored only when ticked, not automatic and valid; otherwise all three fields
    // are zeroed.
    if (!f.DueChecked || f.DueAuto || !f.DueDate.isValid()) {
        t.HasDueDate = false;
        t.DueYear = t.DueMonth = t.DueDay = 0;
    } else {
        t.HasDueDate = true;
        t.DueYear = qint16(f.DueDate.year());
        t.DueMonth = qint16(f.DueDate.month());
        t.DueDay = qint16(f.DueDate.day());
    }

    if (!f.ReminderChecked) {
        // The old date and time stay in the record; only the kind and the daily mark go.
        t.ReminderType = ReminderKind::None;
        t.LastReminderDay = 0;
        return;
    }
    const ReminderKind type = f.PeriodIndex == 1 ? ReminderKind::Daily : ReminderKind::Once;
    // A change of kind, or of time below, resets LastReminderDay so that the reminder can fall due
    // again.
    if (t.ReminderType != type)
        t.LastReminderDay = 0;
    t.ReminderType = type;
    const QTime time = f.ReminderTime.isValid() ? f.ReminderTime : QTime(0, 0);
    if (time.hour() != t.ReminderHour || time.minute() != t.ReminderMinute ||
        time.second() != t.ReminderSecond)
        t.LastReminderDay = 0;
    // A daily time that has already come today starts tomorrow rather than at once.
    const QTime n = now.time();
    // Unlike HourMinuteBefore, an equal minute counts: a daily time of 09:15 set at 09:15 is
    // marked as fallen due today and fires first tomorrow.
    const bool reachedToday =
        time.hour() < n.hour() || (time.hour() == n.hour() && time.minute() <= n.minute());
    if (type == ReminderKind::Daily && reachedToday)
        t.LastReminderDay = qint16(now.date().day());
    t.ReminderHour = qint16(time.hour());
    t.ReminderMinute = qint16(time.minute());
    t.ReminderSecond = qint16(time.second());
    if (type == ReminderKind::Once && f.ReminderDate.isValid()) {
        t.ReminderYear = qint16(f.ReminderDate.year());
        t.ReminderMonth = qint16(f.ReminderDate.month());
        t.ReminderDay = qint16(f.ReminderDate.day());
    }
}

ListChange AddTaskFromFields(Database& db, int list, const EditorFields& f, const QDateTime& now) {
    if (!db.findList(list))
        return {};
    TaskList& tasks = db.list(list);
    tasks.emplace_back();
    Task& task = tasks.back();
    db.assignUid(task);
    task.Done = false;
    ApplyEditorFields(task, f, now);
    ListChange change;
    change.saved(list, SaveTaskList(db, list));
    // A FirstRow refill with SelectOnly set to the new last number selects the added task alone.
    change.Refill = SelectionMode::FirstRow;
    change.SelectOnly = int(tasks.size());
    change.CountsChanged = true;
    return change;
}

ListChange UpdateTaskFromFields(Database& db, int list, int taskNumber, quint64 uid, bool done,
                                const EditorFields& f, const QDateTime& now) {
    if (!db.findList(list))
        return {};
    TaskList& tasks = db.list(list);
    int number = 0;
    // The uid checks the number: when tasks moved or were removed since the editor opened, the
    // task is looked up by uid instead; none found gives an empty change.
    if (taskNumber >= 1 && size_t(taskNumber) <= tasks.size() && tasks[size_t(taskNumber) - 1].Uid == uid)
        number = taskNumber;
    else
        for (size_t i = 0; i < tasks.size(); ++i)
            if (tasks[i].Uid == uid)
                number = int(i) + 1;
    if (number == 0)
        return {};
    Task& task = tasks[size_t(number) - 1];
    task.Done = done;
    ApplyEditorFields(task, f, now);
    ListChange change;
    change.saved(list, SaveTaskList(db, list));
    change.Refill = SelectionMode::ByPosition;
    change.CountsChanged = true;
    return change;
}
