// What each answer of a reminder window does to its task and its file, without a window.
#include "Builders.h"
#include "TestRegistry.h"
#include "reminders/ReminderAnswers.h"
#include <QTest>

class ReminderAnswersTest : public QObject {
    Q_OBJECT
private slots:
    void answers_data() {
        QTest::addColumn<bool>("daily");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("keepPosition");
        QTest::addColumn<bool>("waits");
        QTest::addColumn<int>("tasksLeft");
        QTest::addColumn<bool>("done");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDateTime>("remindAt");
        const QDateTime none;
        QTest::newRow("daily OK") << true << 0 << true << false << false << 1 << false << 2 << none;
        QTest::newRow("daily done") << true << 1 << true << false << false << 1 << true << 2 << none;
        QTest::newRow("daily in five minutes")
            << true << 2 << false << false << true << 1 << false << 2 << none;
        QTest::newRow("daily switched off") << true << 3 << true << false << false << 1 << false << 0 << none;
        QTest::newRow("daily removed") << true << 4 << true << false << false << 0 << false << 0 << none;
        QTest::newRow("once closed") << false << 0 << false << true << false << 1 << false << 0 << none;
        QTest::newRow("once done") << false << 1 << true << true << false << 1 << true << 0 << none;
        QTest::newRow("once removed") << false << 2 << true << false << false << 0 << false << 0 << none;
        QTest::newRow("once in 15 minutes") << false << 4 << true << true << false << 1 << false << 1
                                            << QDateTime(QDate(2026, 3, 10), QTime(23, 59, 30));
        QTest::newRow("once in two hours, past midnight")
            << false << 6 << true << true << false << 1 << false << 1
            << QDateTime(QDate(2026, 3, 11), QTime(1, 44, 30));
        QTest::newRow("once tomorrow") << false << 7 << true << true << false << 1 << false << 1
                                       << QDateTime(QDate(2026, 3, 11), QTime(23, 44, 30));
    }
    void answers() {
        QFETCH(bool, daily);
        QFETCH(int, index);
        QFETCH(bool, saved);
        QFETCH(bool, keepPosition);
        QFETCH(bool, waits);
        QFETCH(int, tasksLeft);
        QFETCH(bool, done);
        QFETCH(int, kind);
        QFETCH(QDateTime, remindAt);
        TempApp app;
        app.db.Lists.resize(2);
        const QDateTime now(QDate(2026, 3, 10), QTime(23, 44, 30));
        // As the window finds it: a one-time reminder is used up by falling due.
        Task t = daily ? DailyTask("stretch", 23, 44, 0, 10) : PlainTask("call");
        app.db.list(1) = {t};
        QVERIFY(!SaveTaskList(app.db, 1));
        const QByteArray before = app.readDb("list1");

        const AnsweredReminder out = AnswerReminder(app.db, 1, 1, daily, index, now);
        QCOMPARE(out.Change.touches(1), saved);
        QCOMPARE(out.WaitHidden, waits);
        QVERIFY(out.Change.Failures.empty());
        if (saved)
            QCOMPARE(out.Change.Refill, keepPosition ? SelectionMode::ByPosition : SelectionMode::FirstRow);
        QCOMPARE(int(app.db.list(1).size()), tasksLeft);
        QCOMPARE(out.RemindAt.has_value(), remindAt.isValid());
        if (tasksLeft == 1) {
            const Task& after = app.db.list(1)[0];
            QCOMPARE(after.Done, done);
            QCOMPARE(after.ReminderType, ReminderKind(kind));
            if (remindAt.isValid()) {
                QCOMPARE(QDateTime(QDate(after.ReminderYear, after.ReminderMonth, after.ReminderDay),
                                   QTime(after.ReminderHour, after.ReminderMinute, after.ReminderSecond)),
                         remindAt);
                QCOMPARE(out.RemindAt->Date, remindAt.date());
            }
        }
        // What is in memory is on disk; an answer that changes nothing writes nothing.
        if (saved) {
            TaskList onDisk;
            QStringList lines;
            QVERIFY(!ReadTextLines(app.paths.DatabaseDir + "list1", lines) || tasksLeft == 0);
            QVERIFY(!ParseTaskList(lines, onDisk));
            QCOMPARE(onDisk.size(), app.db.list(1).size());
        } else {
            QCOMPARE(app.readDb("list1"), before);
        }
    }
};

DZ_TEST(ReminderAnswersTest)
#include "tst_answers.moc"
