#include "sync/SyncRun.h"
#include "model/TaskIdentities.h"
#include "sync/ListSync.h"
#include <QUuid>
#include <memory>

namespace {
// The state is kept again after this many writes, so that a sync cut short redoes little.
constexpr int KeepStateEvery = 200;

struct Run {
    Database& db;
    int list;
    QUrl collection;
    CalDavClient& client;
    std::function<void(SyncOutcome)> done;
    SyncState state;
    SyncOutcome out;
    std::vector<RemoteWrite> writes;
    size_t nextWrite = 0;
    int inFlight = 0;
    int sinceKept = 0;
    bool stored = false; // the state file holds `state` as it is
    // Writing the state is the costly part of a sync with nothing to do (the text of every object):
    // it is written only when it differs from the file.
    void keepState() {
        if (MaybeFailure f = WriteSyncState(db.paths, list, state))
            out.StateFailure = f;
        else
            stored = true;
        sinceKept = 0;
    }
};

void writeMore(const std::shared_ptr<Run>& run, int parallel) {
    Run& r = *run;
    while (r.inFlight < parallel && r.nextWrite < r.writes.size()) {
        const RemoteWrite& w = r.writes[r.nextWrite++];
        ++r.inFlight;
        const QUrl url = r.collection.resolved(QUrl(w.Href));
        auto finished = [run, parallel, w](const QString& etag, const std::optional<DavError>& e) {
            Run& s = *run;
            --s.inFlight;
            if (!e) {
                RecordWrite(s.state.Items, w, etag);
                s.stored = false;
                ++s.out.Written;
                if (++s.sinceKept >= KeepStateEvery)
                    s.keepState();
            } else if (e->What == DavError::Kind::PreconditionFailed) {
                ++s.out.Outdated; // changed elsewhere meanwhile: the next sync merges it
            } else if (!s.out.Error) {
                s.out.Error = e;
            }
            writeMore(run, parallel);
        };
        if (w.Action == RemoteWrite::Kind::Delete)
            r.client.remove(url, w.IfMatch, [finished](std::optional<DavError> e) { finished({}, e); });
        else
            r.client.put(url, w.ICal, w.IfMatch, finished);
    }
    if (r.inFlight == 0 && r.nextWrite >= r.writes.size()) {
        if (!r.stored)
            r.keepState();
        auto done = std::move(r.done);
        r.done = nullptr;
        if (done)
            done(std::move(r.out));
    }
}
} // namespace

void SyncList(Database& db, int list, const QUrl& collection, CalDavClient& client,
              const SyncSettings& settings, std::function<void(SyncOutcome)> done) {
    auto run =
        std::make_shared<Run>(Run{db, list, collection, client, std::move(done), {}, {}, {}, 0, 0, 0, false});
    // A list tied before keeps what its last sync agreed with this collection; anything else starts afresh.
    if (ListSyncs(db.paths, list)) {
        if (MaybeFailure f = ReadSyncState(db.paths, list, run->state))
            run->out.StateFailure = f;
        else
            run->stored = !run->state.Collection.isEmpty();
    }
    if (run->state.Collection != collection.toString()) {
        run->state = {collection.toString(), {}, {}};
        run->stored = false;
    }
    client.fetch(
        collection, run->state.SyncToken, run->state.Items, [run, settings](FetchedCollection fetched) {
            Run& r = *run;
            if (fetched.Error) {
                r.out.Error = fetched.Error;
                return r.done(std::move(r.out));
            }
            if (!ListExists(r.db, r.list) || size_t(r.list) >= r.db.Lists.size())
                return r.done(std::move(r.out)); // the list was removed meanwhile
            if (settings.MayChangeList && !settings.MayChangeList()) {
                r.out.Postponed = true;
                return r.done(std::move(r.out));
            }
            QString path = r.collection.path();
            if (!path.endsWith(QLatin1Char('/')))
                path += QLatin1Char('/');
            SyncInputs in{
                r.db.list(r.list),     std::move(fetched.Objects),
                r.state.Items,         path,
                settings.ConflictText, settings.Now,
                settings.Zone,         [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); }};
            SyncPlan plan = PlanSync(in);
            // The list first: a task the server gave is in the list (with its identity) before the state
            // says both sides agree on it.
            r.out.Change = ApplySyncPlan(r.db, r.list, plan);
            r.out.Conflicts = plan.Conflicts;
            r.out.Unreadable = plan.Unreadable;
            if (!r.out.Change.Failures.empty())
                return r.done(std::move(r.out)); // the list could not be saved: nothing goes to the server
            if (r.state.SyncToken != fetched.SyncToken || r.state.Items != plan.State)
                r.stored = false;
            r.state.Items = std::move(plan.State);
            r.state.SyncToken = fetched.SyncToken;
            if (!r.stored)
                r.keepState();
            r.writes = std::move(plan.Writes);
            writeMore(run, std::max(1, settings.Parallel));
        });
}
