/*
 * Maps tasks to and from libical VTODO components, working in place. TaskFromTodo reads the
 * summary, description, completion, priority, due date, first category and one reminder, and
 * rejects components with parse errors or a blank summary. WriteTaskToTodo edits only those
 * properties of an existing component and leaves the others. Where another client's value already
 * reads as the task's own, such as a priority, a due time of day or a partial completion, that
 * value stays. The helpers hold the shared rules: line-break conversion, time conversion in a
 * given zone, and which alarm and X property carry the reminder. Every property or alarm removed
 * here is also freed here.
 */
#include "sync/TodoMapping.h"
#include <QString>
#include <cmath>

namespace {
// A null pointer from libical gives a null QString.
QString Utf8(const char* text) {
    return text ? QString::fromUtf8(text) : QString();
}

icalproperty* First(icalcomponent* c, icalproperty_kind kind) {
    return icalcomponent_get_first_property(c, kind);
}

// Removes every property of the kind.
void RemoveAll(icalcomponent* c, icalproperty_kind kind) {
    // Takes the first property again after each removal until none is left; each removed property
    // is freed.
    while (icalproperty* p = First(c, kind)) {
        icalcomponent_remove_property(c, p);
        icalproperty_free(p);
    }
}

// Replaces the first property of its kind with `p` (or adds it), keeping any further ones.
void SetFirst(icalcomponent* c, icalproperty* p) {
    // Matched by the new property's own kind, so this works for any kind. The old property is
    // freed, and the new one is added at the end of the component rather than in the old one's
    // place.
    if (icalproperty* old = First(c, icalproperty_isa(p))) {
        icalcomponent_remove_property(c, old);
        icalproperty_free(old);
    }
    icalcomponent_add_property(c, p);
}

// Returns the first X property whose name matches exactly, or null.
icalproperty* XProperty(icalcomponent* c, const char* name) {
    for (icalproperty* p = First(c, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_X_PROPERTY))
        if (qstrcmp(icalproperty_get_x_name(p), name) == 0)
            return p;
    return nullptr;
}

// Line breaks of notes are CR LF here and LF in iCalendar.
QString NotesOf(const QString& description) {
    // CR LF is folded first so that it does not become two breaks. Example: "a CR b LF c" becomes
    // "a LF b LF c" and then "a CR LF b CR LF c".
    QString s = description;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

QString OneLineText(QString s) {
    // CR LF pairs go first, so each becomes one space, not two; then any lone CR or LF is
    // replaced. Example: "x CR LF y LF z" becomes "x y z".
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar& c : s)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return s;
}

QDateTime ToQt(icaltimetype t, const QTimeZone& zone) {
    // A UTC time, or a time with a known zone, becomes an instant in whole seconds and is then
    // shown in `zone`.
    if (icaltime_is_utc(t))
        return QDateTime::fromSecsSinceEpoch(icaltime_as_timet(t), QTimeZone::utc()).toTimeZone(zone);
    if (const icaltimezone* z = icaltime_get_timezone(t))
        return QDateTime::fromSecsSinceEpoch(icaltime_as_timet_with_zone(t, z), QTimeZone::utc())
            .toTimeZone(zone);
    // A floating time is the user's own local time.
    return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second), zone);
}

icaltimetype UtcOf(const QDateTime& when) {
    // Keeps whole seconds only; the milliseconds of `when` are dropped.
    return icaltime_from_timet_with_zone(time_t(when.toSecsSinceEpoch()), 0, icaltimezone_get_utc_timezone());
}

// The first alarm with a trigger at a fixed time: a task's one-time reminder.
icalcomponent* OnceAlarm(icalcomponent* todo) {
    // Alarms whose trigger is a duration have a null time and are skipped, so a relative reminder
    // set elsewhere is left alone.
    for (icalcomponent* a = icalcomponent_get_first_component(todo, ICAL_VALARM_COMPONENT); a;
         a = icalcomponent_get_next_component(todo, ICAL_VALARM_COMPONENT))
        if (icalproperty* p = First(a, ICAL_TRIGGER_PROPERTY))
            if (!icaltime_is_null_time(icalproperty_get_trigger(p).time))
                return a;
    return nullptr;
}

