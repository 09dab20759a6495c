#pragma once
// The decisions of a two-way sync of one list with its server collection, without any network: from
// the list's tasks, the objects the server holds now and the state both sides last agreed on, what the
// list becomes and what must be written to the server.
//
// A task changed on one side only takes that side's change. A task changed on both sides is merged
// field by field against the last agreed state; where both changed the same field the server's value
// wins in place and the local version is kept as a new task right after it, its text marked (the
// conflict copy). A task deleted on one side and changed on the other comes back with the change.
#include "model/Task.h"
#include "sync/SyncState.h"
#include <QDateTime>
#include <QStringList>
#include <QTimeZone>
#include <functional>

struct RemoteObject {
    QString Href;
    QString ETag;
    QByteArray ICal;
};

struct RemoteWrite {
    enum class Kind { Create, Update, Delete };
    Kind Action = Kind::Create;
    QString Uid;
    QString Href;
    QString IfMatch;     // Update and Delete: the ETag the object must still have; Create: none may exist
    QByteArray ICal;     // Create and Update
    QString Fields = {}; // the fields written, as SyncedItem keeps them
};

struct SyncInputs {
    TaskList Local;
    std::vector<RemoteObject> Remote;            // every object of the collection
    std::vector<SyncedItem> Base;                // the state of the last sync
    QString Collection;                          // the collection's URL, ending with "/"
    QString ConflictText = QStringLiteral("%1"); // the text of a conflict copy, %1 the task's own
    QDateTime Now;
    QTimeZone Zone = QTimeZone::systemTimeZone();
    std::function<QString()> NewUid; // a fresh UID for a task the server has never seen
};

struct SyncPlan {
    TaskList Local;                 // the list after the sync (new tasks have run-time identity 0)
    bool TasksChanged = false;      // the list's tasks differ from the input: its file must be saved
    bool IdentitiesChanged = false; // some task got its sync identity
    std::vector<RemoteWrite> Writes;
    // What both sides agree on now; a write adds or replaces its object's item once it succeeded.
    std::vector<SyncedItem> State;
    QStringList Unreadable; // server objects that could not be read as tasks: left alone
    int Conflicts = 0;
};

SyncPlan PlanSync(const SyncInputs& in);
// The state after a write succeeded; `etag` is the one the server gave (may be empty).
void RecordWrite(std::vector<SyncedItem>& state, const RemoteWrite& write, const QString& etag);
// The fields of a task that the server holds, as one text: equal for two tasks exactly when
// SameSyncedFields holds (what SyncedItem::Fields keeps).
QString SyncedFieldsOf(const Task& task);
// Whether two tasks agree on every field that the server holds.
bool SameSyncedFields(const Task& a, const Task& b);
