#include "sync/ListSync.h"
#include "model/TaskIdentities.h"
#include "model/modTaskLists.h"
#include <QFileInfo>

ListChange ApplySyncPlan(Database& db, int list, const SyncPlan& plan) {
    ListChange change;
    if (list < 1 || size_t(list) >= db.Lists.size() || !ListExists(db, list))
        return change;
    const bool tied = ListSyncs(db.paths, list);
    if (!plan.TasksChanged && !plan.IdentitiesChanged && tied)
        return change;
    TaskList tasks = plan.Local;
    for (Task& t : tasks)
        db.assignUid(t);
    db.list(list) = std::move(tasks);
    // A list that syncs keeps its identities with every save (SaveTaskList); the first sync ties it.
    if (!tied || !plan.TasksChanged)
        if (MaybeFailure failure = WriteTaskIdentities(db.paths, list, db.list(list))) {
            failure->File = QFileInfo(TaskIdentitiesPath(db.paths, list)).fileName();
            change.saved(list, failure); // the tasks are saved all the same
        }
    if (plan.TasksChanged) {
        change.saved(list, SaveTaskList(db, list));
        change.CountsChanged = true;
    }
    change.Refill = SelectionMode::ByPosition;
    return change;
}
