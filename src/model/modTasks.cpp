#include "model/modTasks.h"
#include "model/modDatabase.h"
#include "model/modFailSafe.h"
#include "model/modTaskLists.h"
#include <algorithm>

namespace {
bool isTask(const Database& db, int list, int task) {
    return list >= 1 && size_t(list) < db.Lists.size() && task >= 1 && size_t(task) <= db.list(list).size();
}

void removeDescending(Database& db, int list, QVector<int> numbers) {
    std::sort(numbers.begin(), numbers.end(), std::greater<int>());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    for (int task : numbers)
        if (isTask(db, list, task))
            RemoveTask(db, task, list);
}
} // namespace

std::vector<Failure> MoveTasks(Database& db, int from, const QVector<int>& taskNumbers, int to) {
    std::vector<Failure> failures;
    if (to < 1 || size_t(to) >= db.Lists.size())
        return failures;
    QVector<int> moved;
    TaskList copies;
    for (int task : taskNumbers)
        if (isTask(db, from, task) && !moved.contains(task)) {
            copies.push_back(db.list(from)[size_t(task - 1)]);
            moved.append(task);
        }
    if (moved.isEmpty())
        return failures;
    if (from == to) {
        // Dropped on their own list: they go to its end, in one save.
        const TaskList before = db.list(from);
        db.list(from).insert(db.list(from).end(), copies.begin(), copies.end());
        removeDescending(db, from, moved);
        if (auto failure = SaveTaskList(db, from))
            failures.push_back(*failure);
        return failures;
    }
    const TaskList sourceBefore = db.list(from);
    const size_t targetBefore = db.list(to).size();
    TaskList& target = db.list(to);
    target.insert(target.end(), copies.begin(), copies.end());
    removeDescending(db, from, moved);
    const TaskList& source = db.list(from);
    const MaybeFailure failure =
        SaveMove(db, ListKey(to), ListFileBytes(db.list(to)), ListKey(from),
                 source.empty() ? std::nullopt : std::optional<QByteArray>(ListFileBytes(source)));
    if (failure) {
        failures.push_back(*failure);
        if (failure->Step == SaveStep::Write) {
            // Both files are as they were: so is the memory, so that a later save cannot drop tasks that
            // exist nowhere else.
            db.list(to).resize(targetBefore);
            db.list(from) = sourceBefore;
        }
    }
    UpdateListGrey(db, to);
    UpdateListGrey(db, from);
    return failures;
}

MaybeFailure RemoveTasks(Database& db, int list, const QVector<int>& taskNumbers) {
    if (list < 1 || size_t(list) >= db.Lists.size())
        return std::nullopt;
    removeDescending(db, list, taskNumbers);
    return SaveTaskList(db, list);
}
