// The reminder window on the offscreen platform, over a real database in a temporary folder and the
// real main window's tick: what it offers, what each answer does in memory and on disk, what it reports
// as changed, and how it keeps to its task when tasks or lists go away or move while it is open.
#include "Builders.h"
#include "TestRegistry.h"
#include "WindowFixtures.h"
#include "app/ReminderWindows.h"
#include "localisation/modLanguage.h"
#include "model/AppState.h"
#include "model/modDatabase.h"
#include "model/modTaskLists.h"
#include "platform/DesktopNotifications.h"
#include "reminders/ReminderScan.h"
#include "ui/main/TaskTableModel.h"
#include "ui/main/frmMain.h"
#include "ui/reminders/frmReminder.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

QDateTime at(int y, int mo, int d, int h, int mi, int s) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// Takes the task by value and zeroes its Uid, so a task read from the database compares equal to a
// freshly built one regardless of the uid that addList's assignUid gave it.
Task withoutUid(Task t) {
    t.Uid = 0;
    return t;
}

// Works on a copy of the list and zeroes each task's Uid, for the same comparisons over whole
// lists.
TaskList withoutUids(TaskList tasks) {
    for (Task& t : tasks)
        t.Uid = 0;
    return tasks;
}

// What the list file keeps of tasks: a reminder that is off keeps none of its fields.
TaskList asStored(const TaskList& tasks) {
    TaskList out;
    // ParseTaskList gives a false value on success, so a parse that fails yields an empty list
    // here rather than a partial one.
    return ParseTaskList(SerializeTaskList(tasks), out) ? TaskList{} : out;
}

// Every reminder window that exists and is not waiting to be deleted.
QList<frmReminder*> reminderWindows() {
    // Deferred deletes are run first, so a window that has called deleteLater is gone from the
    // list and any QPointer to it reads null; the tests call this instead of spinning the event
    // loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<frmReminder*> out;
    // Hidden windows are counted too, so a daily window waiting to show again still appears here.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* r = qobject_cast<frmReminder*>(w))
            out << r;
    return out;
}

// The program's state over a temporary data folder and its main window, with list 1 shown; the main
// window's tick opens the reminder windows as the start-up has it do.
struct Env : TempState {
    // The main window is built over the same state, windows, messages and clock as TempState, so
    // reminder answers and the main window's view see one database.
    frmMain main{app, windows, messages, clock};
    // Filled by onReminderFired and emptied at the start of each tick.
    std::vector<frmReminder*> opened; // by the last tick, in order

    // The clock starts at 10 March 2026, 10:50:20, the moment several tests also tick at.
    Env() : TempState(at(2026, 3, 10, 10, 50, 20)) {
        // List 1 is the shown list; the Refill and shown() checks below depend on this.
        app.db.CurrentList = 1;
        // Each reminder the tick fires opens its window at once and is recorded in firing order,
        // so tick() returns the windows in the order the main window fired them.
        main.onReminderFired = [this](const FiredReminder& fired) {
            opened.push_back(OpenReminderWindow(main, app, clock, fired));
        };
    }
    // Also deletes hidden windows still waiting on their show-again timer.
    ~Env() {
        // The windows refer to this state: none may outlive it.
        for (frmReminder* w : reminderWindows())
            delete w;
    }

    void addList(int n, const QString& name, const TaskList& tasks) {
        // The tree node's key is built by ListKey from the number, and the name is shown in the
        // window title, e.g. "Reminder (Work)".
        app.db.Tree.append(ListKey(n), name, 1);
        // Only raises the highest number: adding list 2 after list 1 gives 2, while adding list 1
        // after list 2 keeps 2.
        app.db.HighestListNumber = std::max(app.db.HighestListNumber, n);
        EnsureListSlots(app.db);
        app.db.list(n) = tasks;
        // Each task gets a uid before the save, so windows can later find their task by uid.
        for (Task& t : app.db.list(n))
            app.db.assignUid(t);
        // Written to disk now, so tests can compare the file before and after an answer.
        SaveTaskList(app.db, n);
    }
    // The number counts from 1: task(1, 2) is index 1 of list 1. The reference writes into memory
    // only; a test must call SaveTaskList to reach the file.
    Task& task(int list, int number) { return app.db.list(list)[size_t(number) - 1]; }
    // The raw bytes of the list file, for byte-for-byte checks that an answer wrote nothing.
    QByteArray file(int list) const { return ReadFile(app.paths.DatabaseDir + ListKey(list)); }
    bool fileExists(int list) const { return QFile::exists(app.paths.DatabaseDir + ListKey(list)); }
    // The tasks of a list as its file holds them.
    TaskList onDisk(int list) const {
        QStringList lines;
        TaskList tasks;
        // A read or parse that fails gives an empty list, since both calls give a false value on
        // success.
        if (!ReadTextLines(app.paths.DatabaseDir + ListKey(list), lines) && !ParseTaskList(lines, tasks))
            return tasks;
        return {};
    }
    // One tick of the main window at `now`, with the windows of whatever fell due.
    std::vector<frmReminder*> tick(const QDateTime& now) {
        clock.set(now);
        // Cleared first so the result holds only this tick's windows; a tick where nothing falls
        // due gives an empty vector.
        opened.clear();
        main.ReminderTick();
        return opened;
    }
    // A window opened for a task directly (so that a test can listen to its beeps before it opens).
    frmReminder* open(int list, int number, int* beeps = nullptr) {
        const Task& t = task(list, number);
        // The reminder handed over carries the list, the 1-based number, the uid and a copy of the
        // task. The beep callback is passed in at opening because the first beep sounds then;
        // without a counter, nullptr is passed.
        return OpenReminderWindow(main, app, clock, {list, number, t.Uid, t},
                                  beeps ? std::function<void()>([beeps] { ++*beeps; }) : nullptr);
    }
    // The texts of the main window's task view, in alphabetical order (whatever the view's sort).
    QStringList shown() const {
        QStringList out;
        // Only the first text column of each row is taken.
        for (const TaskRow& r : main.taskModel()->rows())
            out << r.Texts[0];
        // Sorted, so the checks do not depend on how the view orders its rows.
        out.sort();
        return out;
    }
};

