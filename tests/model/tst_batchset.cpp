// One priority, due date or type for several tasks at once.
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
    list[4].ReminderType = 2;
    list[4].ReminderHour = 9;
    return list;
}
} // namespace

class BatchSetTest : public QObject {
    Q_OBJECT
private slots:
    void changesOnlyTheChosenFieldOfTheChosenTasks_data() {
        QTest::addColumn<BatchChange>("change");
        QTest::addColumn<bool>("countsChange");
        QTest::newRow("priority") << BatchChange::priority(5) << false;
        QTest::newRow("due date") << BatchChange::dueDate(QDate(2026, 12, 24)) << true;
        QTest::newRow("type") << BatchChange::type("Shopping") << false;
        QTest::newRow("empty type") << BatchChange::type("") << false;
    }
    void changesOnlyTheChosenFieldOfTheChosenTasks() {
        QFETCH(BatchChange, change);
        QFETCH(bool, countsChange);
        const TaskList before = fiveTasks();
        TaskList list = before;
        // Numbers outside the list are skipped, not a crash.
        QCOMPARE(ApplyBatchChange(list, {1, 3, 5, 0, 6}, change), countsChange);
        for (int i = 0; i < 5; ++i) {
            Task expected = before[size_t(i)];
            if (i % 2 == 0) {
                switch (change.mode) {
                case BatchChange::Mode::Priority:
                    expected.Priority = change.Priority;
                    break;
                case BatchChange::Mode::DueDate:
                    expected.HasDueDate = true;
                    expected.DueYear = 2026, expected.DueMonth = 12, expected.DueDay = 24;
                    break;
                case BatchChange::Mode::Type:
                    expected.TaskType = change.TaskType;
                    break;
                }
            }
            QCOMPARE(list[size_t(i)], expected);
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
