// The find window over 100,000 tasks in 100 lists: from Enter in the search box to the painted results,
// with every task found and with a hundred, and all those results sorted by a click on a column header.
// On the offscreen platform.
#include "Generator.h"
#include "app/StartupFrame.h"
#include "app/modMain.h"
#include "base/MessageSeam.h"
#include "ui/dialogs/frmFindTask.h"
#include "ui/main/frmMain.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <benchmark/benchmark.h>

namespace {
struct Silent : MessageSeam {
    MsgAnswer ask(MsgIcon, MsgButtons, const QString&, const QString&) override { return MsgAnswer::Ok; }
};

// A program started on a generated database, with its find window open and the search typed in.
struct FindFixture {
    QTemporaryDir dir;
    Silent messages;
    SystemClock clock;
    std::unique_ptr<Program> program;
    std::unique_ptr<frmFindTask> find;
    QLineEdit* text = nullptr;
    QTreeView* results = nullptr;

    FindFixture(int tasks, const QString& search) {
        GenerateDatabase(Paths::fromAppDir(dir.path()), 100, tasks);
        QDir().mkpath(dir.filePath("lang"));
        QFile::copy(DZ_BENCH_SOURCE_DIR "/lang/englishlite.lng", dir.filePath("lang/englishlite.lng"));
        program = Main(dir.path(), {}, messages, clock);
        // The generated reminders would fall due while the figures are taken and open their windows.
        program->window->findChild<QTimer*>(QStringLiteral("tmrReminder"))->stop();
        // The start finishes after the window's first frame, out of the figures.
        while (!program->startFinished)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        find = std::make_unique<frmFindTask>(*program->app, program->windows->Font, clock,
                                             program->window.get());
        find->LoadWindow();
        find->show();
        text = find->findChild<QLineEdit*>(QStringLiteral("txtFind"));
        results = find->findChild<QTreeView*>(QStringLiteral("lvResults"));
        text->setText(search);
        QCoreApplication::processEvents();
    }
    void search() {
        QTest::keyClick(text, Qt::Key_Return);
        QCoreApplication::processEvents(); // the results lay themselves out and paint
    }
    void clickHeader(int column) {
        QHeaderView* header = results->header();
        const QPoint at(header->sectionViewportPosition(column) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
};

// A word of every generated task's text.
const QString EveryTask = QStringLiteral("quarterly");

void BM_FindAll(benchmark::State& state) {
    FindFixture f(int(state.range(0)), EveryTask);
    for (auto _ : state)
        f.search();
    if (f.results->model()->rowCount() != state.range(0))
        state.SkipWithError("not every task was found");
}
BENCHMARK(BM_FindAll)->Arg(100000)->Unit(benchmark::kMillisecond);

// A search as one is usually made: a hundred tasks found, one a list.
void BM_FindHundred(benchmark::State& state) {
    FindFixture f(int(state.range(0)), QStringLiteral("number 424:"));
    for (auto _ : state)
        f.search();
    if (f.results->model()->rowCount() != 100)
        state.SkipWithError("not a hundred tasks found");
}
BENCHMARK(BM_FindHundred)->Arg(100000)->Unit(benchmark::kMillisecond);

// Every click sorts the other way round.
void BM_SortFound(benchmark::State& state) {
    FindFixture f(int(state.range(0)), EveryTask);
    f.search();
    for (auto _ : state)
        f.clickHeader(0);
}
BENCHMARK(BM_SortFound)->Arg(100000)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
