/*
 * Tests that turn tasks into display rows, with Friday 15 March 2024 as the fixed today.
 * AddTaskRow builds one TaskRow from a Task, its 1-based number, the RowOptions and the language
 * strings. It fills the column texts, the colour role, colour and bold flag of the first and
 * due-date columns, the row key and the sort key. BuildSortedRows orders whole lists by those sort
 * keys, and SortedPlace finds where one changed row goes without a full sort. RestoreSelection
 * carries a selection from the old row order to the new one. The helpers below build tasks with
 * only the fields each case needs.
 */
#include "TestRegistry.h"
#include "localisation/LangIds.h"
#include "model/TaskRows.h"
#include "reminders/modReminder.h"
#include <QTest>

// QFETCH and the data columns need Task and RowColorRole registered as metatypes, or the
// data-driven tests below do not compile.
Q_DECLARE_METATYPE(Task)
Q_DECLARE_METATYPE(RowColorRole)

namespace {

// Friday 15 March 2024 throughout.
const QDate Today(2024, 3, 15);

// The numbers are cast to qint16 without a range check, so hand-edited values such as month 13 or
// day 30 of February pass through unchanged, as a file would give them.
Task dated(int y, int m, int d, bool done = false) {
    Task t;
    t.HasDueDate = true;
    t.DueYear = qint16(y);
    t.DueMonth = qint16(m);
    t.DueDay = qint16(d);
    t.Done = done;
    return t;
}
Task dated(const QDate& d, bool done = false) {
    return dated(d.year(), d.month(), d.day(), done);
}

// LastReminderDay holds only a day of the month. The nextReminderDate rows show that 15 means
// "fired today", whatever month it came from.
Task daily(int lastReminderDay) {
    Task t;
    t.ReminderType = ReminderKind::Daily;
    t.ReminderHour = 8; // long past at any time the tests pretend it is
    t.LastReminderDay = qint16(lastReminderDay);
    return t;
}

Task named(const QString& text, int priority = 3, bool done = false) {
    Task t;
    t.Text = text;
    t.Priority = priority;
    t.Done = done;
    return t;
}

// String ids 31 to 35 hold the five priority names from lowest to highest, so PriorityName(p)
// reads id 30 + p. The other four ids give the due-column text for no date and the count captions.
LangStrings testLang() {
    LangStrings lang;
    const char* prios[] = {"Lowest", "Low", "Medium", "High", "Highest"};
    for (int i = 0; i < 5; ++i)
        lang.set(31 + i, QString::fromLatin1(prios[i]));
    lang.set(Str::NoDueDate, QStringLiteral("None"));
    lang.set(Str::TasksDueToday, QStringLiteral("To Do Today"));
    lang.set(Str::TasksToDo, QStringLiteral("To Do"));
    lang.set(Str::TasksDone, QStringLiteral("Done"));
    return lang;
}

// PriorityColor is indexed by priority minus one: priority 4 gives (254, 117, 71) and priority 1
// gives (0, 251, 88), as firstColumn expects. Both the expired and the today colouring start on,
// and priority colouring is left to each test. The en_US locale makes due texts read as M/d/yyyy.
RowOptions testOptions() {
    RowOptions o;
    o.Today = Today;
    o.Locale = QLocale(QStringLiteral("en_US"));
    o.Colors.Colors.PriorityColor = {QColor(0, 251, 88), QColor(117, 202, 2), QColor(243, 196, 5),
                                     QColor(254, 117, 71), QColor(255, 0, 0)};
    o.Colors.Colors.ExpiredColor = QColor(255, 0, 0);
    o.Colors.Colors.TodayColor = QColor(0, 0, 255);
    o.Colors.ColorExpiredOn = true;
    o.Colors.ColorTodayOn = true;
    return o;
}

// Collects the task numbers in row order. Used where two orders are compared as vectors or where a
// task's position is looked up.
std::vector<int> taskOrder(const std::vector<TaskRow>& rows) {
    std::vector<int> order;
    for (const TaskRow& r : rows)
        order.push_back(r.TaskNumber);
    return order;
}

// Joins the task numbers with spaces, so a wrong order shows up readably in the QCOMPARE failure
// message.
QString orderText(const std::vector<TaskRow>& rows) {
    QStringList parts;
    for (const TaskRow& r : rows)
        parts << QString::number(r.TaskNumber);
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestTaskRows : public QObject {
    Q_OBJECT
private slots:
    void nextReminderDate_data();
    void nextReminderDate();
    void keysAndNames();
    void shortDateText_data();
    void shortDateText();
    void dueColumn_data();
    void dueColumn();
    void firstColumn_data();
    void firstColumn();
    void sortKey_data();
    void sortKey();
    void sortByPriorityUnfinishedFirst();
    void sortByDueDate();
    void sortByTextIgnoresCaseAndKeepsTies();
    void sameColumnTwiceReturnsToFirstOrder();
    void tickedRowGoesWhereTheSortPutsIt_data();
    void tickedRowGoesWhereTheSortPutsIt();
    void selectionModes();
    void invalidDueDateDoesNotBreakTheView();
};

// A daily reminder falls due today unless LastReminderDay equals today's day number, in which case
// it falls due tomorrow. Every other reminder kind gives a null date.
void TestTaskRows::nextReminderDate_data() {
    QTest::addColumn<Task>("task");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("expected");

    QTest::newRow("daily, never fell due") << daily(0) << Today << Today;
    QTest::newRow("daily, fell due yesterday, time passed") << daily(14) << Today << Today;
    QTest::newRow("daily, fell due today") << daily(15) << Today << Today.addDays(1);
    // Fired on 31 March, so the next day rolls over into the next month: 1 April.
    QTest::newRow("daily, fell due today, month end") << daily(31) << QDate(2024, 3, 31) << QDate(2024, 4, 1);
    // Only the day number is kept: the 15th of an earlier month reads as today.
    QTest::newRow("daily, same day number last month") << daily(15) << Today << Today.addDays(1);
    Task once = dated(Today);
    once.ReminderType = ReminderKind::Once;
    QTest::newRow("one-time reminder") << once << Today << QDate();
    QTest::newRow("no reminder") << Task() << Today << QDate();
    // Reminder type 3 has no meaning here, so even with a daily reminder's fields set the result
    // is a null date.
    Task odd = daily(0);
    odd.ReminderType = ReminderKind(3);
    QTest::newRow("unknown reminder type") << odd << Today << QDate();
}

void TestTaskRows::nextReminderDate() {
    QFETCH(Task, task);
    QFETCH(QDate, today);
    QFETCH(QDate, expected);
    QCOMPARE(NextReminderDate(task, today), expected);
}

// Priorities outside 1 to 5 have no name. Row keys are "k" followed by the task number. Reading a
// key back rounds halves to even (2.5 gives 2, 3.5 gives 4) and gives 0 for a missing number or
// one too large for an int.
void TestTaskRows::keysAndNames() {
    const LangStrings lang = testLang();
    QCOMPARE(PriorityName(1, lang), QStringLiteral("Lowest"));
    QCOMPARE(PriorityName(5, lang), QStringLiteral("Highest"));
    QCOMPARE(PriorityName(0, lang), QString());
    QCOMPARE(PriorityName(6, lang), QString());

    QCOMPARE(RowKey(12), QStringLiteral("k12"));
    QCOMPARE(TaskIndexFromRowKey(RowKey(12)), 12);
    QCOMPARE(TaskIndexFromRowKey(QStringLiteral("k2.5")), 2); // halves to even
    QCOMPARE(TaskIndexFromRowKey(QStringLiteral("k3.5")), 4);
    QCOMPARE(TaskIndexFromRowKey(QStringLiteral("k")), 0);
    QCOMPARE(TaskIndexFromRowKey(QString()), 0);
    QCOMPARE(TaskIndexFromRowKey(QStringLiteral("k99999999999")), 0); // does not fit
}

// The locale's short date format is used, with a two-digit year widened to four digits. A format
// that already shows four digits, like ja_JP, is left as it is.
void TestTaskRows::shortDateText_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("en_US two-digit year widened") << "en_US"
                                                  << "3/5/2024";
    QTest::newRow("de_DE two-digit year widened") << "de_DE"
                                                  << "05.03.2024";
    QTest::newRow("ja_JP already four digits") << "ja_JP"
                                               << "2024/03/05";
    QTest::newRow("ko_KR year first, widened") << "ko_KR"
                                               << "2024. 3. 5.";
}

void TestTaskRows::shortDateText() {
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    QCOMPARE(ShortDateText(QDate(2024, 3, 5), QLocale(locale)), expected);
}

// The rows set these rules for an undone dated task: bold when the date is up to seven days ahead
// or any day in the past, the Expired role for a past date when expired colouring is on, and the
// Today role for today when today colouring is on. A done task is Normal and plain. A task with no
// date shows the no-date text in Grey.
void TestTaskRows::dueColumn_data() {
    QTest::addColumn<Task>("task");
    QTest::addColumn<bool>("expiredOn");
    QTest::addColumn<bool>("todayOn");
    QTest::addColumn<QString>("text");
    QTest::addColumn<RowColorRole>("role");
    QTest::addColumn<bool>("bold");

    using R = RowColorRole;
    QTest::newRow("7 days ahead: bold, no colour")
        << dated(Today.addDays(7)) << true << true << "3/22/2024" << R::Normal << true;
    QTest::newRow("8 days ahead: plain")
        << dated(Today.addDays(8)) << true << true << "3/23/2024" << R::Normal << false;
    QTest::newRow("yesterday, expired on")
        << dated(Today.addDays(-1)) << true << true << "3/14/2024" << R::Expired << true;
    QTest::newRow("yesterday, expired off: still near")
        << dated(Today.addDays(-1)) << false << true << "3/14/2024" << R::Normal << true;
    QTest::newRow("years ago, expired on")
        << dated(2020, 12, 31) << true << false << "12/31/2020" << R::Expired << true;
    QTest::newRow("yesterday but done")
        << dated(Today.addDays(-1), true) << true << true << "3/14/2024" << R::Normal << false;
    QTest::newRow("today, today on") << dated(Today) << true << true << "3/15/2024" << R::Today << true;
    QTest::newRow("today, today off: not expired")
        << dated(Today) << true << false << "3/15/2024" << R::Normal << true;
    QTest::newRow("today but done") << dated(Today, true) << true << true << "3/15/2024" << R::Normal
                                    << false;
    QTest::newRow("no date") << Task() << true << true << "None" << R::Grey << false;
    QTest::newRow("no date, done") << named(QString(), 3, true) << true << true << "None" << R::Grey << false;

    // A daily reminder shows its next reminder date, never bold or coloured in these rows. That
    // date replaces the task's own due date.
    QTest::newRow("daily, not yet today") << daily(14) << true << true << "3/15/2024" << R::Normal << false;
    QTest::newRow("daily, fired today") << daily(15) << true << true << "3/16/2024" << R::Normal << false;
    Task dailyWithOldDate = dated(2020, 1, 1);
    dailyWithOldDate.ReminderType = ReminderKind::Daily;
    dailyWithOldDate.LastReminderDay = 15;
    QTest::newRow("daily wins over its due date")
        << dailyWithOldDate << true << true << "3/16/2024" << R::Normal << false;

    // Hand-edited files: no calendar date, shown and compared by its numbers.
    QTest::newRow("month 13") << dated(2024, 13, 5) << true << true << "13/5/2024" << R::Normal << false;
    // 2024-02-30 is compared by its numbers, so it counts as before 2024-03-15: past, hence
    // Expired and bold.
    QTest::newRow("30 February, past")
        << dated(2024, 2, 30) << true << true << "2/30/2024" << R::Expired << true;
    // All zeros sort before any real date, so the task counts as long past.
    QTest::newRow("all zero") << dated(0, 0, 0) << true << true << "0/0/0" << R::Expired << true;
}

// Texts[3] is the due-date column. A colour is expected only for the Expired and Today roles and
// comes from the options; every other role leaves the colour invalid.
void TestTaskRows::dueColumn() {
    QFETCH(Task, task);
    QFETCH(bool, expiredOn);
    QFETCH(bool, todayOn);
    RowOptions o = testOptions();
    o.Colors.ColorExpiredOn = expiredOn;
    o.Colors.ColorTodayOn = todayOn;

    const TaskRow row = AddTaskRow(task, 1, o, testLang());
    QTEST(row.Texts[3], "text");
    QTEST(row.DueDate.Role, "role");
    QTEST(row.DueDate.Bold, "bold");
    const QColor expectedColor = row.DueDate.Role == RowColorRole::Expired ? QColor(255, 0, 0)
                                 : row.DueDate.Role == RowColorRole::Today ? QColor(0, 0, 255)
                                                                           : QColor();
    QCOMPARE(row.DueDate.Color, expectedColor);
}

// The first column is Grey and plain for done tasks and bold for undone ones. An undone task takes
// the Priority role and PriorityColor[p - 1] only when priority colouring is on and p is 1 to 5;
// otherwise it is Normal with no colour.
void TestTaskRows::firstColumn_data() {
    QTest::addColumn<Task>("task");
    QTest::addColumn<bool>("prioritiesOn");
    QTest::addColumn<RowColorRole>("role");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("bold");

    using R = RowColorRole;
    QTest::newRow("done: grey, plain") << named("a", 4, true) << true << R::Grey << QColor() << false;
    QTest::newRow("undone, priorities on")
        << named("a", 4) << true << R::Priority << QColor(254, 117, 71) << true;
    QTest::newRow("undone, lowest") << named("a", 1) << true << R::Priority << QColor(0, 251, 88) << true;
    QTest::newRow("undone, priorities off") << named("a", 4) << false << R::Normal << QColor() << true;
    QTest::newRow("undone, priority out of range") << named("a", 9) << true << R::Normal << QColor() << true;
}

void TestTaskRows::firstColumn() {
    QFETCH(Task, task);
    QFETCH(bool, prioritiesOn);
    RowOptions o = testOptions();
    o.Colors.ColorPrioritiesOn = prioritiesOn;

    // Task number 7 gives the row key "k7". The check box mirrors Done.
    const TaskRow row = AddTaskRow(task, 7, o, testLang());
    QCOMPARE(row.Key, QStringLiteral("k7"));
    QCOMPARE(row.TaskNumber, 7);
    QCOMPARE(row.Checked, task.Done);
    QTEST(row.FirstColumn.Role, "role");
    QTEST(row.FirstColumn.Color, "color");
    QTEST(row.FirstColumn.Bold, "bold");
}

// Columns 1 to 4 are text, priority, type and due date; any other column gives an empty key.
void TestTaskRows::sortKey_data() {
    QTest::addColumn<Task>("task");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<bool>("unfinishedFirst");
    QTest::addColumn<QString>("key");

    Task t = named(QStringLiteral("Buy Milk"), 2);
    t.TaskType = QStringLiteral("Errand");
    QTest::newRow("text") << t << 1 << true << false << "Buy Milk";
    QTest::newRow("type") << t << 3 << true << false << "Errand";
    for (int p = 0; p <= 6; ++p) {
        // Priority p maps to the letter 'a' + 5 - p, so priority 5 gives "a" and priority 1 gives
        // "e". An ascending sort therefore puts the highest priority first, and priorities 0 and 6
        // give an empty key.
        const QString key = p >= 1 && p <= 5 ? QString(QChar('a' + 5 - p)) : QString();
        QTest::addRow("priority %d", p) << named(QString(), p) << 2 << true << false << key;
    }
    // The due key is yyyymmdd built from the raw numbers, so month 13 gives "20241305" rather than
    // a date moved into the next year.
    QTest::newRow("due date") << dated(2024, 3, 5) << 4 << true << false << "20240305";
    QTest::newRow("due date not normalised") << dated(2024, 13, 5) << 4 << true << false << "20241305";
    QTest::newRow("daily: next reminder") << daily(15) << 4 << true << false << "20240316";
    Task once;
    once.ReminderType = ReminderKind::Once;
    once.ReminderYear = 2024;
    once.ReminderMonth = 3;
    once.ReminderDay = 1;
    // Only a due date or a daily reminder gives a date key. A one-time reminder without a due date
    // gets "z", like no date, which sorts after any digit key.
    QTest::newRow("one-time reminder, no due date") << once << 4 << true << false << "z";
    QTest::newRow("no due date") << Task() << 4 << true << false << "z";
    QTest::newRow("unknown column") << t << 5 << true << false << "";
    QTest::newRow("unknown column, undone first") << t << 0 << true << true << "0";

    // With undone-first on, the key starts with "0" for undone and "1" for done when ascending,
    // and the other way round when descending. A descending sort reverses the keys, so the flipped
    // prefix still puts undone tasks first.
    QTest::newRow("undone, ascending") << t << 1 << true << true << "0Buy Milk";
    QTest::newRow("undone, descending") << t << 1 << false << true << "1Buy Milk";
    t.Done = true;
    QTest::newRow("done, ascending") << t << 1 << true << true << "1Buy Milk";
    QTest::newRow("done, descending") << t << 1 << false << true << "0Buy Milk";
    QTest::newRow("done, undone-first off") << t << 1 << false << false << "Buy Milk";
}

void TestTaskRows::sortKey() {
    QFETCH(Task, task);
    RowOptions o = testOptions();
    QFETCH(int, column);
    QFETCH(bool, ascending);
    QFETCH(bool, unfinishedFirst);
    o.SortColumn = column;
    o.SortAscending = ascending;
    o.UnfinishedFirst = unfinishedFirst;
    QTEST(AddTaskRow(task, 1, o, testLang()).SortKey, "key");
}

// Worked ascending case: the undone tasks 1, 3, 5, 7 and 10 have priorities 3, 5, 4, 1 and 2,
// which sorts them as 3 5 1 10 7. The done tasks 2, 4, 6, 8 and 9 follow as 9 6 8 4 2.
void TestTaskRows::sortByPriorityUnfinishedFirst() {
    // Priorities and done marks scrambled: task n has priority prios[n-1].
    const int prios[] = {3, 1, 5, 2, 4, 4, 1, 3, 5, 2};
    const bool done[] = {false, true, false, true, false, true, false, true, true, false};
    TaskList tasks;
    for (int i = 0; i < 10; ++i)
        tasks.push_back(named(QStringLiteral("t%1").arg(i + 1), prios[i], done[i]));
    RowOptions o = testOptions();
    // Column 2 sorts by priority.
    o.SortColumn = 2;
    o.UnfinishedFirst = true;

    // Undone 5, 4, 3, 2, 1 then done 5 .. 1.
    o.SortAscending = true;
    QCOMPARE(orderText(BuildSortedRows(tasks, o, testLang())), QStringLiteral("3 5 1 10 7 9 6 8 4 2"));
    // Undone 1 .. 5 then done 1 .. 5.
    o.SortAscending = false;
    QCOMPARE(orderText(BuildSortedRows(tasks, o, testLang())), QStringLiteral("7 10 1 5 3 2 4 8 6 9"));
}

// Keys here: 8 is 20231231, 5 is 20240310, 3 is 20240315, 6 and 7 are 20240316, and 1 is 20240320.
// Tasks 2 and 4 both get "z". The descending order 2 4 1 6 7 3 5 8 shows that tied keys keep their
// list order in both directions.
void TestTaskRows::sortByDueDate() {
    TaskList tasks;
    tasks.push_back(dated(2024, 3, 20)); // 1
    tasks.push_back(Task());             // 2: no date
    tasks.push_back(daily(14));          // 3: reminds today
    Task once;                           // 4: one-time reminder without a due date
    once.ReminderType = ReminderKind::Once;
    once.ReminderYear = 2024;
    once.ReminderMonth = 3;
    once.ReminderDay = 1;
    tasks.push_back(once);
    tasks.push_back(dated(2024, 3, 10));  // 5
    tasks.push_back(daily(15));           // 6: reminded today, next tomorrow
    tasks.push_back(dated(2024, 3, 16));  // 7: same day as 6
    tasks.push_back(dated(2023, 12, 31)); // 8
    RowOptions o = testOptions();
    o.SortColumn = 4;
    o.SortAscending = true;
    QCOMPARE(orderText(BuildSortedRows(tasks, o, testLang())), QStringLiteral("8 5 3 6 7 1 2 4"));
    o.SortAscending = false;
    QCOMPARE(orderText(BuildSortedRows(tasks, o, testLang())), QStringLiteral("2 4 1 6 7 3 5 8"));

    // Undone first: a done task with the earliest date goes behind every undone one.
    tasks[7].Done = true;
    o.SortAscending = true;
    o.UnfinishedFirst = true;
    QCOMPARE(orderText(BuildSortedRows(tasks, o, testLang())), QStringLiteral("5 3 6 7 1 2 4 8"));
}

// Comparison ignores case, and "éclair" falls between "Date" and "fig", so an accented letter
// sorts with its base letter rather than after z. The four apples tie and keep their list order: 2
// 4 7 9.
void TestTaskRows::sortByTextIgnoresCaseAndKeepsTies() {
    TaskList tasks;
    for (const char* text : {"banana", "apple", "fig", "Apple", "Cherry", "éclair", "APPLE", "Date", "apple"})
        tasks.push_back(named(QString::fromUtf8(text)));
    RowOptions o = testOptions();
    o.SortColumn = 1;
    o.SortAscending = true;
    QCOMPARE(orderText(BuildSortedRows(tasks, o, testLang())), QStringLiteral("2 4 7 9 1 5 8 6 3"));
    // Descending reverses the keys but not the ties.
    o.SortAscending = false;
    QCOMPARE(orderText(BuildSortedRows(tasks, o, testLang())), QStringLiteral("3 6 8 5 1 2 4 7 9"));

    // The type column compares the same way.
    for (Task& t : tasks)
        t.TaskType = t.Text.toString().toUpper();
    o.SortColumn = 3;
    o.SortAscending = true;
    QCOMPARE(orderText(BuildSortedRows(tasks, o, testLang())), QStringLiteral("2 4 7 9 1 5 8 6 3"));
}

// Only "charlie", task 3, is done, so it stays last in both directions. Descending reverses the
// undone keys, but the Alpha/alpha tie stays 2 5.
void TestTaskRows::sameColumnTwiceReturnsToFirstOrder() {
    TaskList tasks;
    for (const char* text : {"delta", "Alpha", "charlie", "bravo", "alpha"})
        tasks.push_back(named(QString::fromLatin1(text), 3, text[0] == 'c'));
    RowOptions o = testOptions();
    o.SortColumn = 1;
    o.UnfinishedFirst = true;
    o.SortAscending = true;
    const std::vector<TaskRow> first = BuildSortedRows(tasks, o, testLang());
    QCOMPARE(orderText(first), QStringLiteral("2 5 4 1 3"));
    // The selected indices 1 and 3 of the first order [2 5 4 1 3] hold tasks 5 and 1.
    std::vector<bool> selected = {false, true, false, true, false}; // tasks 5 and 1

    o.SortAscending = false;
    const std::vector<TaskRow> second = BuildSortedRows(tasks, o, testLang());
    QCOMPARE(orderText(second), QStringLiteral("1 4 2 5 3"));
    // ByTask finds tasks 1 and 5 in the new order [1 4 2 5 3] at indices 0 and 3.
    selected = RestoreSelection(first, selected, second, SelectionMode::ByTask);
    QCOMPARE(selected, (std::vector<bool>{true, false, false, true, false}));

    o.SortAscending = true;
    const std::vector<TaskRow> third = BuildSortedRows(tasks, o, testLang());
    QCOMPARE(taskOrder(third), taskOrder(first));
    selected = RestoreSelection(second, selected, third, SelectionMode::ByTask);
    QCOMPARE(selected, (std::vector<bool>{false, true, false, true, false}));
}

// Each of the four sort columns in both directions, with and without undone-first: sixteen rows.
void TestTaskRows::tickedRowGoesWhereTheSortPutsIt_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<bool>("unfinishedFirst");
    for (int column = 1; column <= 4; ++column)
        for (const bool ascending : {true, false})
            for (const bool unfinishedFirst : {true, false})
                QTest::addRow("column %d %s%s", column, ascending ? "ascending" : "descending",
                              unfinishedFirst ? ", undone first" : "")
                    << column << ascending << unfinishedFirst;
}

