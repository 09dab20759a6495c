/*
 * Checks the task search against a small in-memory database. Fixture builds lists 1 and 3 through
 * addList and fills slot 2 directly, and each test runs FindTasks or TaskMatches with a
 * FindCriteria and the fixed date Today. Found turns the results into "list.task" strings, so each
 * row's expectation fits on one space-separated line. The rules rows cover text, done state and
 * date conditions, alone and together, and the case rows cover case folding beyond ASCII. The last
 * test ties the preset searches to CountTasks on the same data.
 */
#include "Builders.h"
#include "TestRegistry.h"
#include "model/TaskCounts.h"
#include "model/TaskSearch.h"
#include <QTest>

namespace {

// Every date test and reminder is judged against this day, so results do not depend on the clock;
// the fixture's LastReminderDay of 10 matches its day of the month.
const QDate Today(2024, 3, 10);

// Without a valid date the task stays undated, which the "no date to judge" task and the undated
// rows rely on.
Task task(const char* text, bool done, QDate due = {}) {
    const Task t = PlainTask(QString::fromUtf8(text), done);
    return due.isValid() ? Due(t, due) : t;
}

// LastReminderDay is stored narrowed to qint16; the fixture passes only 0 and 10.
Task withReminder(Task t, ReminderKind kind, int lastReminderDay) {
    t.ReminderType = kind;
    t.LastReminderDay = qint16(lastReminderDay);
    return t;
}

// Lists 1 and 3 in the tree; slot 2 holds tasks but no list of the tree uses it.
struct Fixture : MemoryDatabase {
    // Tasks are numbered from 1 in the order given. "Home" yields 1.1 Buy milk through 1.6 Gym,
    // and "Work" yields 3.1 Milk report and 3.2 Review. List 3 is added first, yet every expected
    // string lists 1.x before 3.x.
    Fixture() : MemoryDatabase(3) {
        addList(3, QStringLiteral("Work"),
                {task("Milk report", false, QDate(2024, 3, 9)),
                 withReminder(task("Review", true), ReminderKind::Once, 0)}); // no date to judge
        addList(1, QStringLiteral("Home"),
                {task("Buy milk", false, QDate(2024, 3, 10)), task("Call MOM", true, QDate(2024, 3, 11)),
                 task("Pay rent", false),
                 withReminder(task("daily walk", false), ReminderKind::Daily,
                              0), // not fired today: next is today
                 withReminder(task("Water plants", false), ReminderKind::Daily,
                              10), // fired today: next is tomorrow
                 // A due date wins over the daily reminder's date.
                 withReminder(task("Gym", false, QDate(2024, 3, 1)), ReminderKind::Daily, 0)});
        // Written straight into the slot without addList, so "Ghost milk" matches both "MILK" and
        // Today yet never appears in a result, which shows that only the tree's lists are
        // searched.
        db.list(2) = {task("Ghost milk", false, QDate(2024, 3, 10))};
    }
};

// Joins each hit into a string like "1.4", so a mismatch prints readable numbers.
QStringList Found(const std::vector<FoundTask>& found) {
    QStringList out;
    for (const FoundTask& f : found)
        out << QStringLiteral("%1.%2").arg(f.ListNumber).arg(f.TaskNumber);
    return out;
}

} // namespace

class TestTaskSearch : public QObject {
    Q_OBJECT
private slots:
    void rules_data();
    void rules();
    void textWithoutRegardToCase_data();
    void textWithoutRegardToCase();
    void noListsFindsNothing();
    void presetsFindWhatTheCountsCount();
};

// Condition 0, 1 and 2 are the on, after and before tests. For example, before Today finds Gym
// (1.6, due March 1, its due date beating its daily reminder) and Milk report (3.1, March 9). Pay
// rent and Review have no date and drop out of every date row.
void TestTaskSearch::rules_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("state"); // "", "undone" or "done"
    QTest::addColumn<int>("condition"); // -1: no date test
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("expected");

    const QString all = "1.1 1.2 1.3 1.4 1.5 1.6 3.1 3.2";
    QTest::newRow("nothing asked lists every task of the tree's lists") << ""
                                                                        << "" << -1 << QDate() << all;
    QTest::newRow("text without regard to case") << "MILK"
                                                 << "" << -1 << QDate() << "1.1 3.1";
    QTest::newRow("capitals in the task") << "mom"
                                          << "" << -1 << QDate() << "1.2";
    QTest::newRow("text nowhere") << "zebra"
                                  << "" << -1 << QDate() << "";
    QTest::newRow("only undone") << ""
                                 << "undone" << -1 << QDate() << "1.1 1.3 1.4 1.5 1.6 3.1";
    QTest::newRow("only done") << ""
                               << "done" << -1 << QDate() << "1.2 3.2";
    QTest::newRow("due on the date, daily not fired today") << ""
                                                            << "" << 0 << Today << "1.1 1.4";
    QTest::newRow("after the date") << ""
                                    << "" << 1 << Today << "1.2 1.5";
    QTest::newRow("before the date") << ""
                                     << "" << 2 << Today << "1.6 3.1";
    QTest::newRow("on tomorrow: fired daily reminder") << ""
                                                       << "" << 0 << Today.addDays(1) << "1.2 1.5";
    // Both this row and the next-year "before" row select exactly the six dated tasks, which is
    // everything except 1.3 and 3.2.
    QTest::newRow("after in another month") << ""
                                            << "" << 1 << QDate(2024, 2, 29) << "1.1 1.2 1.4 1.5 1.6 3.1";
    QTest::newRow("before in another year") << ""
                                            << "" << 2 << QDate(2025, 1, 1) << "1.1 1.2 1.4 1.5 1.6 3.1";
    // MILK narrows the tasks to 1.1 and 3.1; both are undone, and both are due before March 11.
    QTest::newRow("all three tests together") << "MILK"
                                              << "undone" << 2 << Today.addDays(1) << "1.1 3.1";
    // Review is done but has no date, so only Call MOM (due March 11) passes.
    QTest::newRow("done with a date") << ""
                                      << "done" << 1 << Today << "1.2";
}

