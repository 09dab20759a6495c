// The HTML export of a 10,000-task list: the page made from the view's rows and written to a file.
#include "Generator.h"
#include "export/modExport.h"
#include "model/TaskRows.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
void BM_ExportHtml(benchmark::State& state) {
    // A fixed seed, so the same 10,000 tasks are exported on every run.
    QRandomGenerator rng(42);
    TaskList tasks;
    for (int i = 0; i < int(state.range(0)); ++i)
        tasks.push_back(MakeTask(rng, i));
    LangStrings lang;
    // Each string from 1 to Count gets its own text.
    for (int n = 1; n <= LangStrings::Count; ++n)
        lang.set(n, QStringLiteral("Text %1").arg(n));
    RowOptions options;
    options.Today = QDate(2026, 6, 1);
    // The rows are built and sorted once, outside the timed loop, so only the page and the file
    // write are measured.
    const std::vector<TaskRow> rows = BuildSortedRows(tasks, options, lang);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("export.html"));
    // A fixed moment, so the page does not change from run to run.
    const QDateTime now(QDate(2026, 6, 1), QTime(12, 0));
    for (auto _ : state) {
        const ExportPage page = MakeExportPage(QStringLiteral("List 1"), rows, tasks, lang, now, QLocale());
        // A true result is taken as failure.
        if (WriteExportFile(ExportFormat::Html, path, page))
            state.SkipWithError("the export failed");
    }
}
BENCHMARK(BM_ExportHtml)->Arg(10000)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