// SortedPlace must agree with a full sort for every column, direction and undone-first setting,
// including when keys tie.
void TestTaskRows::tickedRowGoesWhereTheSortPutsIt() {
    QFETCH(int, column);
    QFETCH(bool, ascending);
    QFETCH(bool, unfinishedFirst);
    RowOptions o = testOptions();
    o.SortColumn = column;
    o.SortAscending = ascending;
    o.UnfinishedFirst = unfinishedFirst;
    // Ties on every key, mixed case, done and undone, dates and none.
    TaskList tasks;
    const char* texts[] = {"pear", "Apple", "apple", "fig", "Fig", "kiwi", "apple", "date"};
    for (int i = 0; i < 8; ++i) {
        // Tasks 1, 4 and 7 are dated, with days 10, 11 and 10, so two of them tie on date. Types
        // alternate, priorities cycle 1 to 3, and tasks 2 and 6 start done.
        Task t = i % 3 == 0 ? dated(2024, 3, 10 + i % 2) : named(QString());
        t.Text = QString::fromLatin1(texts[i]);
        t.TaskType = i % 2 ? QStringLiteral("Work") : QStringLiteral("home");
        t.Priority = 1 + i % 3;
        t.Done = i % 4 == 1;
        tasks.push_back(t);
    }
    // Tick and untick each task in turn: the row taken out and put at SortedPlace must give the
    // order a full sort gives.
    for (size_t i = 0; i < tasks.size(); ++i) {
        // Round 0 ticks the task and round 1 unticks it, so each task is checked moving in both
        // directions and the list ends as it began.
        for (int round = 0; round < 2; ++round) {
            std::vector<TaskRow> rows = BuildSortedRows(tasks, o, testLang());
            tasks[i].Done = !tasks[i].Done;
            const TaskRow ticked = AddTaskRow(tasks[i], int(i + 1), o, testLang());
            const auto from =
                size_t(std::find_if(rows.begin(), rows.end(),
                                    [&](const TaskRow& r) { return r.TaskNumber == int(i + 1); }) -
                       rows.begin());
            // The rows still hold the old row at from. The result is taken as an index into the
            // list once that row is removed, which is why the erase comes before the insert.
            const size_t to = SortedPlace(rows, from, ticked, o);
            rows.erase(rows.begin() + qsizetype(from));
            rows.insert(rows.begin() + qsizetype(to), ticked);
            QCOMPARE(orderText(rows), orderText(BuildSortedRows(tasks, o, testLang())));
        }
    }
}

