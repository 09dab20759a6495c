#pragma once
#include "model/TaskText.h"
#include <QSharedData>
#include <QString>
#include <vector>

// The kinds of reminder a task can have; the numbers are those of the list file.
enum class ReminderKind : qint32 { None = 0, Once = 1, Daily = 2 };

// Texts a list file carries that carry no meaning here: read, kept and written back. Almost every task
// has none, so they live apart and only tasks that have one hold them (a hundred thousand tasks would
// otherwise carry five empty strings each). Copies share them until one is changed.
class TaskKeptTexts {
public:
    struct Texts : QSharedData {
        QString Reserved1, Reserved2, Reserved3, Reserved4;
        QString ReminderPattern; // only ever filled from reminder mode 4 of a list file
        bool operator==(const Texts& o) const {
            return Reserved1 == o.Reserved1 && Reserved2 == o.Reserved2 && Reserved3 == o.Reserved3 &&
                   Reserved4 == o.Reserved4 && ReminderPattern == o.ReminderPattern;
        }
    };
    // The texts; all empty when the task holds none.
    const Texts& get() const { return m_texts ? *m_texts.constData() : none(); }
    // The task's own texts, for changing them.
    Texts& edit() {
        if (!m_texts)
            m_texts = new Texts;
        return *m_texts.data();
    }
    // Empties the four reserved texts (the task editor does whenever it saves a task).
    void clearReserved() {
        if (!m_texts)
            return;
        if (get().ReminderPattern.isEmpty()) {
            m_texts.reset();
            return;
        }
        Texts& t = edit();
        t.Reserved1.clear();
        t.Reserved2.clear();
        t.Reserved3.clear();
        t.Reserved4.clear();
    }
    bool operator==(const TaskKeptTexts& o) const { return get() == o.get(); }

private:
    static const Texts& none() {
        static const Texts empty;
        return empty;
    }
    QSharedDataPointer<Texts> m_texts;
};

// One task. Field names are those of the list file; the record is plain data.
struct Task {
    TaskText Text;
    TaskText TaskType;
    TaskText Notes; // lines separated by CR LF
    TaskKeptTexts Kept;
    // Identifies the task for as long as the program runs (never stored): windows that refer to a
    // task keep this, because task numbers change when tasks are removed or moved.
    quint64 Uid = 0;
    // The iCalendar UID of a task of a list that syncs with a server; empty for a task never synced.
    // It travels with the task in memory (edits, moves) and is stored beside the database, never in
    // the list file, whose reserved lines the task editor empties.
    TaskText SyncUid;
    qint32 Priority = 0;                            // 1 lowest .. 5 highest
    ReminderKind ReminderType = ReminderKind::None; // once at a date and time, or daily at a time of day
    qint16 ReminderYear = 0, ReminderMonth = 0, ReminderDay = 0;
    qint16 ReminderHour = 0, ReminderMinute = 0, ReminderSecond = 0;
    qint16 LastReminderDay = 0; // daily reminders: day of the month it last fell due, 0 none
    qint16 DueYear = 0, DueMonth = 0, DueDay = 0;
    bool HasDueDate = false;
    bool Done = false;

    bool operator==(const Task&) const = default;
};

// The tasks of one list; task number n is element n - 1.
using TaskList = std::vector<Task>;
// All lists' tasks by list number; slot 0 is never a list.
using TaskListTable = std::vector<TaskList>;
