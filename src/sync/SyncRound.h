#pragma once
// One round of sync: every tied list in turn, each change handed on as soon as it is made so that the
// window shows it like any other. A failure that concerns the whole server (a wrong password, no
// connection, a refused certificate) ends the round; one that concerns a collection goes on with the
// next list.
#include "sync/SyncRun.h"
#include "sync/SyncTies.h"

struct SyncRoundOutcome {
    std::optional<DavError> Error; // the first failure
    int ErrorList = 0;             // the list it concerns (0: none)
    MaybeFailure StateFailure;     // the first sync state that could not be kept
    int Conflicts = 0;
    bool Postponed = false; // a list could not be changed now: its sync comes again soon
};

// Whether a failure concerns the whole server, so that the other lists would fail the same way.
bool ServerWideError(const DavError& error);

void SyncTiedLists(Database& db, std::vector<ListTie> ties, CalDavClient& client,
                   const SyncSettings& settings, std::function<void(const ListChange&)> changed,
                   std::function<void(SyncRoundOutcome)> done);
