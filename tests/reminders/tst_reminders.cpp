/*
 * Checks when reminders fall due and what firing them does. CheckReminders reports due tasks as
 * list and task numbers. TakeDueReminders fires them, saves the lists it changed and reports a
 * ListChange. FireAgain, FindTaskByUid, AddMinute, AddDay and PlanTick cover repeats, finding a
 * task by identity, moment arithmetic and the planning of a timer tick. The App fixture builds
 * lists in a temporary database, with tree nodes and identities, and reads their files back. A
 * one-time reminder compares its stored fields with now and is used up when it fires, while a
 * daily one keeps only the day number it last fell due.
 */
#include "Builders.h"
#include "TestRegistry.h"
#include "base/Clock.h"
#include "model/modTaskLists.h"
#include "reminders/ReminderScan.h"
#include "reminders/modReminder.h"
#include <QTest>

namespace {

// A local date-time built from separate fields, for the rows below.
QDateTime at(int y, int mo, int d, int h, int mi, int s) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// A one-time reminder task whose moment is stored field by field. No value is range-checked, which
// lets rows store month 13 or hour 24.
Task once(int y, int mo, int d, int h, int mi, int s, const QString& text = QStringLiteral("once")) {
    Task t;
    t.Text = text;
    t.Priority = 3;
    t.ReminderType = ReminderKind::Once;
    t.ReminderYear = qint16(y);
    t.ReminderMonth = qint16(mo);
    t.ReminderDay = qint16(d);
    t.ReminderHour = qint16(h);
    t.ReminderMinute = qint16(mi);
    t.ReminderSecond = qint16(s);
    return t;
}

// A temporary application directory whose database holds the lists given to it, each with a tree node.
struct App : TempApp {
    // The node is appended only when inTree is set, so a list can live in a slot without being in
    // the tree.
    void addList(int n, const TaskList& tasks, bool inTree = true) {
        if (inTree)
            db.Tree.append(ListKey(n), QStringLiteral("List %1").arg(n), 0);
        // Raising the highest number before EnsureListSlots makes slot n exist even when lists are
        // added out of order, as list 4 before list 3 below.
        db.HighestListNumber = std::max(db.HighestListNumber, n);
        EnsureListSlots(db);
        db.list(n) = tasks;
        // Each task gets a uid, which FindTaskByUid and FireAgain rely on.
        for (Task& t : db.list(n))
            db.assignUid(t);
    }
    // Task numbers count from 1, as the scan reports them.
    Task& task(int list, int number) { return db.list(list)[size_t(number) - 1]; }
    // What the list's file on disk holds.
    TaskList onDisk(int n) const {
        TaskList tasks;
        // ParseTaskList returns a failure on error; a file that does not parse then reads as an
        // empty list.
        if (ParseTaskList(SplitLines(QString::fromUtf8(readDb(ListKey(n)))), tasks))
            return {};
        return tasks;
    }
};

using DueList = std::vector<DueReminder>;

} // namespace

