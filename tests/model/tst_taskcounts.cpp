#include "TestRegistry.h"
#include "localisation/LangIds.h"
#include "model/TaskCounts.h"
#include <QTest>

namespace {

const QDate Today(2024, 3, 15);

Task task(bool done, int dueYear = 0, int dueMonth = 0, int dueDay = 0) {
    Task t;
    t.Done = done;
    t.HasDueDate = dueYear != 0;
    t.DueYear = qint16(dueYear);
    t.DueMonth = qint16(dueMonth);
    t.DueDay = qint16(dueDay);
    return t;
}

Task daily(int lastReminderDay, bool done = false) {
    Task t = task(done);
    t.ReminderType = ReminderKind::Daily;
    t.LastReminderDay = qint16(lastReminderDay);
    return t;
}

// A database with lists 1..n in the tree and nothing on disk.
struct Fixture {
    Paths paths;
    SettingsFile settings{QString()};
    Database db{paths, settings};

    explicit Fixture(int lists) {
        db.Lists.resize(size_t(lists) + 1);
        db.HighestListNumber = lists;
        for (int n = 1; n <= lists; ++n)
            db.Tree.append(ListKey(n), QStringLiteral("List %1").arg(n), 0);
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
    Fixture f(1);
    f.db.list(1) = {task(true, 2024, 3, 15), task(false, 2024, 3, 15), task(false)};
    QCOMPARE(CountTasks(f.db, Today), (TaskCounts{1, 2, 1}));

    // Due yesterday or tomorrow is not today.
    f.db.list(1).push_back(task(false, 2024, 3, 14));
    f.db.list(1).push_back(task(false, 2024, 3, 16));
    QCOMPARE(CountTasks(f.db, Today), (TaskCounts{1, 4, 1}));
}

void TestTaskCounts::dailyReminderCountsUntilItFired() {
    Fixture f(1);
    f.db.list(1) = {daily(14), daily(0), daily(15), daily(14, true)};
    // Fired today: not due today any more. Done: not counted at all among the undone.
    QCOMPARE(CountTasks(f.db, Today), (TaskCounts{2, 3, 1}));
}

void TestTaskCounts::walksOnlyListsOfTheTree() {
    Fixture f(3);
    f.db.list(1) = {task(false, 2024, 3, 15)};
    f.db.list(3) = {task(true), task(false)};
    // A slot whose list has left the tree does not count.
    f.db.Lists.push_back({task(false, 2024, 3, 15), task(true)});
    QCOMPARE(CountTasks(f.db, Today), (TaskCounts{1, 2, 1}));

    Fixture empty(0);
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
    Fixture f(3);
    f.db.list(1) = {task(false), task(true)};
    f.db.list(2) = {task(false, 2024, 3, 15)};
    CountsByList counted;
    QCOMPARE(counted.recountAll(f.db, Today), (TaskCounts{1, 2, 1}));
    // A change to list 2 alone: list 1 is not walked again, the totals still add up.
    f.db.list(2).push_back(daily(14));
    f.db.list(2)[0].Done = true;
    QCOMPARE(counted.recountList(f.db, 2, Today), CountTasks(f.db, Today));
    // A list changed behind its back stays as counted until a recount of everything...
    f.db.list(1).push_back(task(false));
    QCOMPARE(counted.recountList(f.db, 2, Today), (TaskCounts{1, 2, 2}));
    // ...or a new day, which recounts everything.
    const QDate tomorrow = Today.addDays(1);
    QCOMPARE(counted.recountList(f.db, 2, tomorrow), CountTasks(f.db, tomorrow));
    // A list added since: everything is counted again.
    f.db.Lists.resize(5);
    f.db.Tree.append(ListKey(4), QStringLiteral("List 4"), 0);
    f.db.list(4) = {task(false)};
    QCOMPARE(counted.recountList(f.db, 4, tomorrow), CountTasks(f.db, tomorrow));
}

DZ_TEST(TestTaskCounts)
#include "tst_taskcounts.moc"
