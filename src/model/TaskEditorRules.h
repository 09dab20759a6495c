#pragma once
// The task editor's rules as plain functions: the texts it shows for dates, the reminder it proposes
// and how its fields become a task record. The window only gathers the fields and shows the results.
#include "localisation/LangStrings.h"
#include "model/Database.h"
#include "model/ListChange.h"
#include "model/Task.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// The days-left text of `date` as seen on `today`: today, tomorrow, "n days left" or passed.
QString DaysLeftText(const QDate& date, const QDate& today, const LangStrings& lang);

// The reminder proposed for a task that has none: an hour from now, on the day that hour falls on.
struct ReminderProposal {
    QTime Time;
    QDate Date;
};
ReminderProposal DefaultReminderTime(const QDateTime& now);

// True when the hour and minute of `t` lie before those of `now` (seconds are not compared).
bool HourMinuteBefore(const QTime& t, const QTime& now);

// A one-time reminder set for today at a time whose minute has already gone by.
bool ReminderTimeExpired(bool reminderOn, int periodIndex, const QDate& reminderDate,
                         const QTime& reminderTime, const QDateTime& now);

// Every carriage return and line feed removed; the lines are joined without a separator.
QString RemoveLineBreaks(QString text);
// Notes as an editor shows them (line feeds) and as the task keeps them (CR LF).
QString NotesForEditor(const QString& notes);
QString NotesFromEditor(const QString& text);

// What the editor's controls hold when OK is pressed.
struct EditorFields {
    QString Text;
    int PriorityIndex = 2; // 0..4
    QString TaskType;
    QString Notes; // as the editor gives it, lines separated by line feeds
    bool DueChecked = false;
    bool DueAuto = false; // a daily reminder is chosen: the due date follows the reminder
    QDate DueDate;
    bool ReminderChecked = false;
    int PeriodIndex = 0; // 0 once, 1 daily
    QTime ReminderTime;
    QDate ReminderDate;
};

// Writes the fields into the task, except `Done`, which the caller owns. `now` decides whether a
// daily reminder already fell due today.
void ApplyEditorFields(Task& t, const EditorFields& f, const QDateTime& now);

// Appends a new task, not done, to list `list` from the fields and saves the list; the new task is the
// one to select. Nothing changes when there is no such list.
ListChange AddTaskFromFields(Database& db, int list, const EditorFields& f, const QDateTime& now);
// Writes the fields into the task with identity `uid` of list `list` (looked for at `taskNumber`
// first), with its done mark set to `done`, and saves the list. Nothing changes, nothing is saved, when
// the task is gone.
ListChange UpdateTaskFromFields(Database& db, int list, int taskNumber, quint64 uid, bool done,
                                const EditorFields& f, const QDateTime& now);