// FirstRow selects only the first row. ByTask selects the rows whose task numbers were selected
// before. ByPosition keeps the selected indices, cut or padded with false to the new row count.
void TestTaskRows::selectionModes() {
    auto rowsOf = [](std::initializer_list<int> numbers) {
        std::vector<TaskRow> rows;
        for (int n : numbers) {
            TaskRow r;
            r.Key = RowKey(n);
            r.TaskNumber = n;
            rows.push_back(r);
        }
        return rows;
    };
    // Tasks 3 and 4 are selected. In the new order [4 2 3 1], ByTask selects indices 0 and 2.
    const std::vector<TaskRow> before = rowsOf({3, 1, 2, 4});
    const std::vector<bool> sel = {true, false, false, true}; // tasks 3 and 4
    const std::vector<TaskRow> after = rowsOf({4, 2, 3, 1});

    QCOMPARE(RestoreSelection(before, sel, after, SelectionMode::FirstRow),
             (std::vector<bool>{true, false, false, false}));
    QCOMPARE(RestoreSelection(before, sel, after, SelectionMode::ByTask),
             (std::vector<bool>{true, false, true, false}));
    QCOMPARE(RestoreSelection(before, sel, after, SelectionMode::ByPosition),
             (std::vector<bool>{true, false, false, true}));

    // More rows than before: the new positions stay unselected; fewer: the tail is dropped.
    QCOMPARE(RestoreSelection(before, sel, rowsOf({1, 2, 3, 4, 5}), SelectionMode::ByPosition),
             (std::vector<bool>{true, false, false, true, false}));
    QCOMPARE(RestoreSelection(before, sel, rowsOf({1, 2}), SelectionMode::ByPosition),
             (std::vector<bool>{true, false}));
    // A task that is gone is simply not selected.
    QCOMPARE(RestoreSelection(before, sel, rowsOf({1, 2, 3}), SelectionMode::ByTask),
             (std::vector<bool>{false, false, true}));

    // An empty list has no selection in any mode.
    for (SelectionMode mode : {SelectionMode::FirstRow, SelectionMode::ByTask, SelectionMode::ByPosition})
        QVERIFY(RestoreSelection(before, sel, {}, mode).empty());
    // Nothing shown before (another list, or the first fill).
    QCOMPARE(RestoreSelection({}, {}, after, SelectionMode::ByTask), std::vector<bool>(4, false));
}

