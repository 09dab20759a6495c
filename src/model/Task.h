#pragma once
#include <QString>
#include <vector>

// The kinds of reminder a task can have; the numbers are those of the list file.
enum class ReminderKind : qint32 { None = 0, Once = 1, Daily = 2 };

// One task. Field names are those of the list file; the record is plain data.
struct Task {
    QString Text;
    qint32 Priority = 0; // 1 lowest .. 5 highest
    QString TaskType;
    // Carry no meaning here: read from the list file, kept and written back.
    QString Reserved1, Reserved2, Reserved3, Reserved4;
    ReminderKind ReminderType = ReminderKind::None; // once at a date and time, or daily at a time of day
    qint16 ReminderYear = 0, ReminderMonth = 0, ReminderDay = 0;
    qint16 ReminderHour = 0, ReminderMinute = 0, ReminderSecond = 0;
    QString ReminderPattern;    // only ever filled from reminder mode 4 of a list file
    qint16 LastReminderDay = 0; // daily reminders: day of the month it last fell due, 0 none
    QString Notes;              // lines separated by CR LF
    bool HasDueDate = false;
    qint16 DueYear = 0, DueMonth = 0, DueDay = 0;
    bool Done = false;
    // Identifies the task for as long as the program runs (never stored): windows that refer to a
    // task keep this, because task numbers change when tasks are removed or moved.
    quint64 Uid = 0;

    bool operator==(const Task&) const = default;
};

// The tasks of one list; task number n is element n - 1.
using TaskList = std::vector<Task>;
// All lists' tasks by list number; slot 0 is never a list.
using TaskListTable = std::vector<TaskList>;
