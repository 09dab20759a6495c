/*
 * Reads, makes and removes the ties between lists and collections, built on two files per list:
 * its state file and its task identities. A list counts as tied only when it exists, has
 * identities and its state names a collection. Tying writes the state before the identities, and
 * untying removes the identities before the state, so a half-finished call never leaves a list
 * that syncs without a state.
 */
#include "sync/SyncTies.h"
#include "base/TextFile.h"
#include "model/FolderFlush.h"
#include "model/TaskIdentities.h"
#include "sync/SyncState.h"
#include <QFileInfo>

QUrl TiedCollection(const Database& db, int list) {
    if (!ListExists(db, list) || !ListSyncs(db.paths, list))
        return {};
    SyncState state;
    // An unreadable state counts as no tie.
    if (ReadSyncState(db.paths, list, state))
        return {};
    return QUrl(state.Collection);
}

std::vector<ListTie> ReadListTies(const Database& db) {
    std::vector<ListTie> ties;
    // List numbers start at 1; index 0 of db.Lists is never looked at.
    for (int n = 1; size_t(n) < db.Lists.size(); ++n) {
        const QUrl collection = TiedCollection(db, n);
        // A state with an empty collection gives an empty URL and is skipped.
        if (collection.isValid() && !collection.isEmpty())
            ties.push_back({n, collection});
    }
    return ties;
}

MaybeFailure TieList(Database& db, int list, const QUrl& collection) {
    if (!ListExists(db, list))
        return std::nullopt;
    // Tying again to the same collection keeps the existing state and its sync token.
    if (TiedCollection(db, list) == collection)
        return std::nullopt;
    // The state first: identities without it would make a list that syncs with nothing.
    if (MaybeFailure f = WriteSyncState(db.paths, list, SyncState{collection.toString(), {}, {}}))
        return f;
    return WriteTaskIdentities(db.paths, list, db.list(list));
}

MaybeFailure UntieList(const Paths& paths, int list) {
    // The identities first: without them the list no longer syncs, whatever state is left.
    if (MaybeFailure f = ForgetTaskIdentities(paths, list))
        return f;
    const QString state = SyncStatePath(paths, list);
    if (!QFileInfo::exists(state))
        return std::nullopt;
    if (MaybeFailure f = RemoveFile(state))
        return f;
    return FlushFolder(paths.SyncDir);
}