bool HasFault(icalcomponent* c) {
    // XLICERROR is the property libical adds where it could not parse. One anywhere in the
    // component or its sub-components rejects the whole component.
    if (First(c, ICAL_XLICERROR_PROPERTY))
        return true;
    for (icalcomponent* sub = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); sub;
         sub = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT))
        if (HasFault(sub))
            return true;
    return false;
}

void ReadReminder(icalcomponent* todo, Task& t, const QTimeZone& zone) {
    // The one-time alarm wins. The daily X property is read only when there is no valid one-time
    // alarm, so a task ends with at most one kind of reminder.
    if (icalcomponent* alarm = OnceAlarm(todo)) {
        const QDateTime at = ToQt(icalproperty_get_trigger(First(alarm, ICAL_TRIGGER_PROPERTY)).time, zone);
        if (at.isValid()) {
            t.ReminderType = ReminderKind::Once;
            t.ReminderYear = qint16(at.date().year());
            t.ReminderMonth = qint16(at.date().month());
            t.ReminderDay = qint16(at.date().day());
            t.ReminderHour = qint16(at.time().hour());
            t.ReminderMinute = qint16(at.time().minute());
            t.ReminderSecond = qint16(at.time().second());
            return;
        }
    }
    if (icalproperty* p = XProperty(todo, DailyReminderProperty)) {
        // Expects HHmmss, so 073000 is 07:30:00. Any other text leaves the task without a daily
        // reminder.
        const QTime at = QTime::fromString(Utf8(icalproperty_get_x(p)), QStringLiteral("HHmmss"));
        if (at.isValid()) {
            t.ReminderType = ReminderKind::Daily;
            t.ReminderHour = qint16(at.hour());
            t.ReminderMinute = qint16(at.minute());
            t.ReminderSecond = qint16(at.second());
        }
    }
}

void WriteReminder(icalcomponent* todo, const Task& t, const QTimeZone& zone) {
    icalcomponent* alarm = OnceAlarm(todo);
    // Built for every task but used only for a one-time reminder. An invalid date such as day 0
    // counts as no reminder and removes the alarm.
    const QDateTime at(QDate(t.ReminderYear, t.ReminderMonth, t.ReminderDay),
                       QTime(t.ReminderHour, t.ReminderMinute, t.ReminderSecond), zone);
    if (t.ReminderType == ReminderKind::Once && at.isValid()) {
        // A new alarm gets a display action and the task text. An existing alarm keeps its action
        // and description; only its trigger is replaced.
        if (!alarm) {
            alarm = icalcomponent_new_valarm();
            icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
            icalcomponent_add_property(alarm, icalproperty_new_description(t.Text.toUtf8().constData()));
            icalcomponent_add_component(todo, alarm);
        }
        icaltriggertype trigger{};
        // Stored in UTC, so it reads back in whatever zone the reader passes.
        trigger.time = UtcOf(at);
        trigger.duration = icaldurationtype_null_duration();
        SetFirst(alarm, icalproperty_new_trigger(trigger));
    } else if (alarm) {
        icalcomponent_remove_component(todo, alarm);
        icalcomponent_free(alarm);
    }
    // Only the first daily property is dropped here; one with the task's time is added back when
    // the reminder is daily.
    icalproperty* daily = XProperty(todo, DailyReminderProperty);
    if (daily) {
        icalcomponent_remove_property(todo, daily);
        icalproperty_free(daily);
    }
    if (t.ReminderType == ReminderKind::Daily) {
        const QTime time(t.ReminderHour, t.ReminderMinute, t.ReminderSecond);
        icalproperty* p = icalproperty_new_x(time.toString(QStringLiteral("HHmmss")).toUtf8().constData());
        icalproperty_set_x_name(p, DailyReminderProperty);
        icalcomponent_add_property(todo, p);
    }
}
} // namespace