// Dates that are not calendar dates, including a negative year and the qint16 maximum, must still
// sort and show. Task 5 has no date, so its "z" key puts it last.
void TestTaskRows::invalidDueDateDoesNotBreakTheView() {
    TaskList tasks;
    tasks.push_back(dated(2024, 3, 20));
    tasks.push_back(dated(2024, 13, 5));
    tasks.push_back(dated(-1, 99, 99));
    tasks.push_back(dated(32767, 32767, 32767));
    tasks.push_back(Task());
    tasks.push_back(dated(2024, 12, 31));
    RowOptions o = testOptions();
    o.SortColumn = 4;
    const std::vector<TaskRow> rows = BuildSortedRows(tasks, o, testLang());
    QCOMPARE(rows.size(), size_t(6));
    // Compared by their numbers: month 13 of 2024 after December 2024.
    const std::vector<int> order = taskOrder(rows);
    const auto pos = [&](int n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
    QVERIFY(pos(1) < pos(6));
    QVERIFY(pos(6) < pos(2));
    QCOMPARE(order.back(), 5);
    // An impossible date shows its raw numbers in the due column.
    QCOMPARE(rows[size_t(pos(4))].Texts[3], QStringLiteral("32767/32767/32767"));
}

DZ_TEST(TestTaskRows)
#include "tst_taskrows.moc"
