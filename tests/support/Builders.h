#pragma once
// Shared builders of test data: tasks, and list-file text as the program writes it.
#include "Fixtures.h"
#include "model/Task.h"
#include "model/modTaskLists.h"
#include <QDateTime>
#include <QStringList>

// A task with a text, medium priority (3), no due date and no reminder.
inline Task PlainTask(const QString& text, bool done = false) {
    Task t;
    t.Text = text;
    t.Priority = 3;
    t.Done = done;
    return t;
}

// The task with a due date.
inline Task Due(Task t, const QDate& due) {
    t.HasDueDate = true;
    t.DueYear = qint16(due.year());
    t.DueMonth = qint16(due.month());
    t.DueDay = qint16(due.day());
    return t;
}

// A task with a one-time reminder at `moment`.
inline Task OnceTask(const QString& text, const QDateTime& moment) {
    Task t = PlainTask(text);
    t.ReminderType = ReminderKind::Once;
    t.ReminderYear = qint16(moment.date().year());
    t.ReminderMonth = qint16(moment.date().month());
    t.ReminderDay = qint16(moment.date().day());
    t.ReminderHour = qint16(moment.time().hour());
    t.ReminderMinute = qint16(moment.time().minute());
    t.ReminderSecond = qint16(moment.time().second());
    return t;
}

// A task with a daily reminder at h:mi:s, last fallen due on day `lastReminderDay` (0: never).
inline Task DailyTask(const QString& text, int h, int mi, int s = 0, int lastReminderDay = 0,
                      bool done = false) {
    Task t = PlainTask(text, done);
    t.ReminderType = ReminderKind::Daily;
    t.ReminderHour = qint16(h);
    t.ReminderMinute = qint16(mi);
    t.ReminderSecond = qint16(s);
    t.LastReminderDay = qint16(lastReminderDay);
    return t;
}

// The bytes of one task block of a list file as the program writes it: text, type, priority, done, the
// four reserved lines (empty), the tail (the due date group, the reminder group, then any notes lines)
// and the program's own notes end line. By default: medium priority, not done, no due date, no
// reminder, no notes, no type.
inline QByteArray TaskBlock(const QString& text, int priority = 3, bool done = false,
                            const QStringList& tail = {"0", "0"}, const QString& type = {}) {
    return crlf(QStringList{text, type, QString::number(priority), done ? "1" : "0", "", "", "", ""} + tail +
                QStringList{NotesEndLine});
}
// TaskBlock(text, true) would silently read as priority 1.
QByteArray TaskBlock(const QString& text, bool) = delete;

// The texts of the tasks, in order.
inline QStringList TaskTexts(const TaskList& tasks) {
    QStringList out;
    for (const Task& t : tasks)
        out << t.Text;
    return out;
}
