// The task view's refill (rows built and sorted) for a 5,000-task list, and the counts over 100,000
// tasks in 100 lists.
#include "model/TaskCounts.h"
#include "model/TaskRows.h"
#include <benchmark/benchmark.h>

namespace {

// Due dates are spread from 60 days before this day to 59 after, and daily reminders are marked as
// last shown on the 14th or the 15th, so both straddle it.
const QDate Today(2024, 3, 15);

// A small deterministic generator, so that every run measures the same data.
struct Lcg {
    quint32 state = 12345;
    quint32 next() {
        // Multiply-and-add modulo 2^32, from the wraparound of unsigned arithmetic.
        state = state * 1664525u + 1013904223u;
        // The low 8 bits are dropped, leaving 24 bits.
        return state >> 8;
    }
    // Gives 0 to n-1; n must be positive.
    int below(int n) { return int(next() % quint32(n)); }
};

// Capitalised and lower-case words and one accented word are mixed, so a sort by text meets all of
// them; sixteen entries, matching below(16).
const char* const Words[] = {"buy",     "Call", "write", "Review", "milk",   "report", "garden",  "Fix",
                             "bicycle", "tax",  "Email", "plan",   "doctor", "école",  "meeting", "zebra"};

TaskList makeTasks(int count, Lcg& rng) {
    TaskList tasks;
    tasks.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        Task t;
        QString text;
        // Each text has 2 to 5 words.
        for (int w = 0, n = 2 + rng.below(4); w < n; ++w) {
            if (w)
                text += QLatin1Char(' ');
            text += QString::fromUtf8(Words[rng.below(16)]);
        }
        t.Text = text;
        t.Priority = 1 + rng.below(5);
        t.TaskType = QString::fromUtf8(Words[rng.below(16)]);
        t.Done = rng.below(3) == 0;
        // Case 0 gives no date, case 1 a daily reminder, and cases 2 and 3 a due date, so about
        // half the tasks have a due date.
        switch (rng.below(4)) {
        case 0:
            break; // no date
        case 1:
            t.ReminderType = ReminderKind::Daily;
            t.LastReminderDay = qint16(14 + rng.below(2));
            break;
        default: {
            // below(120) - 60 runs from -60 to 59 days.
            const QDate d = Today.addDays(rng.below(120) - 60);
            t.HasDueDate = true;
            t.DueYear = qint16(d.year());
            t.DueMonth = qint16(d.month());
            t.DueDay = qint16(d.day());
        }
        }
        tasks.push_back(std::move(t));
    }
    return tasks;
}

LangStrings benchLang() {
    LangStrings lang;
    for (int n = 1; n <= LangStrings::Count; ++n)
        lang.set(n, QStringLiteral("Text %1").arg(n));
    return lang;
}

// The benchmarks pass 1 for the text sort and 4 for the due-date sort.
RowOptions benchOptions(int column) {
    RowOptions o;
    o.SortColumn = column;
    o.SortAscending = true;
    o.UnfinishedFirst = true;
    o.Today = Today;
    o.Locale = QLocale(QStringLiteral("en_US"));
    o.Colors.ColorPrioritiesOn = true;
    o.Colors.ColorExpiredOn = true;
    o.Colors.ColorTodayOn = true;
    // Five colours, one for each priority from 1 to 5.
    o.Colors.Colors.PriorityColor = {Qt::green, Qt::darkGreen, Qt::yellow, Qt::magenta, Qt::red};
    o.Colors.Colors.ExpiredColor = Qt::red;
    o.Colors.Colors.TodayColor = Qt::blue;
    return o;
}

void refill(benchmark::State& state, int column) {
    // A new generator starts at the same state on each call, so every refill benchmark sorts the
    // same 5,000 tasks.
    Lcg rng;
    const TaskList tasks = makeTasks(5000, rng);
    const LangStrings lang = benchLang();
    const RowOptions options = benchOptions(column);
    for (auto _ : state) {
        std::vector<TaskRow> rows = BuildSortedRows(tasks, options, lang);
        benchmark::DoNotOptimize(rows.data());
    }
}

void BM_Refill5000_TextSort(benchmark::State& state) {
    refill(state, 1);
}
void BM_Refill5000_DueDateSort(benchmark::State& state) {
    refill(state, 4);
}

void BM_BuildRows5000_NoSort(benchmark::State& state) {
    Lcg rng;
    const TaskList tasks = makeTasks(5000, rng);
    const LangStrings lang = benchLang();
    // Same options as the due-date refill, through BuildRows instead of BuildSortedRows, so the
    // two figures can be compared.
    const RowOptions options = benchOptions(4);
    for (auto _ : state) {
        std::vector<TaskRow> rows = BuildRows(tasks, options, lang);
        benchmark::DoNotOptimize(rows.data());
    }
}

void BM_CountTasks100000(benchmark::State& state) {
    Paths paths;
    SettingsFile settings{QString()};
    Database db(paths, settings);
    Lcg rng;
    // 101 slots, so lists 1 to 100 index directly; slot 0 stays empty. 100 lists of 1,000 tasks
    // make 100,000.
    db.Lists.resize(101);
    for (int n = 1; n <= 100; ++n) {
        db.Lists[size_t(n)] = makeTasks(1000, rng);
        db.Tree.append(ListKey(n), QStringLiteral("List %1").arg(n), 0);
    }
    // Set to match the hundred lists filled above.
    db.HighestListNumber = 100;
    for (auto _ : state) {
        TaskCounts c = CountTasks(db, Today);
        benchmark::DoNotOptimize(c);
    }
}

} // namespace

BENCHMARK(BM_Refill5000_TextSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Refill5000_DueDateSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildRows5000_NoSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountTasks100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
