// Loading the database at start-up and saving one list.
#include "Generator.h"
#include "model/modDatabase.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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
