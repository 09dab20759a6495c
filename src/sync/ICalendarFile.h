#pragma once
// A list's tasks as an iCalendar file (.ics) of VTODOs, and the tasks of such a file taken in.
#include "base/Failure.h"
#include "localisation/LangStrings.h"
#include "model/ListChange.h"
#include "model/Task.h"
#include <QByteArray>
#include <QDateTime>
#include <QStringList>
#include <QTimeZone>
#include <optional>

// The calendar of a list: one VTODO a task, in list order, each with a UID that stays the same while
// the list's name, the task's place and its text do.
QByteArray ICalendarOfList(const QString& listName, const TaskList& tasks, const QDateTime& now,
                           const QTimeZone& zone = QTimeZone::systemTimeZone());
// Writes the calendar, replacing any file at `path` only once the new one is complete.
MaybeFailure WriteICalendarFile(const QString& path, const QString& listName, const TaskList& tasks,
                                const QDateTime& now);

struct ICalendarTasks {
    std::vector<Task> Tasks;        // in the file's order
    QStringList Unreadable;         // one name for each VTODO that could not be read as a task
    std::optional<Failure> Damaged; // the file is no calendar at all: nothing is taken from it
};
// The tasks of the VTODOs of every calendar in the text.
ICalendarTasks ReadICalendar(const QByteArray& bytes, const QTimeZone& zone = QTimeZone::systemTimeZone());
ICalendarTasks ReadICalendarFile(const QString& path, const QTimeZone& zone = QTimeZone::systemTimeZone());

// Appends the tasks read to list `list` and saves it; the notice says how many were added and names
// those that could not be read. Nothing changes for a damaged file or a number that names no list.
ListChange ImportTasks(Database& db, int list, const ICalendarTasks& read, const LangStrings& lang);
