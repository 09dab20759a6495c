#include "model/BatchSet.h"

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
            t.DueDay = qint16(change.DueDate.day());
            t.DueMonth = qint16(change.DueDate.month());
            t.DueYear = qint16(change.DueDate.year());
            break;
        case BatchChange::Mode::Type:
            t.TaskType = change.TaskType;
            break;
        }
    }
    return change.mode == BatchChange::Mode::DueDate;
}