class TestReminders : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a one-time task with the scan's moment and whether the task must be due.
    void oneTimeFallsDueFromItsMoment_data() {
        QTest::addColumn<Task>("task");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("due");
        const Task t = once(2024, 3, 15, 10, 0, 30);
        QTest::newRow("one second early") << t << at(2024, 3, 15, 10, 0, 29) << false;
        QTest::newRow("to the second") << t << at(2024, 3, 15, 10, 0, 30) << true;
        // A later minute with a smaller second is still due, so the whole moment is compared, not
        // each field on its own.
        QTest::newRow("later minute, smaller second") << t << at(2024, 3, 15, 10, 1, 0) << true;
        QTest::newRow("later hour, smaller minute") << t << at(2024, 3, 15, 11, 0, 0) << true;
        // At 09:59:59 the later minute does not count, because the earlier hour decides first.
        QTest::newRow("earlier hour, later minute") << t << at(2024, 3, 15, 9, 59, 59) << false;
        QTest::newRow("yesterday 23:00 at midnight")
            << once(2024, 3, 14, 23, 0, 0) << at(2024, 3, 15, 0, 0, 0) << true;
        QTest::newRow("tomorrow midnight")
            << once(2024, 3, 16, 0, 0, 0) << at(2024, 3, 15, 23, 59, 59) << false;
        QTest::newRow("earlier month, later day")
            << once(2024, 2, 20, 12, 0, 0) << at(2024, 3, 15, 0, 0, 0) << true;
        QTest::newRow("earlier year, later month")
            << once(2023, 12, 31, 23, 59, 59) << at(2024, 1, 1, 0, 0, 0) << true;
        QTest::newRow("later year, earlier month")
            << once(2025, 1, 1, 0, 0, 0) << at(2024, 12, 31, 23, 59, 59) << false;
        // Damaged fields are compared as they stand, never turned into a date.
        QTest::newRow("month 13 this year")
            << once(2024, 13, 1, 0, 0, 0) << at(2024, 12, 31, 23, 59, 59) << false;
        // Hour 24 of the 15th lies after 23:59:59 of that day, so it is not yet due; hour 24 of
        // the 14th lies before midnight of the 15th.
        QTest::newRow("hour 24 today") << once(2024, 3, 15, 24, 0, 0) << at(2024, 3, 15, 23, 59, 59) << false;
        QTest::newRow("hour 24 yesterday") << once(2024, 3, 14, 24, 0, 0) << at(2024, 3, 15, 0, 0, 0) << true;
        // All-zero fields make a moment before any real date, so the task is due at once.
        QTest::newRow("all fields zero") << once(0, 0, 0, 0, 0, 0) << at(2024, 3, 15, 0, 0, 0) << true;
        Task other = once(2020, 1, 1, 0, 0, 0);
        // A kind value outside the known ones is never due.
        other.ReminderType = ReminderKind(3);
        QTest::newRow("unknown type never") << other << at(2024, 3, 15, 12, 0, 0) << false;
        other.ReminderType = ReminderKind::None;
        QTest::newRow("no reminder") << other << at(2024, 3, 15, 12, 0, 0) << false;
    }
    void oneTimeFallsDueFromItsMoment() {
        QFETCH(Task, task);
        QFETCH(QDateTime, now);
        QFETCH(bool, due);
        App app;
        // The reminder is task 2, so the reported pair shows the task number counting from 1 past
        // another task.
        app.addList(1, {PlainTask("a"), task});
        const Task before = app.task(1, 2);
        // DueList holds list and task numbers in scan order.
        QCOMPARE(CheckReminders(app.db, now), (due ? DueList{{1, 2}} : DueList{}));
        // The scan itself never changes a one-time reminder.
        QCOMPARE(app.task(1, 2), before);
    }

    void oneTimeFiresOnceAndIsSaved() {
        App app;
        app.addList(1, {PlainTask("a"), once(2024, 3, 14, 23, 0, 0, "call back")});
        // Saved first, so the file compared later shows the firing's own write.
        QVERIFY(!SaveTaskList(app.db, 1));

        // Five seconds after midnight on the 15th, which is after the 23:00 moment of the 14th.
        const ReminderFiring f = TakeDueReminders(app.db, at(2024, 3, 15, 0, 0, 5));
        QCOMPARE(f.Fired.size(), size_t(1));
        QCOMPARE(f.Fired[0].ListNumber, 1);
        QCOMPARE(f.Fired[0].TaskNumber, 2);
        QCOMPARE(f.Fired[0].Snapshot.Text, QStringLiteral("call back"));
        QCOMPARE(f.Fired[0].Snapshot.ReminderType,
                 ReminderKind::None); // the window opens on a used-up reminder
        QCOMPARE(f.Fired[0].Uid, app.task(1, 2).Uid);
        QCOMPARE(f.Change.Lists, std::vector<int>{1});
        QVERIFY(!f.Change.CountsChanged);
        QVERIFY(!f.Change.Refill); // the row looks as it did
        QCOMPARE(app.task(1, 2).ReminderType, ReminderKind::None);

        QVERIFY(f.Change.Failures.empty());
        // The firing wrote list 1 itself: the file still holds both tasks, with the reminder used
        // up.
        QCOMPARE(app.onDisk(1).size(), size_t(2));
        QCOMPARE(app.onDisk(1)[1].ReminderType, ReminderKind::None);

        // The next ticks find nothing more.
        QVERIFY(TakeDueReminders(app.db, at(2024, 3, 15, 0, 0, 6)).Fired.empty());
        // Even a day later nothing fires, because the task is no longer a one-time reminder.
        QVERIFY(TakeDueReminders(app.db, at(2024, 3, 16, 0, 0, 0)).Fired.empty());
    }

    void dailyFallsDueOnceADay() {
        App app;
        app.addList(1, {DailyTask("daily", 9, 0, 0)});
        // CheckReminders also records the day a daily reminder fell due, so each call can change
        // the task.
        const auto due = [&](const QDateTime& now) { return !CheckReminders(app.db, now).empty(); };
        QVERIFY(!due(at(2024, 3, 15, 8, 59, 59)));
        QVERIFY(due(at(2024, 3, 15, 9, 0, 0)));
        // Falling due stores the day of the month, 15, in LastReminderDay.
        QCOMPARE(app.task(1, 1).LastReminderDay, qint16(15));
        QCOMPARE(app.task(1, 1).ReminderType, ReminderKind::Daily);
        // Later the same day, the stored day 15 keeps it from falling due again.
        QVERIFY(!due(at(2024, 3, 15, 9, 0, 1)));
        QVERIFY(!due(at(2024, 3, 15, 23, 59, 59)));
        QVERIFY(!due(at(2024, 3, 16, 8, 59, 59)));
        // The next day, once 9:00 is reached, it falls due and day 16 is stored.
        QVERIFY(due(at(2024, 3, 16, 9, 0, 0)));
        QCOMPARE(app.task(1, 1).LastReminderDay, qint16(16));
    }

    void dailyKnowsOnlyTheDayNumber_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("due");
        // Last fell due on the 5th of some month; the program was not running since.
        QTest::newRow("the 5th of a later month") << at(2024, 7, 5, 12, 0, 0) << false;
        QTest::newRow("the 6th of that month") << at(2024, 7, 6, 9, 0, 0) << true;
        QTest::newRow("another day, time passed") << at(2024, 3, 20, 18, 0, 0) << true;
        QTest::newRow("another day, time not yet") << at(2024, 3, 20, 8, 0, 0) << false;
    }
    void dailyKnowsOnlyTheDayNumber() {
        QFETCH(QDateTime, now);
        QFETCH(bool, due);
        App app;
        // The task starts with a last reminder day of 5.
        app.addList(1, {DailyTask("daily", 9, 0, 0, 5)});
        QCOMPARE(CheckReminders(app.db, now), (due ? DueList{{1, 1}} : DueList{}));
        // A due scan replaces the stored day with today's; otherwise 5 stays.
        QCOMPARE(app.task(1, 1).LastReminderDay, qint16(due ? now.date().day() : 5));
    }

    // Each row gives a task, the setting's value (null for absent), whether the task is still done
    // after firing, and whether a refresh is reported.
    void settingMarksRepeatedTasksUndone_data() {
        QTest::addColumn<Task>("task");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("doneAfter");
        QTest::addColumn<bool>("refresh");
        Task doneDaily = DailyTask("daily", 9, 0, 0, 0, true);
        Task doneOnce = once(2024, 3, 15, 9, 0, 0);
        doneOnce.Done = true;
        // Only the value "1" unmarks a done daily task; "0", "2" and an absent setting leave it
        // done.
        QTest::newRow("daily, on") << doneDaily << "1" << false << true;
        QTest::newRow("daily, off") << doneDaily << "0" << true << true;
        QTest::newRow("daily, absent") << doneDaily << QString() << true << true;
        QTest::newRow("daily, other number") << doneDaily << "2" << true << true;
        // A one-time task stays done even with the setting on.
        QTest::newRow("once, on") << doneOnce << "1" << true << false;
    }
    void settingMarksRepeatedTasksUndone() {
        QFETCH(Task, task);
        QFETCH(QString, setting);
        QFETCH(bool, doneAfter);
        QFETCH(bool, refresh);
        App app;
        // A null setting means the key is not written at all, for the absent row.
        if (!setting.isNull())
            QVERIFY(app.settings.WriteSetting("Reminder", "SetRepeatedlyRemindedTasksUndone", setting));
        app.addList(1, {PlainTask("other")});
        app.addList(2, {task});
        app.db.CurrentList = 2;
        // At 9:30 the 9:00 task is due, whether daily or one-time.
        const ReminderFiring f = TakeDueReminders(app.db, at(2024, 3, 15, 9, 30, 0));
        QCOMPARE(f.Fired.size(), size_t(1));
        QCOMPARE(app.task(2, 1).Done, doneAfter);
        // The snapshot handed to the window is taken after the done flag changed.
        QCOMPARE(f.Fired[0].Snapshot.Done, doneAfter);
        // Firing a daily task asks for a refill and allows count changes even when its done flag
        // stayed the same; the one-time task asks for neither.
        QCOMPARE(f.Change.Refill.has_value(), refresh);
        QCOMPARE(f.Change.CountsChanged, refresh);
        // Only the task's own list: another list shown keeps its view.
        QCOMPARE(f.Change.Lists, std::vector<int>{2});
    }

    void severalDueInOneTickFireInScanOrder() {
        App app;
        app.addList(1, {once(2024, 3, 15, 10, 0, 0, "first")});
        // In list 2 the one-time task and the daily task last reminded on the 14th are due at
        // 10:00; the plain task between them is not.
        app.addList(
            2, {once(2024, 3, 15, 10, 0, 0, "second"), PlainTask("none"), DailyTask("daily", 10, 0, 0, 14)});
        // List 4 is added before list 3; its daily 9:00 task last fell due on the 1st, so it is
        // due.
        app.addList(4, {DailyTask("daily", 9, 0, 0, 1)});
        // One second short of due, so list 3 fires nothing and is never written.
        app.addList(3, {once(2024, 3, 15, 10, 0, 1, "not yet")});
        const ReminderFiring f = TakeDueReminders(app.db, at(2024, 3, 15, 10, 0, 0));
        std::vector<std::pair<int, int>> order;
        for (const FiredReminder& r : f.Fired)
            order.push_back({r.ListNumber, r.TaskNumber});
        // Task numbers keep each task's place in its list, so list 2's daily task is task 3.
        QCOMPARE(order, (std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {2, 3}, {4, 1}}));
        QCOMPARE(f.Change.Lists, (std::vector<int>{1, 2, 4}));

        // The firing wrote exactly the changed lists.
        QVERIFY(f.Change.Failures.empty());
        // Only lists that fired were written; list 3 has no file at all.
        QVERIFY(app.existsDb("list1") && app.existsDb("list2") && app.existsDb("list4"));
        QVERIFY(!app.existsDb("list3"));
        // The daily task's new day reached the disk, not only memory.
        QCOMPARE(app.onDisk(2)[2].LastReminderDay, qint16(15));
    }

    void listsWithoutNodeAreSkipped() {
        App app;
        app.addList(1, {PlainTask("a")});
        // Both reminders in list 2 would be due, but the list has no tree node.
        app.addList(2, {once(2020, 1, 1, 0, 0, 0), DailyTask("daily", 0, 0, 0)}, /*inTree=*/false);
        app.addList(3, {DailyTask("daily", 0, 0, 0)});
        QCOMPARE(CheckReminders(app.db, at(2024, 3, 15, 12, 0, 0)), (DueList{{3, 1}}));
        // Its daily task was not even marked, so a skipped list stays unchanged.
        QCOMPARE(app.task(2, 2).LastReminderDay, qint16(0));

        // No lists at all: nothing, even with tasks left in a slot.
        app.db.Tree.clear();
        // Reset, so a scan that touched the task would show here.
        app.task(3, 1).LastReminderDay = 0;
        QVERIFY(CheckReminders(app.db, at(2024, 3, 15, 12, 0, 0)).empty());
        QCOMPARE(app.task(3, 1).LastReminderDay, qint16(0));
    }

    // Each row gives the number of open modal windows, whether a list is being moved, the day of
    // the last date refresh, and whether the tick must run a check and a date refresh.
    void tickPlan_data() {
        QTest::addColumn<int>("openDialogs");
        QTest::addColumn<bool>("movingList");
        QTest::addColumn<QDate>("lastRefresh");
        QTest::addColumn<bool>("check");
        QTest::addColumn<bool>("refresh");
        const QDate today(2024, 3, 15);
        QTest::newRow("idle") << 0 << false << today << true << false;
        // Any open modal window, like a list move, holds the check back.
        QTest::newRow("modal window open") << 1 << false << today << false << false;
        QTest::newRow("two modal windows") << 2 << false << today << false << false;
        QTest::newRow("moving a list") << 0 << true << today << false << false;
        // A refresh is asked for whenever the last refresh day differs from today, earlier or
        // later, even when the check is held back.
        QTest::newRow("past midnight") << 0 << false << today.addDays(-1) << true << true;
        QTest::newRow("past midnight, modal open") << 1 << false << today.addDays(-1) << false << true;
        QTest::newRow("past midnight, moving") << 0 << true << today.addDays(-1) << false << true;
        QTest::newRow("clock set back a day") << 0 << false << today.addDays(1) << true << true;
    }
    void tickPlan() {
        QFETCH(int, openDialogs);
        QFETCH(bool, movingList);
        QFETCH(QDate, lastRefresh);
        QFETCH(bool, check);
        QFETCH(bool, refresh);
        const TickPlan p = PlanTick(openDialogs, movingList, lastRefresh, QDate(2024, 3, 15));
        QCOMPARE(p.RunCheck, check);
        QCOMPARE(p.RefreshForDate, refresh);
    }

    void remindersDuringAModalWindowFallDueAfterIt() {
        App app;
        app.addList(1, {once(2024, 3, 15, 10, 0, 30), DailyTask("daily", 10, 1, 0)});
        // One modal window is open for the first 180 ticks.
        int openDialogs = 1;
        FixedClock clk(at(2024, 3, 15, 10, 0, 0));
        std::vector<ReminderFiring> ticks;
        const auto tick = [&] {
            // Both dates are today, so only the window count decides.
            const TickPlan p = PlanTick(openDialogs, false, clk.today(), clk.today());
            if (p.RunCheck)
                ticks.push_back(TakeDueReminders(app.db, clk.now()));
            // The fixed clock moves on only through advance, after each tick.
            clk.advance(1);
        };
        for (int i = 0; i < 180; ++i)
            tick();
        // While the window was open no check ran and neither task changed.
        QVERIFY(ticks.empty());
        QCOMPARE(app.task(1, 1).ReminderType, ReminderKind::Once);
        QCOMPARE(app.task(1, 2).LastReminderDay, qint16(0));

        openDialogs = 0;
        tick();
        tick();
        // Once the window closes, the first tick fires both the one-time task and the daily task
        // that fell due meanwhile, and the second tick finds nothing.
        QCOMPARE(ticks.size(), size_t(2));
        QCOMPARE(ticks[0].Fired.size(), size_t(2));
        QVERIFY(ticks[1].Fired.empty());
    }

    // Each row gives a start moment, a number of minutes and the moment AddMinute must return.
    void addMinute_data() {
        QTest::addColumn<ReminderMoment>("start");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<ReminderMoment>("expected");
        const QDate d(2024, 3, 15);
        const QDate next(2024, 3, 16);
        QTest::newRow("minute into the hour")
            << ReminderMoment{d, 10, 58, 0} << 5 << ReminderMoment{d, 11, 3, 0};
        QTest::newRow("15 keeps the seconds")
            << ReminderMoment{d, 10, 50, 20} << 15 << ReminderMoment{d, 11, 5, 20};
        QTest::newRow("exactly to 59") << ReminderMoment{d, 10, 44, 0} << 15 << ReminderMoment{d, 10, 59, 0};
        // 10:45 plus 15 reaches minute 60, which rolls over into 11:00.
        QTest::newRow("exactly to 60") << ReminderMoment{d, 10, 45, 0} << 15 << ReminderMoment{d, 11, 0, 0};
        // 23:30 plus 120 minutes crosses midnight to 01:30 on the 16th.
        QTest::newRow("120 past midnight")
            << ReminderMoment{d, 23, 30, 0} << 120 << ReminderMoment{next, 1, 30, 0};
        QTest::newRow("60 at 23:59:10")
            << ReminderMoment{d, 23, 59, 10} << 60 << ReminderMoment{next, 0, 59, 10};
        QTest::newRow("5 past midnight")
            << ReminderMoment{d, 23, 58, 0} << 5 << ReminderMoment{next, 0, 3, 0};
        QTest::newRow("new year") << ReminderMoment{QDate(2024, 12, 31), 23, 30, 0} << 60
                                  << ReminderMoment{QDate(2025, 1, 1), 0, 30, 0};
        // February 2024 has a 29th, while in 2023 the day after the 28th is 1 March.
        QTest::newRow("leap day") << ReminderMoment{QDate(2024, 2, 28), 23, 0, 0} << 60
                                  << ReminderMoment{QDate(2024, 2, 29), 0, 0, 0};
        QTest::newRow("no leap day") << ReminderMoment{QDate(2023, 2, 28), 23, 0, 0} << 60
                                     << ReminderMoment{QDate(2023, 3, 1), 0, 0, 0};
        QTest::newRow("end of April") << ReminderMoment{QDate(2024, 4, 30), 23, 50, 0} << 15
                                      << ReminderMoment{QDate(2024, 5, 1), 0, 5, 0};
        // 40 days and 125 minutes from 22:00 on 15 March: 40 days reach 22:00 on 24 April, then 2
        // hours 5 minutes give 00:05 on 25 April.
        QTest::newRow("more than a day") << ReminderMoment{d, 22, 0, 0} << (40 * 24 * 60 + 125)
                                         << ReminderMoment{QDate(2024, 4, 25), 0, 5, 0};
        QTest::newRow("zero") << ReminderMoment{d, 10, 0, 0} << 0 << ReminderMoment{d, 10, 0, 0};
        // A negative count leaves the moment as it was, just as zero does.
        QTest::newRow("negative") << ReminderMoment{d, 10, 0, 0} << -30 << ReminderMoment{d, 10, 0, 0};
    }
    void addMinute() {
        QFETCH(ReminderMoment, start);
        QFETCH(int, minutes);
        QFETCH(ReminderMoment, expected);
        // Date and time are compared separately.
        const ReminderMoment got = AddMinute(start, minutes);
        QCOMPARE(got.Date, expected.Date);
        QCOMPARE(QTime(got.Hour, got.Minute, got.Second),
                 QTime(expected.Hour, expected.Minute, expected.Second));
    }

    void addDay_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("31 December") << QDate(2024, 12, 31) << QDate(2025, 1, 1);
        QTest::newRow("30 April") << QDate(2024, 4, 30) << QDate(2024, 5, 1);
        QTest::newRow("29 February") << QDate(2024, 2, 29) << QDate(2024, 3, 1);
        QTest::newRow("mid-month") << QDate(2024, 3, 15) << QDate(2024, 3, 16);
    }
    void addDay() {
        QFETCH(QDate, date);
        QFETCH(QDate, expected);
        // The time 14:07:09 must come through unchanged while only the date moves on.
        const ReminderMoment got = AddDay({date, 14, 7, 9});
        QCOMPARE(got, (ReminderMoment{expected, 14, 7, 9}));
    }

    // A one-time reminder answered "again in 15 minutes" falls due again at that moment and is saved so.
    void remindAgainFallsDueAgain() {
        App app;
        app.addList(1, {once(2024, 3, 15, 10, 50, 0)});
        // The reminder first fires at 10:50:00.
        QCOMPARE(TakeDueReminders(app.db, at(2024, 3, 15, 10, 50, 0)).Fired.size(), size_t(1));
        // An answer at 10:50:20 plus 15 minutes gives 11:05:20, stored as a new one-time reminder.
        SetOneTimeReminder(app.task(1, 1), AddMinute(MomentOf(at(2024, 3, 15, 10, 50, 20)), 15));
        QVERIFY(!SaveTaskList(app.db, 1));
        const Task saved = app.onDisk(1).at(0);
        QCOMPARE(saved.ReminderType, ReminderKind::Once);
        QCOMPARE(QDateTime(QDate(saved.ReminderYear, saved.ReminderMonth, saved.ReminderDay),
                           QTime(saved.ReminderHour, saved.ReminderMinute, saved.ReminderSecond)),
                 at(2024, 3, 15, 11, 5, 20));
        // One second early it is not due; at 11:05:20 it is.
        QVERIFY(CheckReminders(app.db, at(2024, 3, 15, 11, 5, 19)).empty());
        QCOMPARE(CheckReminders(app.db, at(2024, 3, 15, 11, 5, 20)), (DueList{{1, 1}}));

        // A day after 08:00 on 31 December is 08:00 on 1 January, across the year.
        SetOneTimeReminder(app.task(1, 1), AddDay(MomentOf(at(2024, 12, 31, 8, 0, 0))));
        QVERIFY(CheckReminders(app.db, at(2025, 1, 1, 7, 59, 59)).empty());
        QCOMPARE(CheckReminders(app.db, at(2025, 1, 1, 8, 0, 0)), (DueList{{1, 1}}));
    }

    // A reminder window keeps its task's identity; the task is found wherever it went, or not at all.
    void taskFoundByIdentity() {
        App app;
        // The reminder is task 3, after a and b.
        app.addList(
            1, {PlainTask("a"), PlainTask("b"), once(2024, 3, 15, 9, 0, 0, "remind me"), PlainTask("d")});
        app.addList(2, {PlainTask("x")});
        const ReminderFiring f = TakeDueReminders(app.db, at(2024, 3, 15, 9, 0, 0));
        QCOMPARE(f.Fired.size(), size_t(1));
        const quint64 uid = f.Fired[0].Uid;
        // The fired record carries the task's uid, which is not 0.
        QVERIFY(uid != 0);
        // FindTaskByUid gives the list and task number, counting from 1.
        QCOMPARE(FindTaskByUid(app.db, uid), std::make_optional(std::make_pair(1, 3)));

        // Earlier tasks removed: it moved down.
        RemoveTask(app.db, 1, 1);
        // With task 1 gone, the same uid now gives task 2.
        QCOMPARE(FindTaskByUid(app.db, uid), std::make_optional(std::make_pair(1, 2)));
        QCOMPARE(app.task(1, 2).Text, QStringLiteral("remind me"));

        // Moved to the end of another list.
        app.db.list(2).push_back(app.task(1, 2));
        RemoveTask(app.db, 2, 1);
        // Once only the copy in list 2 remains, it is found there as task 2, after x.
        QCOMPARE(FindTaskByUid(app.db, uid), std::make_optional(std::make_pair(2, 2)));

        // Its list removed from the tree: gone, even while the slot still holds it.
        app.db.Tree.remove(ListKey(2));
        // Removing the node hides the list from the lookup, even though its slot still holds the
        // task.
        QCOMPARE(FindTaskByUid(app.db, uid), std::nullopt);

        // A repeat of a task that is gone fires nothing and saves nothing.
        const QByteArray list1 = app.readDb("list1");
        // Both the vanished uid and uid 0 are tried.
        for (quint64 gone : {uid, quint64(0)}) {
            const ReminderFiring again = FireAgain(app.db, gone, true);
            QVERIFY(again.Fired.empty());
            QVERIFY(again.Change.empty());
        }
        QCOMPARE(app.readDb("list1"), list1);
        // Uid 0 finds nothing.
        QCOMPARE(FindTaskByUid(app.db, 0), std::nullopt);
    }

    // Tasks loaded from their file get identities, distinct across lists.
    void loadedTasksHaveIdentities() {
        App app;
        // The files are written in CRLF form before any list is loaded.
        app.writeDb("list1", crlf(SerializeTaskList({PlainTask("a"), PlainTask("b")})));
        app.writeDb("list2", crlf(SerializeTaskList({PlainTask("c")})));
        app.db.Tree.append(ListKey(1), "One", 0);
        app.db.Tree.append(ListKey(2), "Two", 0);
        app.db.HighestListNumber = 2;
        EnsureListSlots(app.db);
        // LoadAllTaskLists returns a failure only on error.
        QVERIFY(!LoadAllTaskLists(app.db));
        const quint64 a = app.task(1, 1).Uid, b = app.task(1, 2).Uid, c = app.task(2, 1).Uid;
        // All three uids are nonzero and distinct from each other, including across the two lists.
        QVERIFY(a && b && c && a != b && b != c && a != c);
        QCOMPARE(FindTaskByUid(app.db, c), std::make_optional(std::make_pair(2, 1)));
    }
};

DZ_TEST(TestReminders)
#include "tst_reminders.moc"
