#pragma once
// What the last sync of a list left: the collection it is tied to, the server's sync token, and for
// each task the server holds the object as it was when both sides last agreed (the base of a
// three-way merge). Kept in a file of ours beside the database, written as the database is.
#include "base/Failure.h"
#include "base/Paths.h"
#include <QByteArray>
#include <QString>
#include <vector>

struct SyncedItem {
    QString Uid;
    QString Href; // the object's path on the server
    QString ETag;
    QByteArray ICal; // the object's text when last synced
    // The task's fields in that text, in a form of the engine's (empty: unknown, the text is read),
    // so that a sync with nothing to do reads no object at all.
    QString Fields = {};

    bool operator==(const SyncedItem&) const = default;
};

struct SyncState {
    QString Collection; // the collection's URL
    QString SyncToken;  // empty: the server gave none (or the list never synced)
    std::vector<SyncedItem> Items;

    bool operator==(const SyncState&) const = default;
};

QString SyncStatePath(const Paths& paths, int list);
// The state of list `list`; an empty state for a list that never synced. A failure when the file
// cannot be read or is damaged (the state stays empty: the next sync matches tasks by content).
MaybeFailure ReadSyncState(const Paths& paths, int list, SyncState& state);
// Replaces the state file once the new one is on disk.
MaybeFailure WriteSyncState(const Paths& paths, int list, const SyncState& state);
