/*
 * Moves or removes several tasks of a list at once, saves the changed files and reports what
 * changed in a ListChange. Both paths remove through removeDescending, which sorts the numbers
 * from high to low and drops repeats. Each removal therefore leaves the numbers still to go naming
 * the same tasks, and no task is removed twice.
 */
#include "model/modTasks.h"
#include "model/modDatabase.h"
#include "model/modFailSafe.h"
#include "model/modTaskLists.h"
#include <algorithm>

namespace {
void removeDescending(Database& db, int list, QVector<int> numbers) {
    std::sort(numbers.begin(), numbers.end(), std::greater<int>());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    // A number that names no task, such as 0 or one past the end, is skipped here rather than
    // removed.
    for (int task : numbers)
        if (db.findTask(list, task))
            RemoveTask(db, task, list);
}
} // namespace

ListChange MoveTasks(Database& db, int from, const QVector<int>& taskNumbers, int to) {
    ListChange change;
    change.Refill = SelectionMode::FirstRow;
    if (!db.findList(to))
        return change;
    QVector<int> moved;
    TaskList copies;
    for (int task : taskNumbers)
        if (db.findTask(from, task) && !moved.contains(task)) {
            // The copies are taken before any removal, while the numbers still name the chosen
            // tasks; the contains check keeps a repeated number from copying a task twice.
            copies.push_back(db.list(from)[size_t(task - 1)]);
            moved.append(task);
        }
    if (moved.isEmpty())
        return change;
    change.CountsChanged = true;
    if (from == to) {
        // Dropped on their own list: they go to its end, in one save.
        db.list(from).insert(db.list(from).end(), copies.begin(), copies.end());
        removeDescending(db, from, moved);
        change.saved(from, SaveTaskList(db, from));
        return change;
    }
    // The source is kept whole so that a failed write can restore it; the target only needs its
    // old size, because the copies were appended at its end.
    const TaskList sourceBefore = db.list(from);
    const size_t targetBefore = db.list(to).size();
    TaskList& target = db.list(to);
    target.insert(target.end(), copies.begin(), copies.end());
    removeDescending(db, from, moved);
    const TaskList& source = db.list(from);
    const MaybeFailure failure =
        SaveMove(db, ListKey(to), ListFileBytes(db.list(to)), ListKey(from),
                 source.empty() ? std::nullopt : std::optional<QByteArray>(ListFileBytes(source)));
    change.saved(to, failure);
    if (failure && failure->Step == SaveStep::Write) {
        // Both files are as they were: so is the memory, so that a later save cannot drop tasks that
        // exist nowhere else.
        db.list(to).resize(targetBefore);
        db.list(from) = sourceBefore;
    } else {
        // Any failure other than one at the write step keeps the move in memory, reports the
        // source as saved and rewrites both lists' sync identities.
        change.saved(from, std::nullopt);
        KeepListIdentities(db, to);
        KeepListIdentities(db, from);
    }
    UpdateListGrey(db, to);
    UpdateListGrey(db, from);
    return change;
}

ListChange RemoveTasks(Database& db, int list, const QVector<int>& taskNumbers) {
    ListChange change;
    if (!db.findList(list))
        return change;
    removeDescending(db, list, taskNumbers);
    change.saved(list, SaveTaskList(db, list));
    change.Refill = SelectionMode::FirstRow;
    change.CountsChanged = true;
    return change;
}
