// The find window on 100,000 tasks, on the offscreen platform: a search that finds every task (the
// results put in the window), and a header click that sorts them.
#include "Generator.h"
#include "app/modMain.h"
#include "platform/SingleInstance.h"
#include "base/MessageSeam.h"
#include "ui/dialogs/frmFindTask.h"
#include "ui/main/frmMain.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeView>
#include <benchmark/benchmark.h>

namespace {
struct Silent : MessageSeam {
    MsgAnswer ask(MsgIcon, MsgButtons, const QString&, const QString&) override { return MsgAnswer::Ok; }
};

struct Started {
    QTemporaryDir dir;
    Silent messages;
    SystemClock clock;
    std::unique_ptr<Program> program;
    std::unique_ptr<frmFindTask> find;

    explicit Started(int tasks) {
        GenerateDatabase(Paths::fromAppDir(dir.path()), 100, tasks);
        QDir().mkpath(dir.filePath("lang"));
        QFile::copy(DZ_BENCH_SOURCE_DIR "/lang/englishlite.lng", dir.filePath("lang/englishlite.lng"));
        program = Main(dir.path(), {}, messages, clock);
        find = std::make_unique<frmFindTask>(*program->app, clock, program->window.get());
        find->LoadWindow();
        find->show();
        find->findChild<QLineEdit*>(QStringLiteral("txtFind"))->setText(QStringLiteral("task"));
    }
};

void BM_FindEveryTask(benchmark::State& state) {
    Started s(int(state.range(0)));
    for (auto _ : state) {
        s.find->cmdFind_Click();
        QCoreApplication::processEvents(); // the view lays itself out and paints
    }
    state.counters["results"] = double(s.find->shownResults().size());
}
BENCHMARK(BM_FindEveryTask)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SortFoundTasks(benchmark::State& state) {
    Started s(int(state.range(0)));
    s.find->cmdFind_Click();
    QHeaderView* header = s.find->findChild<QTreeView*>(QStringLiteral("lvResults"))->header();
    int click = 0;
    for (auto _ : state) {
        // By task, by task reversed, by list, by list reversed, ...
        emit header->sectionClicked((click++ / 2) % 2);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_SortFoundTasks)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
