// One priority, due date, type or done mark for several tasks at once.
#include "TestRegistry.h"
#include "model/BatchSet.h"
#include <QTest>

Q_DECLARE_METATYPE(BatchChange)

namespace {
TaskList fiveTasks() {
    TaskList list(5);
    for (int i = 0; i < 5; ++i) {
        list[size_t(i)].Text = QString::number(i + 1);
        list[size_t(i)].Priority = 3;
        list[size_t(i)].TaskType = "Work";
    }
    list[3].HasDueDate = true;
    list[3].DueYear = 2026, list[3].DueMonth = 1, list[3].DueDay = 2;
    // A daily reminder decides what the view shows; the due date is stored all the same.
    list[4].ReminderType = ReminderKind::Daily;
    list[4].ReminderHour = 9;
    return list;
}
} // namespace

class BatchSetTest : public QObject {
    Q_OBJECT
private slots:
    // Each row: the change, whether the counts may change, and the fields of a chosen task afterwards
    // (every chosen task starts with priority 3, type "Work", no due date, not done).
    void changesOnlyTheChosenFieldOfTheChosenTasks_data() {
        QTest::addColumn<BatchChange>("change");
        QTest::addColumn<bool>("countsChange");
        QTest::addColumn<int>("priority");
        QTest::addColumn<QDate>("due");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("done");
        QTest::newRow("priority") << BatchChange::priority(5) << false << 5 << QDate() << "Work" << false;
        QTest::newRow("due date") << BatchChange::dueDate(QDate(2026, 12, 24)) << true << 3
                                  << QDate(2026, 12, 24) << "Work" << false;
        QTest::newRow("type") << BatchChange::type("Shopping") << false << 3 << QDate() << "Shopping"
                              << false;
        QTest::newRow("empty type") << BatchChange::type("") << false << 3 << QDate() << "" << false;
        QTest::newRow("done") << BatchChange::done(true) << true << 3 << QDate() << "Work" << true;
    }
    void changesOnlyTheChosenFieldOfTheChosenTasks() {
        QFETCH(BatchChange, change);
        QFETCH(bool, countsChange);
        QFETCH(int, priority);
        QFETCH(QDate, due);
        QFETCH(QString, type);
        QFETCH(bool, done);
        const TaskList before = fiveTasks();
        TaskList list = before;
        // Numbers outside the list are skipped, not a crash.
        QCOMPARE(ApplyBatchChange(list, {1, 3, 5, 0, 6}, change), countsChange);
        for (int i : {1, 3}) // not chosen
            QCOMPARE(list[size_t(i)], before[size_t(i)]);
        for (int i : {0, 2, 4}) {
            const Task& t = list[size_t(i)];
            QCOMPARE(t.Priority, priority);
            QCOMPARE(t.HasDueDate, due.isValid());
            if (due.isValid())
                QCOMPARE(QDate(t.DueYear, t.DueMonth, t.DueDay), due);
            QCOMPARE(t.TaskType, type);
            QCOMPARE(t.Done, done);
            // Nothing else: the text and the reminder stay.
            QCOMPARE(t.Text, before[size_t(i)].Text);
            QCOMPARE(t.ReminderType, before[size_t(i)].ReminderType);
        }
    }

    void anInvalidDateChangesNothing() {
        const TaskList before = fiveTasks();
        TaskList list = before;
        QVERIFY(!ApplyBatchChange(list, {1, 2}, BatchChange::dueDate(QDate())));
        QCOMPARE(list, before);
    }
};

DZ_TEST(BatchSetTest)
#include "tst_batchset.moc"
