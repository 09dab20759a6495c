/*
 * Syncs tied lists one after another, each started from the previous list's callback. A shared
 * Round keeps the position and merged outcome alive across those asynchronous calls. The first
 * error and first state failure are kept, and conflicts are summed.
 */
#include "sync/SyncRound.h"
#include <memory>

namespace {
struct Round {
    Database& db;
    std::vector<ListTie> ties;
    CalDavClient& client;
    SyncSettings settings;
    std::function<void(const ListChange&)> changed;
    std::function<void(SyncRoundOutcome)> done;
    size_t next = 0;
    SyncRoundOutcome out;
};

void syncNext(const std::shared_ptr<Round>& round) {
    Round& r = *round;
    if (r.next >= r.ties.size())
        return r.done(std::move(r.out));
    // The tie is copied and `next` advanced before the call, because the callback runs syncNext
    // again.
    const ListTie tie = r.ties[r.next++];
    SyncList(r.db, tie.List, tie.Collection, r.client, r.settings, [round, tie](SyncOutcome o) {
        Round& s = *round;
        if (!o.Change.empty())
            s.changed(o.Change);
        s.out.Conflicts += o.Conflicts;
        s.out.Postponed = s.out.Postponed || o.Postponed;
        if (o.StateFailure && !s.out.StateFailure)
            s.out.StateFailure = o.StateFailure;
        if (o.Error && !s.out.Error) {
            s.out.Error = o.Error;
            s.out.ErrorList = tie.List;
        }
        // A server-wide failure ends the round at once, and the remaining ties are not tried.
        if (o.Error && ServerWideError(*o.Error))
            return s.done(std::move(s.out));
        syncNext(round);
    });
}
} // namespace

bool ServerWideError(const DavError& error) {
    using K = DavError::Kind;
    switch (error.What) {
    case K::InsecureUrl:
    case K::BadUrl:
    case K::Unauthorized:
    case K::Unreachable:
    case K::Certificate:
    case K::Timeout:
        return true;
    // Every other kind returns false, so the round goes on with the next list.
    default:
        return false;
    }
}

void SyncTiedLists(Database& db, std::vector<ListTie> ties, CalDavClient& client,
                   const SyncSettings& settings, std::function<void(const ListChange&)> changed,
                   std::function<void(SyncRoundOutcome)> done) {
    syncNext(std::make_shared<Round>(
        Round{db, std::move(ties), client, settings, std::move(changed), std::move(done), 0, {}}));
}