// What a window reports as changed, collected from the moment of the call.
std::shared_ptr<std::vector<ListChange>> changesOf(frmReminder* w) {
    // The vector is shared between the test and the slot, so it stays valid even after the window
    // is deleted. Only changes emitted after this connect are seen.
    auto seen = std::make_shared<std::vector<ListChange>>();
    QObject::connect(w, &frmReminder::listsChanged, [seen](const ListChange& c) { seen->push_back(c); });
    return seen;
}

// One change reported, naming these lists and refilling the shown one this way, with the counts to
// do again and nothing failed.
void expectOneChange(const std::vector<ListChange>& seen, const std::vector<int>& lists,
                     SelectionMode refill) {
    // Exactly one change: a second report, or none, fails here.
    QCOMPARE(seen.size(), size_t(1));
    QCOMPARE(seen[0].Lists, lists);
    QCOMPARE(seen[0].Refill, std::optional(refill));
    // Every answer that changes a task also changes the counts, so each change is expected to say
    // so.
    QVERIFY(seen[0].CountsChanged);
    QVERIFY(seen[0].Failures.empty());
}

QComboBox* options(QWidget* w) {
    // Gives nullptr if the window has no child of that name.
    return w->findChild<QComboBox*>("cmbOptions");
}
QTimer* timer(QWidget* w, const char* name) {
    return w->findChild<QTimer*>(name);
}

