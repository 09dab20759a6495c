#include "Builders.h"
#include "TestRegistry.h"
#include "localisation/LangIds.h"
#include "model/TaskCounts.h"
#include <QTest>

namespace {

const QDate Today(2024, 3, 15);

// Lists 1..n in the tree, empty.
struct Lists : MemoryDatabase {
    explicit Lists(int n) : MemoryDatabase(n) {
        for (int list = 1; list <= n; ++list)
            addList(list, QStringLiteral("List %1").arg(list));
    }
};

} // namespace

class TestTaskCounts : public QObject {
    Q_OBJECT
private slots:
    void threeTasksOneDoneOneDueToday();
    void dailyReminderCountsUntilItFired();
    void walksOnlyListsOfTheTree();
    void captionsAreLowerCase();
    void oneListRecountedAlone();
};

void TestTaskCounts::threeTasksOneDoneOneDueToday() {
    Lists f(1);
    f.db.list(1) = {Due(PlainTask({}, true), QDate(2024, 3, 15)),
                    Due(PlainTask({}, false), QDate(2024, 3, 15)), PlainTask({}, false)};
    QCOMPARE(CountTasks(f.db, Today), (TaskCounts{1, 2, 1}));

    // Due yesterday or tomorrow is not today.
    f.db.list(1).push_back(Due(PlainTask({}, false), QDate(2024, 3, 14)));
    f.db.list(1).push_back(Due(PlainTask({}, false), QDate(2024, 3, 16)));
    QCOMPARE(CountTasks(f.db, Today), (TaskCounts{1, 4, 1}));
}

void TestTaskCounts::dailyReminderCountsUntilItFired() {
    Lists f(1);
    f.db.list(1) = {DailyTask({}, 0, 0, 0, 14), DailyTask({}, 0, 0, 0, 0), DailyTask({}, 0, 0, 0, 15),
                    DailyTask({}, 0, 0, 0, 14, true)};
    // Fired today: not due today any more. Done: not counted at all among the undone.
    QCOMPARE(CountTasks(f.db, Today), (TaskCounts{2, 3, 1}));
}

void TestTaskCounts::walksOnlyListsOfTheTree() {
    Lists f(3);
    f.db.list(1) = {Due(PlainTask({}, false), QDate(2024, 3, 15))};
    f.db.list(3) = {PlainTask({}, true), PlainTask({}, false)};
    // A slot whose list has left the tree does not count.
    f.db.Lists.push_back({Due(PlainTask({}, false), QDate(2024, 3, 15)), PlainTask({}, true)});
    QCOMPARE(CountTasks(f.db, Today), (TaskCounts{1, 2, 1}));

    Lists empty(0);
    QCOMPARE(CountTasks(empty.db, Today), (TaskCounts{0, 0, 0}));
}

void TestTaskCounts::captionsAreLowerCase() {
    LangStrings lang;
    lang.set(Str::TasksDueToday, QStringLiteral("Tasks To Do TODAY"));
    lang.set(Str::TasksToDo, QStringLiteral("Tasks To Do"));
    lang.set(Str::TasksDone, QStringLiteral("Finished Tasks"));
    const CountCaptions c = CountCaptionTexts(TaskCounts{1, 22, 0}, lang);
    QCOMPARE(c.Today, QStringLiteral("1 tasks to do today"));
    QCOMPARE(c.Total, QStringLiteral("22 tasks to do"));
    QCOMPARE(c.Done, QStringLiteral("0 finished tasks"));
    // Lower case by the Unicode rules, not only A to Z.
    lang.set(Str::TasksDone, QStringLiteral("ÉRLEDIGT"));
    QCOMPARE(CountCaptionTexts(TaskCounts{}, lang).Done, QStringLiteral("0 érledigt"));
}

void TestTaskCounts::oneListRecountedAlone() {
    Lists f(3);
    f.db.list(1) = {PlainTask({}, false), PlainTask({}, true)};
    f.db.list(2) = {Due(PlainTask({}, false), QDate(2024, 3, 15))};
    CountsByList counted;
    QCOMPARE(counted.recountAll(f.db, Today), (TaskCounts{1, 2, 1}));
    // A change to list 2 alone: list 1 is not walked again, the totals still add up.
    f.db.list(2).push_back(DailyTask({}, 0, 0, 0, 14));
    f.db.list(2)[0].Done = true;
    QCOMPARE(counted.recountList(f.db, 2, Today), CountTasks(f.db, Today));
    // A list changed behind its back stays as counted until a recount of everything...
    f.db.list(1).push_back(PlainTask({}, false));
    QCOMPARE(counted.recountList(f.db, 2, Today), (TaskCounts{1, 2, 2}));
    // ...or a new day, which recounts everything.
    const QDate tomorrow = Today.addDays(1);
    QCOMPARE(counted.recountList(f.db, 2, tomorrow), CountTasks(f.db, tomorrow));
    // A list added since: everything is counted again.
    f.db.Lists.resize(5);
    f.db.Tree.append(ListKey(4), QStringLiteral("List 4"), 0);
    f.db.list(4) = {PlainTask({}, false)};
    QCOMPARE(counted.recountList(f.db, 4, tomorrow), CountTasks(f.db, tomorrow));
}

DZ_TEST(TestTaskCounts)
#include "tst_taskcounts.moc"
