// Loading the database at start-up and saving one list.
#include "Generator.h"
#include "model/modDatabase.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sys/wait.h>
#include <unistd.h>

namespace {
void BM_LoadDatabase(benchmark::State& state) {
    QTemporaryDir dir;
    const Paths paths = Paths::fromAppDir(dir.path());
    GenerateDatabase(paths, 100, int(state.range(0)));
    SettingsFile settings(paths.SettingsPath);
    LangStrings lang;
    for (auto _ : state) {
        Database db(paths, settings);
        LoadedDatabase loaded;
        if (LoadDatabase(db, lang, loaded))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(db.Lists.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadDatabase)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same load in a fresh process each time, as at start-up: there every byte the tasks take is memory
// the process touches for the first time, which a load repeated in one process finds ready.
void BM_LoadDatabaseFreshProcess(benchmark::State& state) {
    QTemporaryDir dir;
    const Paths paths = Paths::fromAppDir(dir.path());
    GenerateDatabase(paths, 100, int(state.range(0)));
    for (auto _ : state) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const pid_t child = fork();
        if (child == 0) {
            const auto start = std::chrono::steady_clock::now();
            SettingsFile settings(paths.SettingsPath);
            LangStrings lang;
            Database db(paths, settings);
            LoadedDatabase loaded;
            double seconds = -1;
            if (!LoadDatabase(db, lang, loaded))
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            (void)!write(pipeEnds[1], &seconds, sizeof seconds);
            _exit(0); // the tasks are not freed: a start keeps them
        }
        close(pipeEnds[1]);
        double seconds = -1;
        const bool read = child > 0 && ::read(pipeEnds[0], &seconds, sizeof seconds) == sizeof seconds;
        close(pipeEnds[0]);
        if (child > 0)
            waitpid(child, nullptr, 0);
        if (!read || seconds < 0) {
            state.SkipWithError("load failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadDatabaseFreshProcess)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

// One task whose notes run to the given number of lines of about 100 characters (40,000 lines is
// 4 MB): reading must stay linear in the size of the file.
void BM_LoadLongNotes(benchmark::State& state) {
    QTemporaryDir dir;
    const Paths paths = Paths::fromAppDir(dir.path());
    GenerateDatabase(paths, 1, 0);
    Task t;
    t.Text = QStringLiteral("A task with long notes");
    t.Priority = 3;
    QStringList notes;
    for (qint64 i = 0; i < state.range(0); ++i)
        notes << QStringLiteral("Line %1 of the notes, long enough to look like a sentence someone typed "
                                "into the notes box.")
                     .arg(i);
    t.Notes = notes.join(QStringLiteral("\r\n"));
    WriteTextLines(paths.DatabaseDir + ListKey(1), SerializeTaskList({t}));
    SettingsFile settings(paths.SettingsPath);
    LangStrings lang;
    for (auto _ : state) {
        Database db(paths, settings);
        LoadedDatabase loaded;
        if (LoadDatabase(db, lang, loaded) || db.list(1).size() != 1)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(db.Lists.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * 100);
}
BENCHMARK(BM_LoadLongNotes)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_SaveTaskList(benchmark::State& state) {
    QTemporaryDir dir;
    const Paths paths = Paths::fromAppDir(dir.path());
    GenerateDatabase(paths, 1, int(state.range(0)));
    SettingsFile settings(paths.SettingsPath);
    settings.WriteSetting("General", "Sort", QStringLiteral("1"));
    LangStrings lang;
    Database db(paths, settings);
    LoadedDatabase loaded;
    LoadDatabase(db, lang, loaded);
    for (auto _ : state) {
        db.list(1).front().Done = !db.list(1).front().Done;
        if (SaveTaskList(db, 1))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveTaskList)->Arg(1000)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
