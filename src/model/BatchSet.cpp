/*
 * Gives chosen tasks of one list the same field value and then saves the list. SetTasks checks
 * that the list exists and lets ApplyBatchChange edit the tasks in place, and its ListChange
 * carries whether the counts changed, the refill mode and the save's result.
 */
#include "model/BatchSet.h"
#include "model/Database.h"
#include "model/modTaskLists.h"

bool ApplyBatchChange(TaskList& list, const QVector<int>& taskNumbers, const BatchChange& change) {
    // An invalid date would be written as nonsense numbers: nothing changes instead.
    if (change.mode == BatchChange::Mode::DueDate && !change.DueDate.isValid())
        return false;
    for (int n : taskNumbers) {
        if (n < 1 || size_t(n) > list.size())
            continue;
        Task& t = list[size_t(n - 1)];
        switch (change.mode) {
        case BatchChange::Mode::Priority:
            t.Priority = change.Priority;
            break;
        case BatchChange::Mode::DueDate:
            t.HasDueDate = true;
            // The date is stored as three qint16 fields; HasDueDate is set so that the date
            // counts.
            t.DueDay = qint16(change.DueDate.day());
            t.DueMonth = qint16(change.DueDate.month());
            t.DueYear = qint16(change.DueDate.year());
            break;
        case BatchChange::Mode::Type:
            t.TaskType = change.TaskType;
            break;
        case BatchChange::Mode::Done:
            t.Done = change.Done;
            break;
        }
    }
    // The result depends only on the mode, so it is true for a due date or a done mark even when
    // no number was in range.
    return change.mode == BatchChange::Mode::DueDate || change.mode == BatchChange::Mode::Done;
}

ListChange SetTasks(Database& db, int list, const QVector<int>& taskNumbers, const BatchChange& change) {
    ListChange out;
    if (!db.findList(list))
        return out;
    out.CountsChanged = ApplyBatchChange(db.list(list), taskNumbers, change);
    out.Refill = SelectionMode::ByTask;
    out.saved(list, SaveTaskList(db, list));
    return out;
}
