// Refilling the main window's task view with a 5,000-task list (rows built, sorted, put in the view,
// selection restored), on the offscreen platform.
#include "Generator.h"
#include "app/StartupFrame.h"
#include "app/modMain.h"
#include "base/MessageSeam.h"
#include "ui/main/frmMain.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {
struct Silent : MessageSeam {
    MsgAnswer ask(MsgIcon, MsgButtons, const QString&, const QString&) override { return MsgAnswer::Ok; }
};

void BM_RefillTaskView(benchmark::State& state) {
    QTemporaryDir dir;
    GenerateDatabase(Paths::fromAppDir(dir.path()), 1, int(state.range(0)));
    QDir().mkpath(dir.filePath("lang"));
    QFile::copy(DZ_BENCH_SOURCE_DIR "/lang/englishlite.lng", dir.filePath("lang/englishlite.lng"));
    Silent messages;
    SystemClock clock;
    auto program = Main(dir.path(), {}, messages, clock);
    // Reminders falling due would open windows in the middle of the measurement.
    program->window->findChild<QTimer*>(QStringLiteral("tmrReminder"))->stop();
    // The start finishes after the window's first frame, out of the figures.
    while (!program->startFinished)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    frmMain& w = *program->window;
    const SelectionMode modes[2] = {SelectionMode::ByTask, SelectionMode::FirstRow};
    int i = 0;
    for (auto _ : state) {
        w.ShowTaskList(1, modes[i++ % 2]);
        QCoreApplication::processEvents(); // the view lays itself out and paints
    }
}
BENCHMARK(BM_RefillTaskView)->Arg(5000)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
