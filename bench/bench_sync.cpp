// Sync of lists with a real Radicale on this machine: the first sync of a list, both ways; a sync with
// nothing to do (one request with the sync token), for one large list and for a hundred lists (what
// the periodic sync costs); and the decisions alone for a list with nothing to do, which run on the
// window's thread. The server's storage does not fsync (see RadicaleServer).
#include "Generator.h"
#include "RadicaleServer.h"
#include "model/modDatabase.h"
#include "sync/CalendarObject.h"
#include "sync/SyncRun.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
RadicaleServer& Server() {
    static RadicaleServer server;
    return server;
}

QUrl NewCollection() {
    static int made = 0;
    NetworkTransport transport("alice", "secret");
    CalDavClient client(transport);
    QUrl url;
    QEventLoop loop;
    client.makeCalendar(Server().url().resolved(QUrl("/alice/")), QString("bench %1").arg(++made),
                        [&](QUrl u, std::optional<DavError>) {
                            url = u;
                            loop.quit();
                        });
    loop.exec();
    return url;
}

// A new collection holding `count` tasks, written straight into the server's storage: another
// machine's uploads, without the server's pace for each.
QUrl FilledCollection(int count) {
    const QUrl url = NewCollection();
    const QString folder = Server().folderOf(url);
    static int seeded = 0;
    QRandomGenerator rng(11);
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < count; ++i) {
        const QString uid = QString("seed-%1").arg(++seeded);
        QFile file(folder + QString("task%1.ics").arg(i));
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(NewCalendarObject(MakeTask(rng, i), uid, now, QTimeZone::systemTimeZone()));
    }
    return url;
}

// A data folder with `lists` lists of `count` tasks each.
struct Folder {
    QTemporaryDir dir;
    Paths paths = Paths::fromAppDir(dir.path());
    SettingsFile settings{paths.SettingsPath};
    Database db{paths, settings};
    Folder(int lists, int count) {
        QDir().mkpath(paths.DatabaseDir);
        QDir().mkpath(paths.FailSafeDir);
        QRandomGenerator rng(7);
        QByteArray tree;
        for (int l = 1; l <= lists; ++l) {
            TaskList tasks;
            for (int i = 0; i < count; ++i)
                tasks.push_back(MakeTask(rng, i));
            tree += QString("List %1\r\n%1\r\nlist%1\r\nnone\r\n").arg(l).toUtf8();
            QFile list(paths.DatabaseDir + QString("list%1").arg(l));
            list.open(QIODevice::WriteOnly);
            list.write(ListFileBytes(tasks));
        }
        QFile treeFile(paths.DatabaseDir + "tree.txt");
        treeFile.open(QIODevice::WriteOnly);
        treeFile.write(tree);
        treeFile.close();
        LoadedDatabase loaded;
        LoadDatabase(db, LangStrings(), loaded);
    }
    SyncOutcome sync(const QUrl& collection, int list = 1) {
        NetworkTransport transport("alice", "secret", 300000);
        CalDavClient client(transport);
        SyncOutcome out;
        QEventLoop loop;
        SyncList(db, list, collection, client, SyncSettings{"Conflict: %1", QDateTime::currentDateTime()},
                 [&](SyncOutcome o) {
                     out = std::move(o);
                     loop.quit();
                 });
        loop.exec();
        return out;
    }
};

// Our tasks up to a new collection. The server's pace rules: Radicale reads every object of the
// collection at each write, so the time grows with the square of the size.
void BM_FirstSyncUp(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Folder folder(1, int(state.range(0)));
        const QUrl collection = NewCollection();
        state.ResumeTiming();
        const SyncOutcome out = folder.sync(collection);
        if (out.Error || out.Written != state.range(0))
            state.SkipWithError("the first sync failed");
    }
}
BENCHMARK(BM_FirstSyncUp)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The tasks of a collection into an empty list: the first sync of a second machine.
void BM_FirstSyncDown(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Folder folder(1, 0);
        const QUrl collection = FilledCollection(int(state.range(0)));
        state.ResumeTiming();
        const SyncOutcome out = folder.sync(collection);
        if (out.Error || folder.db.list(1).size() != size_t(state.range(0)))
            state.SkipWithError("the first sync failed");
    }
}
BENCHMARK(BM_FirstSyncDown)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_NothingToDoSync(benchmark::State& state) {
    Folder folder(1, 0);
    const QUrl collection = FilledCollection(int(state.range(0)));
    folder.sync(collection);
    for (auto _ : state) {
        const SyncOutcome out = folder.sync(collection);
        if (out.Error || out.Written != 0 || !out.Change.empty())
            state.SkipWithError("a sync with nothing to do did something");
    }
}
BENCHMARK(BM_NothingToDoSync)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A hundred synced lists of a hundred tasks, none with anything to do, synced one after another: the
// periodic sync. The CPU time is the window thread's share; the rest is waiting for the server.
void BM_NothingToDoHundredLists(benchmark::State& state) {
    constexpr int Lists = 100;
    Folder folder(Lists, 0);
    std::vector<QUrl> collections;
    for (int l = 1; l <= Lists; ++l) {
        collections.push_back(FilledCollection(int(state.range(0))));
        folder.sync(collections.back(), l);
    }
    for (auto _ : state) {
        for (int l = 1; l <= Lists; ++l) {
            const SyncOutcome out = folder.sync(collections[size_t(l - 1)], l);
            if (out.Error || out.Written != 0 || !out.Change.empty())
                state.SkipWithError("a sync with nothing to do did something");
        }
    }
}
BENCHMARK(BM_NothingToDoHundredLists)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// The decisions alone for a list and collection that agree (what a sync with nothing to do costs the
// window's thread besides the request).
void BM_PlanNothingToDo(benchmark::State& state) {
    QRandomGenerator rng(7);
    SyncInputs in;
    in.Collection = "/alice/tasks/";
    in.NewUid = [] { return QString("x"); };
    in.Now = QDateTime::currentDateTime();
    for (int i = 0; i < state.range(0); ++i) {
        Task t = MakeTask(rng, i);
        t.SyncUid = QString("uid-%1").arg(i);
        const QByteArray ical = NewCalendarObject(t, t.SyncUid, in.Now, in.Zone);
        const QString href = in.Collection + t.SyncUid + ".ics";
        in.Local.push_back(t);
        in.Base.push_back({t.SyncUid, href, "e1", ical, SyncedFieldsOf(t)});
        in.Remote.push_back({href, "e1", ical});
    }
    for (auto _ : state) {
        const SyncPlan plan = PlanSync(in);
        if (!plan.Writes.empty() || plan.TasksChanged)
            state.SkipWithError("nothing to do, yet something was planned");
    }
}
BENCHMARK(BM_PlanNothingToDo)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!Server().running())
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
