#pragma once
// One sync of a list with its collection, from start to end: read what the server holds, decide (the
// engine), change the list like any other operation, keep the state, then write to the server. Kept
// state comes before each step that could be cut short, so that a sync stopped anywhere (a kill, the
// server gone) leaves no duplicate and loses nothing at the next one.
#include "model/Database.h"
#include "model/ListChange.h"
#include "sync/CalDavClient.h"

struct SyncOutcome {
    ListChange Change;             // what the sync changed in the list, applied like any other
    std::optional<DavError> Error; // why it stopped, or the first write the server refused
    MaybeFailure StateFailure;     // the sync state could not be kept
    int Conflicts = 0;
    int Written = 0;        // objects written or deleted on the server
    int Outdated = 0;       // writes refused because the object changed meanwhile: merged next time
    QStringList Unreadable; // server objects that are no task we can read: left alone
    bool Postponed = false; // the list could not be changed when the server answered: nothing done
};

struct SyncSettings {
    QString ConflictText = QStringLiteral("%1"); // the text of a conflict copy, %1 the task's own
    QDateTime Now;
    QTimeZone Zone = QTimeZone::systemTimeZone();
    int Parallel = 4; // writes in flight at once
    // Whether the list may be changed now, asked when the server's answer is in (a window that edits
    // a task of the list is open: the sync is postponed, nothing is changed or written).
    std::function<bool()> MayChangeList = {};
};

// Syncs list `list` with the collection. `done` is called once, from the event loop; the database
// and the client must outlive the sync.
void SyncList(Database& db, int list, const QUrl& collection, CalDavClient& client,
              const SyncSettings& settings, std::function<void(SyncOutcome)> done);