// Chooses an entry and presses OK.
void answer(frmReminder* w, int index) {
    // The index must be set before the click, because OK acts on whatever entry is current.
    options(w)->setCurrentIndex(index);
    // The click is delivered at once, so by the next line the answer has been applied and saved.
    QTest::mouseClick(w->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
}

QStringList entries(QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

} // namespace

class ReminderWindowTest : public QObject {
    Q_OBJECT
private slots:
    void offersTheEntriesOfItsKind_data() {
        QTest::addColumn<bool>("isDaily");
        QTest::addColumn<QStringList>("expected");
        // The entry positions here are the indexes later tests answer with. For one-time: 1 done,
        // 2 delete, 3 to 6 the 5, 15, 60 and 120 minute repeats, 7 tomorrow. For daily: 0 close
        // until tomorrow, 1 done, 2 five minutes, 3 switch off, 4 delete.
        QTest::newRow("one-time") << false
                                  << QStringList{"Close the reminder",
                                                 "Mark the task as done",
                                                 "Delete the task",
                                                 "Remind me again in 5 minutes",
                                                 "Remind me again in 15 minutes",
                                                 "Remind me again in 60 minutes",
                                                 "Remind me again in 120 minutes",
                                                 "Remind me again tomorrow at this time"};
        QTest::newRow("daily") << true
                               << QStringList{"Close until tomorrow", "Mark the task as done",
                                              "Remind me again in 5 minutes", "Switch the daily reminder off",
                                              "Delete the task"};
    }
    void offersTheEntriesOfItsKind() {
        QFETCH(bool, isDaily);
        QFETCH(QStringList, expected);
        Env e;
        e.addList(1, "Work", {PlainTask("other")});
        // The one-time task fell due at 10:00, and the tick at 10:50:20 still fires it 50 minutes
        // late. List 1's plain task fires nothing, so exactly one window is expected.
        e.addList(2, "Home & Garden",
                  {isDaily ? DailyTask("water", 9, 0) : OnceTask("water", at(2026, 3, 10, 10, 0, 0))});
        const auto windows = e.tick(at(2026, 3, 10, 10, 50, 20));
        QCOMPARE(windows.size(), size_t(1));
        frmReminder* w = windows.front();
        QVERIFY(w->isVisible());
        QCOMPARE(w->isDaily(), isDaily);
        QCOMPARE(entries(options(w)), expected);
        QCOMPARE(options(w)->currentIndex(), 0);
        // The list name keeps its ampersand in the title.
        QCOMPARE(w->windowTitle(), QString("Reminder (Home & Garden)"));
        QCOMPARE(w->findChild<QLabel*>("lblTitle")->text(), QString("Reminder"));
        QCOMPARE(w->findChild<QLabel*>("lblTitleShadow")->text(), QString("Reminder"));
        QCOMPARE(w->findChild<QLabel*>("lblSubject")->text(), QString("water"));
        // A beep every 1.5 s and a show-again tick every minute; the show-again timer is not
        // running until an answer needs it.
        QCOMPARE(timer(w, "tmrBeep")->interval(), 1500);
        QCOMPARE(timer(w, "tmrShowAgain")->interval(), 60000);
        QVERIFY(!timer(w, "tmrShowAgain")->isActive());
        // Not modal: the main window and other reminders stay usable.
        QCOMPARE(w->windowModality(), Qt::NonModal);
        // The reminder window does not count as an open dialog, so other code that waits for modal
        // windows is not held up by it.
        QCOMPARE(e.windows.OpenDialogCount, 0);
        // The firing was saved before any answer: a one-time reminder is used up on disk too.
        QCOMPARE(e.onDisk(2).front().ReminderType, isDaily ? ReminderKind::Daily : ReminderKind::None);
    }

    void oneTimeAnswers_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("index");
        QTest::addColumn<QDateTime>("remindAt"); // invalid: no new reminder
        QTest::addColumn<bool>("done");
        const QDateTime none;
        // Index 1 is "Mark the task as done"; no new reminder is expected, so the remindAt column
        // holds an invalid moment.
        QTest::newRow("mark done") << at(2026, 3, 10, 10, 50, 20) << 1 << none << true;
        // 10:58:20 plus 5 minutes carries into the hour: 11:03:20.
        QTest::newRow("5 minutes, minute carries")
            << at(2026, 3, 10, 10, 58, 20) << 3 << at(2026, 3, 10, 11, 3, 20) << false;
        QTest::newRow("15 minutes") << at(2026, 3, 10, 10, 50, 20) << 4 << at(2026, 3, 10, 11, 5, 20)
                                    << false;
        // 23:59:10 plus 60 minutes crosses midnight: 00:59:10 on 11 March.
        QTest::newRow("60 minutes past midnight")
            << at(2026, 3, 10, 23, 59, 10) << 5 << at(2026, 3, 11, 0, 59, 10) << false;
        QTest::newRow("120 minutes past midnight")
            << at(2026, 3, 10, 23, 30, 0) << 6 << at(2026, 3, 11, 1, 30, 0) << false;
        // 2026 is not a leap year, so 28 February 23:00 plus 120 minutes is 1 March 01:00.
        QTest::newRow("120 minutes past month end")
            << at(2026, 2, 28, 23, 0, 0) << 6 << at(2026, 3, 1, 1, 0, 0) << false;
        // 31 December 14:00:05 plus one day is 1 January 2027 at 14:00:05.
        QTest::newRow("tomorrow at new year")
            << at(2026, 12, 31, 14, 0, 5) << 7 << at(2027, 1, 1, 14, 0, 5) << false;
    }
    void oneTimeAnswers() {
        QFETCH(QDateTime, now);
        QFETCH(int, index);
        QFETCH(QDateTime, remindAt);
        QFETCH(bool, done);
        Env e;
        // The task falls due 30 seconds before `now`. The tick 10 seconds before `now` fires it,
        // then the clock moves on to `now` before the answer.
        e.addList(1, "Work", {PlainTask("before"), OnceTask("call", now.addSecs(-30)), PlainTask("after")});
        const auto windows = e.tick(now.addSecs(-10));
        QCOMPARE(windows.size(), size_t(1));
        QPointer<frmReminder> w = windows.front();
        const auto seen = changesOf(w);

        // The new moment counts from the answer, not from the opening.
        e.clock.set(now);
        answer(w, index);

        // With no new reminder, the reminder fields keep the original due moment but the kind
        // becomes None. Otherwise the kind is Once at remindAt. The done mark is set only by index
        // 1.
        Task expected = OnceTask("call", remindAt.isValid() ? remindAt : now.addSecs(-30));
        expected.ReminderType = remindAt.isValid() ? ReminderKind::Once : ReminderKind::None;
        expected.Done = done;
        const TaskList wanted{PlainTask("before"), expected, PlainTask("after")};
        QCOMPARE(withoutUids(e.app.db.list(1)), wanted);
        // Compared with what the file can hold, since a reminder that is off keeps none of its
        // fields in the file.
        QCOMPARE(e.onDisk(1), asStored(wanted));
        expectOneChange(*seen, {1}, SelectionMode::ByPosition);
        // All three tasks stay in the shown list, whatever the answer.
        QCOMPARE(e.shown(), QStringList({"after", "before", "call"}));
        // reminderWindows() runs the deferred delete, so the QPointer check below must come after
        // it.
        QVERIFY(reminderWindows().isEmpty());
        QVERIFY(w.isNull());
    }

    void dailyAnswers_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("done");
        QTest::addColumn<int>("reminderType");
        QTest::addColumn<int>("lastReminderDay");
        // Answering close until tomorrow or done keeps the daily reminder, with its day column set
        // to 10, the same number as the tick's day. Switching off clears both the kind and the day
        // to 0.
        QTest::newRow("close until tomorrow") << 0 << false << 2 << 10;
        QTest::newRow("mark done") << 1 << true << 2 << 10;
        QTest::newRow("switch off") << 3 << false << 0 << 0;
    }
    void dailyAnswers() {
        QFETCH(int, index);
        QFETCH(bool, done);
        QFETCH(int, reminderType);
        QFETCH(int, lastReminderDay);
        Env e;
        e.addList(1, "Work", {PlainTask("before"), DailyTask("stretch", 9, 0), PlainTask("after")});
        // 9:00:00 exactly is the daily task's own moment, so the tick fires it.
        const auto windows = e.tick(at(2026, 3, 10, 9, 0, 0));
        QCOMPARE(windows.size(), size_t(1));
        const auto seen = changesOf(windows.front());
        answer(windows.front(), index);

        // The builder's last argument is the done mark.
        Task expected = DailyTask("stretch", 9, 0, 0, 0, done);
        expected.ReminderType = ReminderKind(reminderType);
        expected.LastReminderDay = qint16(lastReminderDay);
        const TaskList wanted{PlainTask("before"), expected, PlainTask("after")};
        QCOMPARE(withoutUids(e.app.db.list(1)), wanted);
        QCOMPARE(e.onDisk(1), asStored(wanted));
        // Daily answers ask the shown list to refill from its first row, while one-time answers
        // keep the position.
        expectOneChange(*seen, {1}, SelectionMode::FirstRow);
        QVERIFY(reminderWindows().isEmpty());
    }

    void closingChangesNothing_data() {
        QTest::addColumn<bool>("byTitleBar");
        QTest::newRow("close entry") << false;
        QTest::newRow("title-bar button") << true;
    }
    void closingChangesNothing() {
        QFETCH(bool, byTitleBar);
        Env e;
        // Beeps are turned on so the test can check that closing ends them after the one at
        // opening.
        e.app.settings.WriteSetting("Reminder", "ReminderSound", QString("1"));
        // The second task has no reminder of its own; the window is opened for it directly through
        // open().
        e.addList(1, "Work", {PlainTask("before"), PlainTask("used-up one-time reminder")});
        int beeps = 0;
        const QByteArray before = e.file(1);
        const TaskList inMemory = e.app.db.list(1);
        // The task list is copied before the window opens, so any change the window makes can be
        // seen.
        frmReminder* w = e.open(1, 2, &beeps);
        QVERIFY(timer(w, "tmrBeep")->isActive());
        const auto seen = changesOf(w);
        if (byTitleBar)
            QVERIFY(w->close());
        else
            answer(w, 0);
        QCOMPARE(e.app.db.list(1), inMemory);
        QCOMPARE(e.file(1), before);
        QVERIFY(seen->empty());
        QVERIFY(reminderWindows().isEmpty());
        // Only the beep at opening sounded; closing stopped the timer before any tick.
        QCOMPARE(beeps, 1);
    }

    void deleteRemovesOnlyThatTask_data() {
        QTest::addColumn<bool>("isDaily");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("current");
        // Delete is entry 2 for a one-time reminder and entry 4 for a daily one, as in the entry
        // lists above; `current` chooses whether list 1 is the shown list.
        QTest::newRow("one-time, shown list") << false << 2 << true;
        QTest::newRow("daily, shown list") << true << 4 << true;
        QTest::newRow("one-time, other list") << false << 2 << false;
    }
    void deleteRemovesOnlyThatTask() {
        QFETCH(bool, isDaily);
        QFETCH(int, index);
        QFETCH(bool, current);
        Env e;
        const TaskList others{PlainTask("first"), PlainTask("third")};
        e.addList(1, "Work",
                  {PlainTask("first"),
                   isDaily ? DailyTask("doomed", 9, 0) : OnceTask("doomed", at(2026, 3, 10, 9, 0, 0)),
                   PlainTask("third")});
        e.addList(2, "Home", {PlainTask("home")});
        // Set after the lists exist and before the tick, so the window opens with the chosen list
        // shown.
        e.app.db.CurrentList = current ? 1 : 2;
        const QByteArray home = e.file(2);
        const auto windows = e.tick(at(2026, 3, 10, 9, 30, 0));
        QCOMPARE(windows.size(), size_t(1));
        const auto seen = changesOf(windows.front());
        answer(windows.front(), index);

        QCOMPARE(withoutUids(e.app.db.list(1)), others);
        QCOMPARE(e.onDisk(1), asStored(others));
        // List 2's file must be byte-for-byte the same: only the task's own list is saved.
        QCOMPARE(e.file(2), home);
        // Even when list 1 is not shown, the change names list 1 and asks for a refill from the
        // first row.
        expectOneChange(*seen, {1}, SelectionMode::FirstRow);
        // The main window shows the list it showed, list 1 without the task.
        QCOMPARE(e.shown(), current ? QStringList({"first", "third"}) : QStringList({"home"}));
    }

    void deletingTheLastTaskDeletesTheFile() {
        Env e;
        e.addList(1, "Work", {OnceTask("only", at(2026, 3, 10, 9, 0, 0))});
        const auto windows = e.tick(at(2026, 3, 10, 9, 30, 0));
        QCOMPARE(windows.size(), size_t(1));
        // Index 2 deletes the only task; the list empties and its file is removed rather than
        // written empty.
        answer(windows.front(), 2);
        QVERIFY(e.app.db.list(1).empty());
        QVERIFY(!e.fileExists(1));
    }

    // The window's task is removed, or its list, while the window waits: the answer acts on nothing.
    void goneTaskIsNotTouched_data() {
        QTest::addColumn<bool>("isDaily");
        QTest::addColumn<bool>("removeList");
        QTest::addColumn<int>("index");
        // Indexes follow the entry lists: for one-time, 2 deletes, 1 marks done, 3 repeats in 5
        // minutes; for daily, 4 deletes, 3 switches off, 1 marks done.
        QTest::newRow("one-time task removed, delete") << false << false << 2;
        QTest::newRow("one-time task removed, done") << false << false << 1;
        QTest::newRow("one-time task removed, again") << false << false << 3;
        QTest::newRow("daily task removed, delete") << true << false << 4;
        QTest::newRow("daily task removed, switch off") << true << false << 3;
        QTest::newRow("one-time list removed, delete") << false << true << 2;
        QTest::newRow("daily list removed, done") << true << true << 1;
    }
    void goneTaskIsNotTouched() {
        QFETCH(bool, isDaily);
        QFETCH(bool, removeList);
        QFETCH(int, index);
        Env e;
        e.addList(1, "Work",
                  {PlainTask("first"),
                   isDaily ? DailyTask("gone", 9, 0) : OnceTask("gone", at(2026, 3, 10, 9, 0, 0)),
                   DailyTask("third", 23, 0), OnceTask("fourth", at(2026, 3, 12, 9, 0, 0))});
        e.addList(2, "Home", {PlainTask("home")});
        const auto windows = e.tick(at(2026, 3, 10, 9, 30, 0));
        QCOMPARE(windows.size(), size_t(1));
        QPointer<frmReminder> w = windows.front();

        if (removeList) {
            e.app.db.Tree.remove(ListKey(1)); // its tasks may linger in the slot: they are not its any more
        } else {
            // RemoveTask takes the task number and then the list, as the move below also shows;
            // this removes the window's own task, the second task of list 1.
            RemoveTask(e.app.db, 2, 1);
            SaveTaskList(e.app.db, 1);
        }
        // Snapshots are taken after the removal, so only what the answer itself does is compared.
        const TaskList list1 = e.app.db.list(1);
        const TaskList list2 = e.app.db.list(2);
        const QByteArray file1 = e.file(1);
        const QByteArray file2 = e.file(2);
        const auto seen = changesOf(w);

        answer(w, index);
        QCOMPARE(e.app.db.list(1), list1);
        QCOMPARE(e.app.db.list(2), list2);
        QCOMPARE(e.file(1), file1);
        QCOMPARE(e.file(2), file2);
        // Nothing is reported, not even a change with no effect.
        QVERIFY(seen->empty());
        QVERIFY(reminderWindows().isEmpty());
        // The window still closes and is deleted after an answer that found no task.
        QVERIFY(w.isNull());
    }

    void movedTaskIsFollowed_data() {
        QTest::addColumn<bool>("toOtherList");
        QTest::newRow("an earlier task removed") << false;
        QTest::newRow("moved to another list") << true;
    }
    void movedTaskIsFollowed() {
        QFETCH(bool, toOtherList);
        Env e;
        e.addList(1, "Work",
                  {PlainTask("first"), PlainTask("second"), OnceTask("mine", at(2026, 3, 10, 9, 0, 0)),
                   PlainTask("fourth")});
        e.addList(2, "Home", {PlainTask("home")});
        const auto windows = e.tick(at(2026, 3, 10, 9, 30, 0));
        QCOMPARE(windows.size(), size_t(1));
        // The uid is read before the move; the window must follow this uid, not the position.
        const quint64 uid = windows.front()->taskUid();

        Task used = OnceTask("mine", at(2026, 3, 10, 9, 0, 0));
        // The one-time reminder was used up when it fired, so the expected task has kind None.
        used.ReminderType = ReminderKind::None;
        if (toOtherList) {
            // What dragging it onto another list does: same record, new place.
            Task moved = e.task(1, 3);
            RemoveTask(e.app.db, 3, 1);
            e.app.db.list(2).push_back(moved);
            SaveTaskList(e.app.db, 1);
            SaveTaskList(e.app.db, 2);
        } else {
            // Removing "first" moves the window's task from position 3 to position 2 in the same
            // list.
            RemoveTask(e.app.db, 1, 1);
            SaveTaskList(e.app.db, 1);
        }
        const QByteArray file1 = e.file(1);
        const auto seen = changesOf(windows.front());
        // Index 1 marks the task done wherever it now lies.
        answer(windows.front(), 1);

        Task done = used;
        done.Done = true;
        if (toOtherList) {
            const TaskList list1{PlainTask("first"), PlainTask("second"), PlainTask("fourth")};
            QCOMPARE(withoutUids(e.app.db.list(1)), list1);
            // List 1's file is left as the move wrote it: the answer saves only the list that
            // holds the task.
            QCOMPARE(e.file(1), file1);
            QCOMPARE(withoutUids(e.app.db.list(2)), TaskList({PlainTask("home"), done}));
            QCOMPARE(e.onDisk(2), asStored(TaskList({PlainTask("home"), done})));
            QCOMPARE(e.app.db.list(2).back().Uid, uid);
            // List 2 is not the one shown.
            expectOneChange(*seen, {2}, SelectionMode::ByPosition);
        } else {
            const TaskList list1{PlainTask("second"), done, PlainTask("fourth")};
            QCOMPARE(withoutUids(e.app.db.list(1)), list1);
            QCOMPARE(e.onDisk(1), asStored(list1));
            expectOneChange(*seen, {1}, SelectionMode::ByPosition);
            // Sorted texts, so the check holds whatever the view's order.
            QCOMPARE(e.shown(), QStringList({"fourth", "mine", "second"}));
        }
    }

    void notesAndAmpersands_data() {
        QTest::addColumn<QString>("notes");
        QTest::newRow("without notes") << QString();
        // The notes mix single and double ampersands and CRLF line ends.
        QTest::newRow("with notes") << QString("Buy A&B\r\nand &C &&");
    }
    void notesAndAmpersands() {
        QFETCH(QString, notes);
        Env e;
        Task t = OnceTask("Salt & pepper && more", at(2026, 3, 10, 9, 0, 0));
        t.Notes = notes;
        e.addList(1, "Work", {t});
        const auto windows = e.tick(at(2026, 3, 10, 9, 30, 0));
        QCOMPARE(windows.size(), size_t(1));
        frmReminder* w = windows.front();

        auto* subject = w->findChild<QLabel*>("lblSubject");
        // Ampersands are shown as typed; with plain text format the label neither doubles nor
        // swallows them.
        QCOMPARE(subject->text(), QString("Salt & pepper && more"));
        QCOMPARE(subject->textFormat(), Qt::PlainText);
        QVERIFY(subject->font().bold());
        auto* box = w->findChild<QPlainTextEdit*>("txtNotes");
        auto* label = w->findChild<QLabel*>("lblNotes");
        QCOMPARE(label->text(), QString("Notes"));
        const bool hasNotes = !notes.isEmpty();
        // The notes box and its label are shown only when the task has notes.
        QCOMPARE(box->isVisibleTo(w), hasNotes);
        QCOMPARE(label->isVisibleTo(w), hasNotes);
        QVERIFY(box->isReadOnly());
        if (hasNotes) {
            // The CRLF line ends become plain newlines in the box.
            QCOMPARE(box->toPlainText(), QString("Buy A&B\nand &C &&"));
            QVERIFY(box->isEnabled());
            // With notes, the combo, OK and both pin buttons sit at y 200, below the notes box.
            QCOMPARE(options(w)->y(), 200);
            QCOMPARE(w->findChild<QPushButton*>("cmdOK")->y(), 200);
            QCOMPARE(w->findChild<QToolButton*>("icmdAlwaysOnTopTurnOn")->y(), 200);
            QCOMPARE(w->findChild<QToolButton*>("icmdAlwaysOnTopTurnOff")->y(), 200);
        }
        // Every control lies inside the window, which is taller with notes.
        QVERIFY(options(w)->geometry().bottom() < w->height());
        QVERIFY(subject->geometry().bottom() < options(w)->y());
        if (hasNotes)
            QVERIFY(box->geometry().bottom() < options(w)->y());
        // Only the window with notes is taller than 200.
        QCOMPARE(w->height() > 200, hasNotes);
    }

    void beeps_data() {
        QTest::addColumn<QString>("sound");
        QTest::addColumn<int>("firstBeep");
        // A missing setting, "0" and a value that is not a number all leave the reminder silent;
        // "1" and " 2" both beep at opening, so leading blanks are accepted.
        QTest::newRow("missing") << QString() << 0;
        QTest::newRow("0") << QString("0") << 0;
        QTest::newRow("not a number") << QString("loud") << 0;
        QTest::newRow("1") << QString("1") << 1;
        QTest::newRow("2 with blanks") << QString(" 2") << 1;
    }
    void beeps() {
        QFETCH(QString, sound);
        QFETCH(int, firstBeep);
        Env e;
        // A null QString marks the "missing" row, where nothing is written.
        if (!sound.isNull())
            e.app.settings.WriteSetting("Reminder", "ReminderSound", sound);
        e.addList(1, "Work", {PlainTask("task")});
        int beeps = 0;
        frmReminder* w = e.open(1, 1, &beeps);
        QCOMPARE(beeps, firstBeep);
        QCOMPARE(timer(w, "tmrBeep")->isActive(), firstBeep > 0);
        if (firstBeep == 0)
            return;
        // Three more, then the timer stops: four in all.
        w->tmrBeepTick();
        w->tmrBeepTick();
        QVERIFY(timer(w, "tmrBeep")->isActive());
        w->tmrBeepTick();
        QCOMPARE(beeps, 4);
        QCOMPARE(w->beepCount(), 3);
        QVERIFY(!timer(w, "tmrBeep")->isActive());
    }

    void okStopsTheBeeps() {
        Env e;
        e.app.settings.WriteSetting("Reminder", "ReminderSound", QString("1"));
        e.addList(1, "Work", {DailyTask("daily", 9, 0)});
        int beeps = 0;
        frmReminder* w = e.open(1, 1, &beeps);
        w->tmrBeepTick();
        // The show-again entry keeps the window (hidden), so its timers can be seen afterwards.
        answer(w, 2);
        QVERIFY(!timer(w, "tmrBeep")->isActive());
        // One beep at opening plus one tick: OK stopped the timer before any more.
        QCOMPARE(beeps, 2);
    }

    void enterAnswersWithTheChosenEntry() {
        Env e;
        e.addList(1, "Work", {OnceTask("call", at(2026, 3, 10, 9, 0, 0))});
        const auto windows = e.tick(at(2026, 3, 10, 9, 30, 0));
        QCOMPARE(windows.size(), size_t(1));
        // Index 1 marks the task done, and the Return key on the focused combo acts as OK does.
        options(windows.front())->setCurrentIndex(1);
        options(windows.front())->setFocus();
        QTest::keyClick(options(windows.front()), Qt::Key_Return);
        QVERIFY(e.task(1, 1).Done);
        QVERIFY(e.onDisk(1).front().Done);
        QVERIFY(reminderWindows().isEmpty());
    }

    void alwaysOnTop_data() {
        QTest::addColumn<bool>("mainOnTop");
        QTest::newRow("main window on top") << true;
        QTest::newRow("main window normal") << false;
    }
    void alwaysOnTop() {
        QFETCH(bool, mainOnTop);
        Env e;
        // Turns the main window on top before the reminder opens, so the window starts with the
        // main window's state.
        if (mainOnTop)
            e.main.cmdAlwaysOnTop();
        e.addList(1, "Work", {PlainTask("task")});
        frmReminder* w = e.open(1, 1);
        auto* turnOn = w->findChild<QToolButton*>("icmdAlwaysOnTopTurnOn");
        auto* turnOff = w->findChild<QToolButton*>("icmdAlwaysOnTopTurnOff");
        // Only one of the two pin buttons is visible at a time, and both share one place. Toggling
        // keeps the window visible even though its window flags change.
        auto check = [&](bool on) {
            QCOMPARE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
            QCOMPARE(turnOff->isVisibleTo(w), on);
            QCOMPARE(turnOn->isVisibleTo(w), !on);
            QVERIFY(w->isVisible());
            QCOMPARE(turnOn->geometry(), turnOff->geometry());
        };
        check(mainOnTop);
        QTest::mouseClick(mainOnTop ? turnOff : turnOn, Qt::LeftButton);
        check(!mainOnTop);
        QTest::mouseClick(mainOnTop ? turnOn : turnOff, Qt::LeftButton);
        check(mainOnTop);
        // Not maximisable, but it can be minimised.
        QVERIFY(!w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    }

    // The main window tells its state; the repeat asks again when its new window opens.
    void alwaysOnTopStateGivenByTheMainWindow() {
        Env e;
        e.addList(1, "Work", {DailyTask("stretch", 9, 0)});
        // The main window is on top when the reminder fires, so the first window carries the
        // stay-on-top flag.
        e.main.cmdAlwaysOnTop();
        const auto windows = e.tick(at(2026, 3, 10, 9, 0, 0));
        QCOMPARE(windows.size(), size_t(1));
        QVERIFY(windows.front()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Index 2 hides the daily window for its five-minute repeat.
        answer(windows.front(), 2);
        // Turned off while the repeat waits; the new window must read this state when it opens,
        // not keep the old one's.
        e.main.cmdAlwaysOnTop();
        QVERIFY(!e.main.isAlwaysOnTop());
        // Five show-again ticks, one a minute, end the five-minute wait and open the new window.
        for (int i = 0; i < 5; ++i)
            windows.front()->tmrShowAgainTick();
        const QList<frmReminder*> now = reminderWindows();
        QCOMPARE(now.size(), 1);
        QVERIFY(!now.front()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(now.front()->findChild<QToolButton*>("icmdAlwaysOnTopTurnOn")->isVisibleTo(now.front()));
    }

    // The daily show-again entry: hidden for five ticks of a minute, then a new window for the same task.
    void dailyShowsAgainAfterFiveMinutes_data() {
        QTest::addColumn<bool>("setUndone");
        QTest::addColumn<int>("openDialogs");
        QTest::newRow("undone again") << true << 0;
        QTest::newRow("stays done") << false << 0;
        // Even with a modal window open, the repeat opens its new window: openDialogs is 1 and one
        // window is still expected.
        QTest::newRow("while a modal window is open") << true << 1;
    }
    void dailyShowsAgainAfterFiveMinutes() {
        QFETCH(bool, setUndone);
        QFETCH(int, openDialogs);
        Env e;
        // "1" asks the repeat to clear the task's done mark when it shows again; "0" leaves the
        // mark alone.
        e.app.settings.WriteSetting("Reminder", "SetRepeatedlyRemindedTasksUndone",
                                    QString(setUndone ? "1" : "0"));
        // The daily task starts done; its last argument is the done mark.
        e.addList(1, "Work", {PlainTask("first"), DailyTask("stretch", 9, 0, 0, 0, true)});
        const auto windows = e.tick(at(2026, 3, 10, 9, 0, 0));
        QCOMPARE(windows.size(), size_t(1));
        QPointer<frmReminder> w = windows.front();
        // The user ticks it done again before answering.
        e.task(1, 2).Done = true;
        SaveTaskList(e.app.db, 1);
        const QByteArray before = e.file(1);
        const auto seen = changesOf(w);

        // The answer hides the window and starts the minute timer, but writes nothing and reports
        // nothing yet.
        answer(w, 2);
        QVERIFY(!w.isNull());
        QVERIFY(w->isHidden());
        QVERIFY(timer(w, "tmrShowAgain")->isActive());
        QCOMPARE(e.file(1), before);
        QVERIFY(seen->empty());

        e.windows.OpenDialogCount = openDialogs;
        // The user removes an earlier task meanwhile: the repeat still finds its own.
        RemoveTask(e.app.db, 1, 1);
        SaveTaskList(e.app.db, 1);
        const QByteArray afterRemoval = e.file(1);
        // Four ticks, each a minute later on the clock, count the repeat up to 4 and keep the same
        // single window without touching the file.
        for (int minute = 1; minute <= 4; ++minute) {
            e.clock.advance(60);
            w->tmrShowAgainTick();
            QCOMPARE(w->repeatCount(), minute);
            QCOMPARE(reminderWindows(), QList<frmReminder*>{w.data()});
        }
        QCOMPARE(e.file(1), afterRemoval);
        // The fifth minute ends the wait: the old window goes and a new one opens for the same
        // uid, now task 1 because "first" was removed.
        e.clock.advance(60);
        w->tmrShowAgainTick();

        const QList<frmReminder*> now = reminderWindows();
        QVERIFY(w.isNull());
        QCOMPARE(now.size(), 1);
        frmReminder* next = now.front();
        QVERIFY(next->isVisible());
        QVERIFY(next->isDaily());
        QCOMPARE(next->taskUid(), e.task(1, 1).Uid);
        QCOMPARE(next->findChild<QLabel*>("lblSubject")->text(), QString("stretch"));
        // With the setting on, the done mark is cleared in memory and on disk; with it off, the
        // task stays done.
        QCOMPARE(e.task(1, 1).Done, !setUndone);
        QCOMPARE(e.onDisk(1).front().Done, !setUndone);
        QCOMPARE(e.task(1, 1).ReminderType, ReminderKind::Daily);
        // The daily reminder's date column moves on, whatever happens to the done mark.
        expectOneChange(*seen, {1}, SelectionMode::ByPosition);

        // The new window answers like the first.
        answer(next, 3);
        QCOMPARE(e.onDisk(1).front().ReminderType, ReminderKind::None);
    }

    // An answer from outside the window (a desktop notification's action) does what OK does with that
    // entry, and the window tells that it is done with: closed, or hidden for a daily one's 15 minutes.
    void answersFromOutside_data() {
        QTest::addColumn<bool>("daily");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("waitTicks"); // 0: the window closes
        QTest::addColumn<bool>("done");
        // waitTicks is the number of minute ticks a hidden daily window waits: 15 for "remind in
        // 15 minutes", and 0 where the window closes at once.
        QTest::newRow("once done") << false << NoticeAction::Done << 0 << true;
        QTest::newRow("once in 15 minutes") << false << NoticeAction::RemindIn15 << 0 << false;
        QTest::newRow("daily done") << true << NoticeAction::Done << 0 << true;
        QTest::newRow("daily in 15 minutes") << true << NoticeAction::RemindIn15 << 15 << false;
    }
    void answersFromOutside() {
        QFETCH(bool, daily);
        QFETCH(QString, key);
        QFETCH(int, waitTicks);
        QFETCH(bool, done);
        Env e;
        e.addList(1, "Work",
                  {daily ? DailyTask("stretch", 10, 50, 0) : OnceTask("call", at(2026, 3, 10, 10, 50, 0))});
        const auto windows = e.tick(at(2026, 3, 10, 10, 50, 20));
        QCOMPARE(windows.size(), size_t(1));
        QPointer<frmReminder> w = windows.front();
        int dismissed = 0;
        QObject::connect(w, &frmReminder::dismissed, [&dismissed] { ++dismissed; });

        // The action key and the reminder's kind are turned into the answer the window takes; the
        // test dereferences the result, so these keys must give one.
        w->Answer(*AnswerOfNoticeAction(key, daily));
        QCOMPARE(dismissed, 1);
        QCOMPARE(e.onDisk(1).front().Done, done);
        QCOMPARE(e.task(1, 1).Done, done);
        if (waitTicks == 0) {
            QVERIFY(reminderWindows().isEmpty());
            if (key == NoticeAction::RemindIn15)
                QCOMPARE(e.onDisk(1).front().ReminderMinute, qint16(5));
            return;
        }
        QVERIFY(w->isHidden());
        // Fourteen ticks keep the same hidden window; the fifteenth replaces it with a new one.
        for (int minute = 1; minute < waitTicks; ++minute)
            w->tmrShowAgainTick();
        QCOMPARE(reminderWindows(), QList<frmReminder*>{w.data()});
        w->tmrShowAgainTick();
        QCOMPARE(reminderWindows().size(), 1);
        QVERIFY(w.isNull());
        // The daily reminder stays daily across the 15-minute repeat.
        QCOMPARE(e.onDisk(1).front().ReminderType, ReminderKind::Daily);
    }

    // A notification's action answers the window it belongs to and no other; while one of the
    // program's modal windows is open it waits, as the window's own OK does.
    void notificationActionsAnswerTheirWindow_data() {
        QTest::addColumn<int>("openDialogs");
        QTest::newRow("no modal window") << 0;
        QTest::newRow("a modal window open") << 1;
    }
    void notificationActionsAnswerTheirWindow() {
        QFETCH(int, openDialogs);
        Env e;
        DesktopNotifications notices; // the tests have no session bus: it only hands out handles
        // Replaces Env's handler so each window also gets the notifications object and hands out
        // its own handle.
        e.main.onReminderFired = [&e, &notices](const FiredReminder& fired) {
            e.opened.push_back(OpenReminderWindow(e.main, e.app, e.clock, fired, {}, &notices));
        };
        const QDateTime due = at(2026, 3, 10, 10, 50, 0);
        // Two one-time tasks fall due together, so two windows and two notifications are opened in
        // list order.
        e.addList(1, "Work", {OnceTask("call", due), OnceTask("write", due)});
        const auto windows = e.tick(at(2026, 3, 10, 10, 50, 20));
        QCOMPARE(windows.size(), size_t(2));

        e.windows.OpenDialogCount = openDialogs;
        emit notices.actionInvoked(2, NoticeAction::Done); // the second notification: "write"
        if (openDialogs > 0) {
            // Waits long enough for a retry to have acted; the task must still be undone and both
            // windows still open while the modal count is 1.
            QTest::qWait(700);
            QVERIFY(!e.onDisk(1)[1].Done);
            QCOMPARE(reminderWindows().size(), 2);
            e.windows.OpenDialogCount = 0;
        }
        // QTRY_VERIFY polls until the delayed answer arrives once the modal window is gone.
        QTRY_VERIFY(e.onDisk(1)[1].Done);
        QVERIFY(!e.onDisk(1)[0].Done);
        // Only the window for "write" closed; the first window is untouched.
        QCOMPARE(reminderWindows(), QList<frmReminder*>{windows[0]});
    }

    void showAgainEndsQuietlyWhenTheTaskIsGone_data() {
        QTest::addColumn<bool>("removeList");
        QTest::newRow("task removed") << false;
        QTest::newRow("list removed") << true;
    }
    void showAgainEndsQuietlyWhenTheTaskIsGone() {
        QFETCH(bool, removeList);
        Env e;
        e.app.settings.WriteSetting("Reminder", "SetRepeatedlyRemindedTasksUndone", QString("1"));
        // The second task is done and the setting clears done marks, so a repeat that went by
        // position after the removal would wrongly clear "second".
        e.addList(1, "Work", {DailyTask("stretch", 9, 0, 0, 0, true), PlainTask("second", true)});
        const auto windows = e.tick(at(2026, 3, 10, 9, 0, 0));
        QCOMPARE(windows.size(), size_t(1));
        QPointer<frmReminder> w = windows.front();
        // Index 2 starts the five-minute repeat before the task or list goes away.
        answer(w, 2);
        if (removeList) {
            e.app.db.Tree.remove(ListKey(1));
        } else {
            RemoveTask(e.app.db, 1, 1);
            SaveTaskList(e.app.db, 1);
        }
        const TaskList left = e.app.db.list(1);
        const QByteArray file = e.file(1);
        const auto seen = changesOf(w);
        // The full five minutes pass; at the end the repeat finds no task, opens nothing, writes
        // nothing and reports nothing.
        for (int i = 0; i < 5; ++i)
            w->tmrShowAgainTick();
        QVERIFY(reminderWindows().isEmpty());
        QCOMPARE(e.app.db.list(1), left);
        QCOMPARE(e.file(1), file);
        QVERIFY(seen->empty());
    }

    // A one-time reminder set in the task editor while the daily repeat waited is still to come.
    void showAgainKeepsAPendingOneTimeReminder() {
        Env e;
        e.addList(1, "Work", {DailyTask("stretch", 9, 0)});
        const auto windows = e.tick(at(2026, 3, 10, 9, 0, 0));
        QCOMPARE(windows.size(), size_t(1));
        frmReminder* w = windows.front();
        answer(w, 2);
        // The editor's change: the same task, now with a one-time reminder on 12 March at 8:00.
        const Task changed = OnceTask("stretch", at(2026, 3, 12, 8, 0, 0));
        const quint64 uid = w->taskUid();
        e.task(1, 1) = changed;
        // The uid is restored so the repeat still recognises the task as its own.
        e.task(1, 1).Uid = uid;
        SaveTaskList(e.app.db, 1);
        for (int i = 0; i < 5; ++i)
            w->tmrShowAgainTick();
        const QList<frmReminder*> now = reminderWindows();
        QCOMPARE(now.size(), 1);
        // The new window follows the task's current kind and is not daily, and the pending
        // one-time reminder is left as set, in memory and on disk.
        QVERIFY(!now.front()->isDaily());
        QCOMPARE(withoutUid(e.task(1, 1)), changed);
        QCOMPARE(e.onDisk(1).front(), changed);
    }

    void twoRemindersInOneSecondOpenTwoWindows() {
        Env e;
        e.addList(1, "Work", {OnceTask("one", at(2026, 3, 10, 9, 0, 0)), PlainTask("plain")});
        e.addList(2, "Home", {DailyTask("two", 9, 0)});
        // The one-time and daily tasks fall due in the same second; both fire in one tick, in list
        // order.
        const auto windows = e.tick(at(2026, 3, 10, 9, 0, 0));
        QCOMPARE(windows.size(), size_t(2));
        QCOMPARE(windows[0]->findChild<QLabel*>("lblSubject")->text(), QString("one"));
        QCOMPARE(windows[0]->windowTitle(), QString("Reminder (Work)"));
        QCOMPARE(windows[1]->findChild<QLabel*>("lblSubject")->text(), QString("two"));
        QCOMPARE(windows[1]->windowTitle(), QString("Reminder (Home)"));
        QCOMPARE(reminderWindows().size(), 2);
        // Both firings were saved at once: the one-time reminder is used up on disk, and the daily
        // one's day column is 10.
        QCOMPARE(e.onDisk(1).front().ReminderType, ReminderKind::None);
        QCOMPARE(e.onDisk(2).front().LastReminderDay, 10);
        // Answering one leaves the other open.
        answer(windows[0], 0);
        QCOMPARE(reminderWindows(), QList<frmReminder*>{windows[1]});
        QVERIFY(windows[1]->isVisible());
    }

    // Windows that fall due together step down and right by a title bar instead of covering each
    // other; one that opens after the others have closed takes the first place again.
    void windowsThatFallDueTogetherCascade() {
        Env e;
        e.addList(1, "Work", {DailyTask("one", 9, 0), DailyTask("two", 9, 0), DailyTask("three", 9, 0)});
        const auto windows = e.tick(at(2026, 3, 10, 9, 0, 0));
        QCOMPARE(windows.size(), size_t(3));
        const QPoint first = windows[0]->pos();
        // The offset between the first two windows is the cascade step, positive and equal in x
        // and y.
        const QPoint step = windows[1]->pos() - first;
        QVERIFY(step.x() > 0);
        QCOMPARE(step.y(), step.x());
        // The third window lies two steps from the first.
        QCOMPARE(windows[2]->pos(), first + 2 * step);
        for (frmReminder* w : windows)
            w->close();
        // Next day's tick fires all three daily tasks again; with no windows left open, the first
        // takes the original place.
        const auto later = e.tick(at(2026, 3, 11, 9, 0, 0));
        QCOMPARE(later.size(), size_t(3));
        QCOMPARE(later[0]->pos(), first);
    }
};

DZ_TEST(ReminderWindowTest)
#include "tst_reminderwindow.moc"
