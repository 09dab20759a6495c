// Ticking a task done and undone in a 5,000-task list through the real main window (offscreen): the
// model's check-state change as a click makes it, the save with its safety copy, the repaint. Once with
// the data on disk, and once in a memory file system (/dev/shm, where flushing costs nothing), so that
// the time besides the flushes shows.
#include "Generator.h"
#include "app/StartupFrame.h"
#include "app/modMain.h"
#include "base/MessageSeam.h"
#include "model/AppState.h"
#include "ui/main/frmMain.h"
#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <benchmark/benchmark.h>

namespace {
struct Silent : MessageSeam {
    MsgAnswer ask(MsgIcon, MsgButtons, const QString&, const QString&) override { return MsgAnswer::No; }
};

void BM_TickTask(benchmark::State& state) {
    const bool onDisk = state.range(1) != 0;
    QTemporaryDir dir(onDisk || !QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                          ? QDir::tempPath() + QStringLiteral("/tick-XXXXXX")
                          : QStringLiteral("/dev/shm/tick-XXXXXX"));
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
    program->window->show();
    auto* view = program->window->findChild<QTreeView*>(QStringLiteral("lvTasks"));
    QAbstractItemModel* model = view->model();
    const QModelIndex first = model->index(0, 0);
    QCoreApplication::processEvents();
    bool done = model->data(first, Qt::CheckStateRole).toInt() == Qt::Checked;
    for (auto _ : state) {
        done = !done;
        model->setData(first, done ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        QCoreApplication::processEvents(); // the view repaints the row
    }
}
BENCHMARK(BM_TickTask)
    ->ArgNames({"tasks", "disk"})
    ->Args({5000, 1})
    ->Args({5000, 0})
    ->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
