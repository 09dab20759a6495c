/*
 * MakeTask draws every field of one task from the caller's generator, and GenerateDatabase calls
 * it for each task of each list. GenerateDatabase writes each list to its own file under the
 * database folder as soon as the list is filled, and writes tree.txt last. Its generator has a
 * fixed seed and is drawn from in the same order, so equal list and task counts give the same
 * files on every run.
 */
#pragma once
// Makes a realistic database on disk: lists in a tree, tasks with due dates, reminders and notes.
#include "model/Database.h"
#include "model/modTaskLists.h"
#include "model/modTree.h"
#include <QDir>
#include <QRandomGenerator>

inline Task MakeTask(QRandomGenerator& rng, int i) {
    Task t;
    t.Text = QStringLiteral("Task number %1: call about the quarterly figures").arg(i);
    // The upper bound is exclusive, so priorities run from 1 to 5.
    t.Priority = int(rng.bounded(1, 6));
    t.TaskType = (i % 3 == 0) ? QStringLiteral("Work") : QStringLiteral("Personal");
    // About one task in four starts done.
    t.Done = rng.bounded(4) == 0;
    if (rng.bounded(2) == 0) {
        t.HasDueDate = true;
        t.DueYear = qint16(2026 + rng.bounded(2));
        t.DueMonth = qint16(rng.bounded(1, 13));
        // Days stop at 28, so every month in the range gives a valid date.
        t.DueDay = qint16(rng.bounded(1, 29));
    }
    // Case 0 gives a one-time reminder, case 1 a daily one, and 2 to 5 none, so about a third of
    // the tasks get a reminder.
    switch (rng.bounded(6)) {
    case 0:
        t.ReminderType = ReminderKind::Once;
        t.ReminderYear = 2027;
        t.ReminderMonth = qint16(rng.bounded(1, 13));
        t.ReminderDay = qint16(rng.bounded(1, 29));
        t.ReminderHour = qint16(rng.bounded(24));
        break;
    case 1:
        t.ReminderType = ReminderKind::Daily;
        t.ReminderHour = qint16(rng.bounded(24));
        t.LastReminderDay = qint16(rng.bounded(0, 29));
        break;
    default:
        break;
    }
    if (rng.bounded(3) == 0)
        t.Notes = QStringLiteral("First line of notes\r\nSecond line with more detail about it\r\nThird");
    return t;
}

// Writes `lists` lists (every fifth a child of the one before) holding `tasks` tasks in all.
inline void GenerateDatabase(const Paths& paths, int lists, int tasks) {
    QDir().mkpath(paths.DatabaseDir);
    QDir().mkpath(paths.FailSafeDir);
    QRandomGenerator rng(42);
    ListTree tree;
    for (int n = 1; n <= lists; ++n) {
        // List 5 hangs under list 4, list 10 under list 9, and so on; the rest have no parent.
        const QString parent = (n % 5 == 0) ? ListKey(n - 1) : QString();
        tree.append(ListKey(n), QStringLiteral("List %1").arg(n), qint16(n % 10), parent);
        TaskList list;
        // For example, 10 tasks in 3 lists gives list 1 four tasks (10 / 3 = 3, plus one because 1
        // <= 10 % 3) and lists 2 and 3 three each, ten in all.
        const int count = tasks / lists + (n <= tasks % lists ? 1 : 0);
        for (int i = 0; i < count; ++i)
            list.push_back(MakeTask(rng, i));
        WriteTextLines(paths.DatabaseDir + ListKey(n), SerializeTaskList(list));
    }
    WriteTextLines(paths.DatabaseDir + QStringLiteral("tree.txt"), SerializeTree(tree));
}
