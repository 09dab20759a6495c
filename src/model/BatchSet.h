#pragma once
// Giving every selected task of a list the same priority, due date or type in one step.
#include "model/Task.h"
#include <QDate>
#include <QString>
#include <QVector>

struct BatchChange {
    enum class Mode { Priority, DueDate, Type };
    Mode mode = Mode::Priority;
    int Priority = 3; // 1 lowest .. 5 highest
    QDate DueDate;
    QString TaskType;

    static BatchChange priority(int p) { return {Mode::Priority, p, {}, {}}; }
    static BatchChange dueDate(const QDate& d) { return {Mode::DueDate, 3, d, {}}; }
    static BatchChange type(const QString& t) { return {Mode::Type, 3, {}, t}; }
};

// Applies the change to the tasks with the given numbers (from 1); numbers outside the list are
// skipped and no other field changes. A due date leaves the reminder alone. Returns whether the counts
// of the information panel may have changed (a due date was set).
bool ApplyBatchChange(TaskList& list, const QVector<int>& taskNumbers, const BatchChange& change);
