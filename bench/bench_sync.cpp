// Sync of a list with a real Radicale on this machine: the first sync of a large list, and a sync
// with nothing to do (one request with the sync token); and the decisions alone for a list with
// nothing to do, which run on the window's thread.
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

// A data folder with one list of `count` tasks.
struct Folder {
    QTemporaryDir dir;
    Paths paths = Paths::fromAppDir(dir.path());
    SettingsFile settings{paths.SettingsPath};
    Database db{paths, settings};
    explicit Folder(int count) {
        QDir().mkpath(paths.DatabaseDir);
        QDir().mkpath(paths.FailSafeDir);
        QRandomGenerator rng(7);
        TaskList tasks;
        for (int i = 0; i < count; ++i)
            tasks.push_back(MakeTask(rng, i));
        QFile tree(paths.DatabaseDir + "tree.txt");
        tree.open(QIODevice::WriteOnly);
        tree.write("Tasks\r\n1\r\nlist1\r\nnone\r\n");
        tree.close();
        QFile list(paths.DatabaseDir + "list1");
        list.open(QIODevice::WriteOnly);
        list.write(ListFileBytes(tasks));
        list.close();
        LoadedDatabase loaded;
        LoadDatabase(db, LangStrings(), loaded);
    }
    SyncOutcome sync(const QUrl& collection) {
        NetworkTransport transport("alice", "secret", 120000);
        CalDavClient client(transport);
        SyncOutcome out;
        QEventLoop loop;
        SyncList(db, 1, collection, client, SyncSettings{"Conflict: %1", QDateTime::currentDateTime()},
                 [&](SyncOutcome o) {
                     out = std::move(o);
                     loop.quit();
                 });
        loop.exec();
        return out;
    }
};

void BM_FirstSync(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Folder folder(int(state.range(0)));
        const QUrl collection = NewCollection();
        state.ResumeTiming();
        const SyncOutcome out = folder.sync(collection);
        if (out.Error || out.Written != state.range(0))
            state.SkipWithError("the first sync failed");
    }
}
BENCHMARK(BM_FirstSync)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_NothingToDoSync(benchmark::State& state) {
    Folder folder(int(state.range(0)));
    const QUrl collection = NewCollection();
    folder.sync(collection);
    for (auto _ : state) {
        const SyncOutcome out = folder.sync(collection);
        if (out.Error || out.Written != 0 || !out.Change.empty())
            state.SkipWithError("a sync with nothing to do did something");
    }
}
BENCHMARK(BM_NothingToDoSync)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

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
