#pragma once
// Giving every selected task of a list the same priority, due date, type or done mark in one step.
#include "model/ListChange.h"
#include "model/Task.h"
#include <QDate>
#include <QString>
#include <QVector>

struct Database;

struct BatchChange {
    enum class Mode { Priority, DueDate, Type, Done };
    Mode mode = Mode::Priority;
    int Priority = 3; // 1 lowest .. 5 highest
    QDate DueDate;
    QString TaskType;
    bool Done = false;

    static BatchChange priority(int p) { return {Mode::Priority, p, {}, {}, false}; }
    static BatchChange dueDate(const QDate& d) { return {Mode::DueDate, 3, d, {}, false}; }
    static BatchChange type(const QString& t) { return {Mode::Type, 3, {}, t, false}; }
    static BatchChange done(bool on) { return {Mode::Done, 3, {}, {}, on}; }
};

// Applies the change to the tasks with the given numbers (from 1); numbers outside the list are
// skipped and no other field changes. A due date leaves the reminder alone. Returns whether the counts
// of the information panel may have changed (a due date or a done mark was set).
bool ApplyBatchChange(TaskList& list, const QVector<int>& taskNumbers, const BatchChange& change);
// The same on list `list` of the database, which is then saved; the selection follows the tasks.
// Nothing for a number that names no list.
ListChange SetTasks(Database& db, int list, const QVector<int>& taskNumbers, const BatchChange& change);