int TodoPriorityOf(int priority) {
    // Example: 4 gives 3 and 2 gives 7. Anything outside 1 to 5 gives 0, which iCalendar reads as
    // undefined.
    return priority >= 1 && priority <= 5 ? 11 - 2 * priority : 0;
}

int TaskPriorityOf(int todoPriority) {
    // 0 and out-of-range values read as 3, medium.
    if (todoPriority < 1 || todoPriority > 9)
        return 3;
    // Odd values are the five steps; an even one lies halfway and goes to the step farther from 5.
    const int odd =
        todoPriority % 2 ? todoPriority : (todoPriority < 5 ? todoPriority - 1 : todoPriority + 1);
    // Traced: 2 rounds to 1 and gives 5; 6 rounds to 7 and gives 2; 5 stays and gives 3.
    return (11 - odd) / 2;
}

std::optional<Task> TaskFromTodo(icalcomponent* todo, const QTimeZone& zone) {
    // A null pointer, another component kind or a libical parse error gives nothing.
    if (!todo || icalcomponent_isa(todo) != ICAL_VTODO_COMPONENT || HasFault(todo))
        return std::nullopt;
    Task t;
    if (icalproperty* p = First(todo, ICAL_SUMMARY_PROPERTY))
        t.Text = OneLineText(Utf8(icalproperty_get_summary(p)));
    // A summary made only of spaces counts as no summary.
    if (t.Text.toString().trimmed().isEmpty())
        return std::nullopt;
    if (icalproperty* p = First(todo, ICAL_DESCRIPTION_PROPERTY))
        t.Notes = NotesOf(Utf8(icalproperty_get_description(p)));
    const icalproperty* status = First(todo, ICAL_STATUS_PROPERTY);
    const icalproperty* percent = First(todo, ICAL_PERCENTCOMPLETE_PROPERTY);
    // Any one of three signs marks the task done: a COMPLETED status, a COMPLETED timestamp, or
    // PERCENT-COMPLETE of 100 or more.
    t.Done = (status && icalproperty_get_status(status) == ICAL_STATUS_COMPLETED) ||
             First(todo, ICAL_COMPLETED_PROPERTY) ||
             (percent && icalproperty_get_percentcomplete(percent) >= 100);
    const icalproperty* priority = First(todo, ICAL_PRIORITY_PROPERTY);
    t.Priority = TaskPriorityOf(priority ? icalproperty_get_priority(priority) : 0);
    if (icalproperty* p = First(todo, ICAL_DUE_PROPERTY)) {
        const icaltimetype due = icalproperty_get_due(p);
        // A date-only DUE is taken as it is. A DUE with a time is first moved into `zone`, so its
        // date can differ from the date as written.
        const QDate date = due.is_date ? QDate(due.year, due.month, due.day) : ToQt(due, zone).date();
        if (date.isValid()) {
            t.HasDueDate = true;
            t.DueYear = qint16(date.year());
            t.DueMonth = qint16(date.month());
            t.DueDay = qint16(date.day());
        }
    }
    // Only the first CATEGORIES property becomes the task type, on one line.
    if (icalproperty* p = First(todo, ICAL_CATEGORIES_PROPERTY))
        t.TaskType = OneLineText(Utf8(icalproperty_get_categories(p)));
    ReadReminder(todo, t, zone);
    return t;
}

