// What each answer of a reminder window does to its task and its file, without a window.
#include "Builders.h"
#include "TestRegistry.h"
#include "reminders/ReminderAnswers.h"
#include <QTest>

// Registers ReminderAnswer with Qt's meta-type system so it can serve as a QTest data column and
// be read back with QFETCH.
Q_DECLARE_METATYPE(ReminderAnswer)

class ReminderAnswersTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the reminder's kind (daily or one-time) and the answer, then what must
    // follow: whether list 1 is saved, whether the refill keeps the row position or goes to the
    // first row, the wait before the window shows again, how many tasks remain, their done flag,
    // the reminder kind as a number, and the new reminder moment if there is one.
    void answers_data() {
        QTest::addColumn<bool>("daily");
        QTest::addColumn<ReminderAnswer>("answer");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("keepPosition");
        QTest::addColumn<int>("waitMinutes");
        QTest::addColumn<int>("tasksLeft");
        QTest::addColumn<bool>("done");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDateTime>("remindAt");
        using A = ReminderAnswer;
        const QDateTime none;
        QTest::newRow("daily OK") << true << A::Close << true << false << 0 << 1 << false << 2 << none;
        QTest::newRow("daily done") << true << A::MarkDone << true << false << 0 << 1 << true << 2 << none;
        // The two "show again" answers of a daily reminder save nothing; they only report a wait
        // of 5 or 15 minutes through WaitMinutes.
        QTest::newRow("daily in five minutes")
            << true << A::ShowAgainSoon << false << false << 5 << 1 << false << 2 << none;
        QTest::newRow("daily in fifteen minutes")
            << true << A::ShowAgainIn15 << false << false << 15 << 1 << false << 2 << none;
        QTest::newRow("daily switched off")
            << true << A::SwitchOff << true << false << 0 << 1 << false << 0 << none;
        QTest::newRow("daily removed")
            << true << A::RemoveTask << true << false << 0 << 0 << false << 0 << none;
        // Closing a one-time window leaves the file untouched; this row's keepPosition value is
        // not checked, because Refill is compared only for saved rows.
        QTest::newRow("once closed") << false << A::Close << false << true << 0 << 1 << false << 0 << none;
        QTest::newRow("once done") << false << A::MarkDone << true << true << 0 << 1 << true << 0 << none;
        QTest::newRow("once removed")
            << false << A::RemoveTask << true << false << 0 << 0 << false << 0 << none;
        // Moments count from now, 23:44:30 on 10 March. Fifteen minutes gives 23:59:30 the same
        // day, 120 minutes crosses midnight to 01:44:30 on 11 March, and tomorrow keeps the time,
        // 23:44:30 on 11 March.
        QTest::newRow("once in 15 minutes") << false << A::RemindIn15 << true << true << 0 << 1 << false << 1
                                            << QDateTime(QDate(2026, 3, 10), QTime(23, 59, 30));
        QTest::newRow("once in two hours, past midnight")
            << false << A::RemindIn120 << true << true << 0 << 1 << false << 1
            << QDateTime(QDate(2026, 3, 11), QTime(1, 44, 30));
        QTest::newRow("once tomorrow") << false << A::RemindTomorrow << true << true << 0 << 1 << false << 1
                                       << QDateTime(QDate(2026, 3, 11), QTime(23, 44, 30));
    }
    void answers() {
        QFETCH(bool, daily);
        QFETCH(ReminderAnswer, answer);
        QFETCH(bool, saved);
        QFETCH(bool, keepPosition);
        QFETCH(int, waitMinutes);
        QFETCH(int, tasksLeft);
        QFETCH(bool, done);
        QFETCH(int, kind);
        QFETCH(QDateTime, remindAt);
        TempApp app;
        app.db.Lists.resize(2);
        // Fifteen minutes before midnight, so the two-hour and next-day answers must roll the date
        // over.
        const QDateTime now(QDate(2026, 3, 10), QTime(23, 44, 30));
        // As the window finds it: a one-time reminder is used up by falling due.
        Task t = daily ? DailyTask("stretch", 23, 44, 0, 10) : PlainTask("call");
        app.db.list(1) = {t};
        // Saving returns a failure only on error, so the negation asserts that the list's file
        // exists before any answer.
        QVERIFY(!SaveTaskList(app.db, 1));
        // The file's bytes before the answer, for the rows where the answer must write nothing.
        const QByteArray before = app.readDb("list1");

        // Answers task 1 of list 1, passing the same daily flag the task was built with, as the
        // window does.
        const AnsweredReminder out = AnswerReminder(app.db, 1, 1, daily, answer, now);
        // touches(1) tells whether list 1 is among the lists the change saved or tried to save;
        // this must match the row's saved column.
        QCOMPARE(out.Change.touches(1), saved);
        QCOMPARE(out.WaitMinutes, waitMinutes);
        QVERIFY(out.Change.Failures.empty());
        if (saved)
            QCOMPARE(out.Change.Refill, keepPosition ? SelectionMode::ByPosition : SelectionMode::FirstRow);
        QCOMPARE(int(app.db.list(1).size()), tasksLeft);
        // The answer reports a next moment exactly in the rows that expect a new one-time
        // reminder.
        QCOMPARE(out.RemindAt.has_value(), remindAt.isValid());
        if (tasksLeft == 1) {
            const Task& after = app.db.list(1)[0];
            QCOMPARE(after.Done, done);
            QCOMPARE(after.ReminderType, ReminderKind(kind));
            if (remindAt.isValid()) {
                // The stored year-to-second fields are joined into one QDateTime, so a rollover to
                // 11 March is checked in one comparison, together with the date the answer
                // reports.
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
            // After a removal the list may have no readable file, so a failed read is accepted
            // only when no task is left; the empty line list must still parse.
            QVERIFY(!ReadTextLines(app.paths.DatabaseDir + "list1", lines) || tasksLeft == 0);
            QVERIFY(!ParseTaskList(lines, onDisk));
            QCOMPARE(onDisk.size(), app.db.list(1).size());
        } else {
            // Byte-for-byte equality shows that an answer which changes nothing also writes
            // nothing.
            QCOMPARE(app.readDb("list1"), before);
        }
    }

    // A notification's action is the window's answer of the same meaning, and its file shows it. A daily
    // reminder stays daily: it comes back in 15 minutes as its five-minute entry does.
    void noticeActions_data() {
        QTest::addColumn<bool>("daily");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("done");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDateTime>("remindAt");
        QTest::addColumn<int>("waitMinutes");
        const QDateTime none;
        QTest::newRow("once done") << false << NoticeAction::Done << true << 0 << none << 0;
        QTest::newRow("once in 15 minutes") << false << NoticeAction::RemindIn15 << false << 1
                                            << QDateTime(QDate(2026, 3, 10), QTime(23, 59, 30)) << 0;
        QTest::newRow("daily done") << true << NoticeAction::Done << true << 2 << none << 0;
        // The daily task's "in 15 minutes" keeps its kind and only reports a 15-minute wait; the
        // one-time row instead stores 23:59:30 and waits 0.
        QTest::newRow("daily in 15 minutes") << true << NoticeAction::RemindIn15 << false << 2 << none << 15;
    }
    void noticeActions() {
        QFETCH(bool, daily);
        QFETCH(QString, key);
        QFETCH(bool, done);
        QFETCH(int, kind);
        QFETCH(QDateTime, remindAt);
        QFETCH(int, waitMinutes);
        TempApp app;
        app.db.Lists.resize(2);
        app.db.list(1) = {daily ? DailyTask("stretch", 23, 44, 0, 10) : PlainTask("call")};
        QVERIFY(!SaveTaskList(app.db, 1));

        // AnswerOfNoticeAction maps the notification's action key and the daily flag to a window
        // answer; both keys used in these rows must map to one.
        const std::optional<ReminderAnswer> answer = AnswerOfNoticeAction(key, daily);
        QVERIFY(answer);
        const AnsweredReminder out =
            AnswerReminder(app.db, 1, 1, daily, *answer, QDateTime(QDate(2026, 3, 10), QTime(23, 44, 30)));
        QCOMPARE(out.WaitMinutes, waitMinutes);
        QVERIFY(out.Change.Failures.empty());
        TaskList onDisk;
        QStringList lines;
        // Every row here saves the list, so the file must be readable.
        QVERIFY(!ReadTextLines(app.paths.DatabaseDir + "list1", lines));
        QVERIFY(!ParseTaskList(lines, onDisk));
        QCOMPARE(onDisk.size(), size_t(1));
        QCOMPARE(onDisk[0].Done, done);
        QCOMPARE(onDisk[0].ReminderType, ReminderKind(kind));
        if (remindAt.isValid())
            QCOMPARE(
                QDateTime(QDate(onDisk[0].ReminderYear, onDisk[0].ReminderMonth, onDisk[0].ReminderDay),
                          QTime(onDisk[0].ReminderHour, onDisk[0].ReminderMinute, onDisk[0].ReminderSecond)),
                remindAt);
    }

    void unknownNoticeActionsAnswerNothing() {
        // Keys are matched exactly: the default action, an empty key and the literal "Done" (which
        // differs from the key in NoticeAction::Done) are refused for both kinds.
        for (const QString& key : {QString("default"), QString(), QString("Done")})
            for (bool daily : {false, true})
                QVERIFY2(!AnswerOfNoticeAction(key, daily), qPrintable(key));
    }

    // The window stayed open while its task was removed elsewhere: its answer changes nothing.
    void anAnswerForATaskGoneMeanwhileChangesNothing() {
        TempApp app;
        app.db.Lists.resize(2);
        app.db.list(1) = {PlainTask("call")};
        QVERIFY(!SaveTaskList(app.db, 1));
        const QByteArray before = app.readDb("list1");
        const QDateTime now(QDate(2026, 3, 10), QTime(23, 44, 30));
        // Three lookups that find no task: task 2 of a one-task list, and list numbers 2 and 0.
        // Even the removing answer must then report an empty change.
        for (const auto& [list, task] : {std::pair{1, 2}, {2, 1}, {0, 1}}) {
            const AnsweredReminder out =
                AnswerReminder(app.db, list, task, false, ReminderAnswer::RemoveTask, now);
            QVERIFY(out.Change.empty());
        }
        QCOMPARE(app.readDb("list1"), before);
        // The only task is still present in memory as well as on disk.
        QCOMPARE(TaskTexts(app.db.list(1)), QStringList({"call"}));
    }
};

DZ_TEST(ReminderAnswersTest)
#include "tst_answers.moc"
