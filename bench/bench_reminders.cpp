// The once-a-second reminder scan over 100,000 tasks in 100 lists when nothing is due (the common case),
// and the look-up of a reminder window's task by its identity.
#include "reminders/ReminderScan.h"
#include <benchmark/benchmark.h>

namespace {

const QDateTime Now(QDate(2024, 3, 15), QTime(12, 0, 0));

// Lists of realistic tasks (texts and notes included, so that the records have their real size) with
// a mix of reminders of which none is due at `Now`: one-time reminders later today or in the future,
// daily ones already shown today or not yet reached, and tasks without a reminder.
struct BenchDb {
    Paths paths;
    SettingsFile settings{QString()};
    Database db{paths, settings};

    BenchDb(int lists, int tasks) {
        db.HighestListNumber = lists;
        EnsureListSlots(db);
        for (int n = 1; n <= lists; ++n) {
            db.Tree.append(ListKey(n), QStringLiteral("List %1").arg(n), 0);
            TaskList& list = db.list(n);
            const int count = tasks / lists + (n <= tasks % lists ? 1 : 0);
            list.reserve(size_t(count));
            for (int i = 0; i < count; ++i) {
                Task t;
                t.Text = QStringLiteral("Task number %1: call about the quarterly figures").arg(i);
                t.Priority = 1 + i % 5;
                t.TaskType = QStringLiteral("Work");
                if (i % 3 == 0)
                    t.Notes = QStringLiteral("First line of notes\r\nSecond line with more detail");
                switch (i % 5) {
                case 0: // later today
                    t.ReminderType = ReminderKind::Once;
                    t.ReminderYear = 2024, t.ReminderMonth = 3, t.ReminderDay = 15;
                    t.ReminderHour = 12, t.ReminderMinute = 0, t.ReminderSecond = 1;
                    break;
                case 1: // a later month
                    t.ReminderType = ReminderKind::Once;
                    t.ReminderYear = 2024, t.ReminderMonth = 4, t.ReminderDay = 2;
                    t.ReminderHour = 9;
                    break;
                case 2: // daily, already shown today
                    t.ReminderType = ReminderKind::Daily;
                    t.ReminderHour = 9;
                    t.LastReminderDay = 15;
                    break;
                case 3: // daily, time not reached yet
                    t.ReminderType = ReminderKind::Daily;
                    t.ReminderHour = 18;
                    t.LastReminderDay = 14;
                    break;
                default:
                    break;
                }
                db.assignUid(t);
                list.push_back(std::move(t));
            }
        }
    }
};

void BM_CheckRemindersNothingDue(benchmark::State& state) {
    BenchDb b(100, int(state.range(0)));
    for (auto _ : state) {
        std::vector<DueReminder> due = CheckReminders(b.db, Now);
        if (!due.empty())
            state.SkipWithError("something fell due");
        benchmark::DoNotOptimize(due);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CheckRemindersNothingDue)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The tick as the main window runs it: the scan, and nothing more when nothing is due.
void BM_TakeDueRemindersNothingDue(benchmark::State& state) {
    BenchDb b(100, 100000);
    for (auto _ : state) {
        ReminderFiring f = TakeDueReminders(b.db, Now);
        benchmark::DoNotOptimize(f);
    }
}
BENCHMARK(BM_TakeDueRemindersNothingDue)->Unit(benchmark::kMicrosecond);

// The worst case of a reminder window finding its task: the very last one.
void BM_FindTaskByUidLast(benchmark::State& state) {
    BenchDb b(100, 100000);
    const quint64 last = b.db.list(100).back().Uid;
    for (auto _ : state) {
        auto where = FindTaskByUid(b.db, last);
        benchmark::DoNotOptimize(where);
    }
}
BENCHMARK(BM_FindTaskByUidLast)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