void WriteTaskToTodo(icalcomponent* todo, const Task& t, const QDateTime& now, const QTimeZone& zone) {
    SetFirst(todo, icalproperty_new_summary(t.Text.toUtf8().constData()));
    // Every DESCRIPTION is removed and at most one comes back, with the task's CR LF breaks turned
    // into LF.
    RemoveAll(todo, ICAL_DESCRIPTION_PROPERTY);
    if (!t.Notes.isEmpty()) {
        QString notes = t.Notes;
        icalcomponent_add_property(
            todo, icalproperty_new_description(
                      notes.replace(QLatin1String("\r\n"), QLatin1String("\n")).toUtf8().constData()));
    }

    const icalproperty* status = First(todo, ICAL_STATUS_PROPERTY);
    // Read before the status is overwritten, to tell a completion being taken back from a status
    // another client set.
    const bool wasDone = status && icalproperty_get_status(status) == ICAL_STATUS_COMPLETED;
    if (t.Done) {
        SetFirst(todo, icalproperty_new_status(ICAL_STATUS_COMPLETED));
        // An existing completion time is kept; `now` stamps only a first completion, in whole UTC
        // seconds.
        if (!First(todo, ICAL_COMPLETED_PROPERTY))
            icalcomponent_add_property(todo, icalproperty_new_completed(UtcOf(now)));
        SetFirst(todo, icalproperty_new_percentcomplete(100));
    } else {
        // A task in progress elsewhere keeps its status and share; only a completion is taken back.
        if (wasDone || !status)
            SetFirst(todo, icalproperty_new_status(ICAL_STATUS_NEEDSACTION));
        // A task that is not done keeps no completion time and no full percentage; a lower
        // percentage stays.
        RemoveAll(todo, ICAL_COMPLETED_PROPERTY);
        const icalproperty* percent = First(todo, ICAL_PERCENTCOMPLETE_PROPERTY);
        if (percent && icalproperty_get_percentcomplete(percent) >= 100)
            RemoveAll(todo, ICAL_PERCENTCOMPLETE_PROPERTY);
    }

    // A PRIORITY that already reads as the task's priority stays as another program wrote it; so does
    // its absence (another client's "none"), which reads as medium.
    const icalproperty* priority = First(todo, ICAL_PRIORITY_PROPERTY);
    // Example: no PRIORITY reads as 3, so a medium task leaves it absent. PRIORITY 4 reads as 4
    // and stays for a task of 4, while a task of 5 replaces it with 1.
    if (TaskPriorityOf(priority ? icalproperty_get_priority(priority) : 0) != t.Priority)
        SetFirst(todo, icalproperty_new_priority(TodoPriorityOf(t.Priority)));

    // A due time of day set elsewhere stays while the task keeps that date.
    icalproperty* due = First(todo, ICAL_DUE_PROPERTY);
    const QDate dueDate = t.HasDueDate ? QDate(t.DueYear, t.DueMonth, t.DueDay) : QDate();
    // True only when a DUE exists, the task has a due date and both fall on the same day in
    // `zone`.
    const bool sameDue = due && dueDate.isValid() && [&] {
        const icaltimetype d = icalproperty_get_due(due);
        return (d.is_date ? QDate(d.year, d.month, d.day) : ToQt(d, zone).date()) == dueDate;
    }();
    if (!sameDue) {
        // Otherwise every DUE is replaced by a date-only value, or by none when the task has no
        // due date.
        RemoveAll(todo, ICAL_DUE_PROPERTY);
        if (dueDate.isValid()) {
            icaltimetype d = icaltime_null_date();
            d.year = dueDate.year();
            d.month = dueDate.month();
            d.day = dueDate.day();
            icalcomponent_add_property(todo, icalproperty_new_due(d));
        }
    }

    // The task type is the first category (libical holds each category in a property of its own);
    // further categories are kept, in place.
    icalproperty* category = First(todo, ICAL_CATEGORIES_PROPERTY);
    // An empty task type removes only the first CATEGORIES property; later ones stay.
    if (t.TaskType.isEmpty()) {
        if (category) {
            icalcomponent_remove_property(todo, category);
            icalproperty_free(category);
        }
    } else if (category) {
        // Setting the value in place keeps the category's position among the properties.
        icalproperty_set_categories(category, t.TaskType.toUtf8().constData());
    } else {
        icalcomponent_add_property(todo, icalproperty_new_categories(t.TaskType.toUtf8().constData()));
    }

    WriteReminder(todo, t, zone);
}