void TestTaskSearch::textWithoutRegardToCase_data() {
    QTest::addColumn<QString>("task");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("found");
    QTest::newRow("ASCII in ASCII") << "Buy MILK today"
                                    << "milk t" << true;
    QTest::newRow("ASCII at the very end") << "Buy milk"
                                           << "MILK" << true;
    QTest::newRow("longer than the task") << "milk"
                                          << "milks" << false;
    QTest::newRow("close but not there") << "mil-k"
                                         << "milk" << false;
    // An ASCII text must still match inside a task that holds non-ASCII characters, and row 347
    // checks the reverse.
    QTest::newRow("ASCII in a task with accents") << "Caf\u00E9 MILK"
                                                  << "milk" << true;
    QTest::newRow("accents without regard to case") << "Caf\u00E9 au lait"
                                                    << "CAF\u00C9" << true;
    QTest::newRow("Kelvin sign folds to k") << "5 \u212A bath"
                                            << "k b" << true;
    QTest::newRow("long s folds to s") << "Me\u017Fs hall"
                                       << "MESS" << true;
    QTest::newRow("an ASCII task, a text that folds to ASCII") << "mess"
                                                               << "me\u017Fs" << true;
    // Folding is only by case: é does not match a plain e.
    QTest::newRow("not ASCII and not there") << "Caf\u00E9"
                                             << "cafe" << false;
}

void TestTaskSearch::textWithoutRegardToCase() {
    QFETCH(QString, task);
    QFETCH(QString, text);
    QFETCH(bool, found);
    FindCriteria c;
    c.Text = text;
    QCOMPARE(TaskMatches(PlainTask(task, false), c, Today), found);
    // The find window's search takes the same test.
    MemoryDatabase m(1);
    m.addList(1, QStringLiteral("List"), {PlainTask(task, false)});
    // size_t(found) is 1 or 0, since a one-task list yields at most one hit.
    QCOMPARE(FindTasks(m.db, c, Today).size(), size_t(found));
}

void TestTaskSearch::rules() {
    QFETCH(QString, text);
    QFETCH(QString, state);
    QFETCH(int, condition);
    QFETCH(QDate, date);
    QFETCH(QString, expected);
    Fixture f;
    FindCriteria c;
    c.Text = text;
    c.OnlyUndone = state == QLatin1String("undone");
    c.OnlyDone = state == QLatin1String("done");
    c.WithDueDate = condition >= 0;
    // With -1 the date test is off, and the clamp keeps the enum cast at 0 rather than a negative
    // value.
    c.Condition = DateCondition(std::max(condition, 0));
    c.Date = date;
    QCOMPARE(Found(FindTasks(f.db, c, Today)).join(' '), expected);
}

void TestTaskSearch::noListsFindsNothing() {
    Fixture f;
    // The lists still hold their tasks; with only the tree emptied, nothing may be found.
    f.db.Tree.clear();
    QVERIFY(FindTasks(f.db, FindCriteria{}, Today).empty());
}

void TestTaskSearch::presetsFindWhatTheCountsCount() {
    Fixture f;
    // As the task editor stores them: a task with a daily reminder has no due date of its own.
    f.db.list(1).pop_back();
    const TaskCounts counts = CountTasks(f.db, Today);
    // On Today, only Buy milk (due today) and daily walk (daily reminder not yet fired) qualify.
    QCOMPARE(Found(FindTasks(f.db, PresetCriteria(FindPreset::Today, Today), Today)).join(' '),
             QString("1.1 1.4"));
    QCOMPARE(int(FindTasks(f.db, PresetCriteria(FindPreset::Today, Today), Today).size()), counts.Today);
    QCOMPARE(int(FindTasks(f.db, PresetCriteria(FindPreset::Total, Today), Today).size()), counts.Total);
    QCOMPARE(int(FindTasks(f.db, PresetCriteria(FindPreset::Done, Today), Today).size()), counts.Done);
}

DZ_TEST(TestTaskSearch)
#include "tst_tasksearch.moc"
