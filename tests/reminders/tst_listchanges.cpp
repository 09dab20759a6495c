// What every core operation that changes tasks reports as changed: the lists it saved (or tried), how
// the shown list is refilled, which task is selected alone, whether the counts may change, and the
// failures when one list's file cannot be written.
#include "Builders.h"
#include "TestRegistry.h"
#include "localisation/LangIds.h"
#include "model/BatchSet.h"
#include "model/ListChange.h"
#include "model/TaskEditorRules.h"
#include "model/modDatabase.h"
#include "model/modTasks.h"
#include "reminders/ReminderAnswers.h"
#include "reminders/ReminderScan.h"
#include <QFileInfo>
#include <QTest>
#include <functional>

namespace {

// One fixed moment, 10:00 on 10 March, shared by the fixture and every operation: list 2's
// one-time reminder fell due a minute earlier, and list 3's daily one at 9:00.
const QDateTime Now(QDate(2026, 3, 10), QTime(10, 0));

// List 1 is shown; list 2 holds a one-time reminder that is due, list 3 a daily one that is due.
struct ThreeLists : TempApp {
    // Passed to the clean-up of done tasks, whose notice text comes from it.
    LangStrings lang;
    ThreeLists() {
        // Each list gets a tree node, because the reminder scan looks only at lists that have one.
        for (int n : {1, 2, 3})
            db.Tree.append(ListKey(n), QStringLiteral("List %1").arg(n), 0);
        // The highest number is set before EnsureListSlots, so slots up to list 3 exist for the
        // assignments below.
        db.HighestListNumber = 3;
        EnsureListSlots(db);
        // b in list 1 and y in list 3 are done, so the clean-up finds exactly two tasks, in lists
        // 1 and 3, and none in list 2.
        db.list(1) = {PlainTask("a"), PlainTask("b", true), PlainTask("c")};
        db.list(2) = {OnceTask("call", Now.addSecs(-60)), PlainTask("x")};
        db.list(3) = {DailyTask("stretch", 9, 0), PlainTask("y", true)};
        for (int n : {1, 2, 3}) {
            // Identities are given before saving, so operations that look a task up by uid, such
            // as FireAgain and updates, can find it.
            for (Task& t : db.list(n))
                db.assignUid(t);
            // Every list starts with a file, so later reads show what the operation itself wrote.
            QVERIFY(!SaveTaskList(db, n));
        }
        db.CurrentList = 1;
    }
    // From now on the file of list 2 cannot be written.
    void failList2() {
        // Replaces the write hook: writes to list 2 fail as disk full, and every other file still
        // goes through WriteFileAtomically.
        db.WriteFile = [](const QString& path, const QByteArray& bytes) -> MaybeFailure {
            if (QFileInfo(path).fileName() == "list2")
                return Failure{ErrorCode::DiskFull, "full"};
            return WriteFileAtomically(path, bytes);
        };
    }
};

using Operation = std::function<ListChange(ThreeLists&)>;
using Lists = std::vector<int>;

// Editor fields with only the text filled in, enough to add or update a task.
EditorFields fieldsWithText(const QString& text) {
    EditorFields f;
    f.Text = text;
    return f;
}

} // namespace

// Lets these types be QTest data columns.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(Lists)
Q_DECLARE_METATYPE(std::optional<SelectionMode>)

class ListChangesTest : public QObject {
    Q_OBJECT
private slots:
    // Each row runs one operation on a fresh fixture. It gives the lists that must be saved, in
    // order, and the refill mode (none when the shown list needs no refresh). It also gives the
    // task number to select alone (0 for none), whether counts may change, and the lists named
    // when list 2 cannot be written.
    void eachOperationSaysWhatChanged_data() {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<Lists>("lists");
        QTest::addColumn<std::optional<SelectionMode>>("refill");
        QTest::addColumn<int>("selectOnly");
        QTest::addColumn<bool>("counts");
        QTest::addColumn<Lists>("listsWhenList2Fails"); // the failures then name list 2 alone
        using S = SelectionMode;
        const std::optional<SelectionMode> none;
        // A short helper, so each row reads as a name followed by its values.
        auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };

        // The new task becomes task 4 of list 1, after a, b and c, and is the one selected alone.
        row("add from the editor") << Operation([](ThreeLists& f) {
            return AddTaskFromFields(f.db, 1, fieldsWithText("new"), Now);
        }) << Lists{1} << std::optional(S::FirstRow)
                                   << 4 << true << Lists{1};
        row("update from the editor") << Operation([](ThreeLists& f) {
            return UpdateTaskFromFields(f.db, 2, 2, f.db.list(2)[1].Uid, false, fieldsWithText("z"), Now);
        }) << Lists{2} << std::optional(S::ByPosition)
                                      << 0 << true << Lists{2};
        // An unknown uid saves nothing and leaves the counts alone, but still asks for a refill by
        // position.
        row("update of a task that is gone") << Operation([](ThreeLists& f) {
            return UpdateTaskFromFields(f.db, 1, 1, 999999, false, fieldsWithText("z"), Now);
        }) << Lists{} << std::optional(S::ByPosition)
                                             << 0 << false << Lists{};
        // A priority change keeps the counts, while the due-date and done rows below may change
        // them.
        row("batch priority") << Operation([](ThreeLists& f) {
            return SetTasks(f.db, 2, {1, 2}, BatchChange::priority(5));
        }) << Lists{2} << std::optional(S::ByTask)
                              << 0 << false << Lists{2};
        row("batch due date") << Operation([](ThreeLists& f) {
            return SetTasks(f.db, 1, {1}, BatchChange::dueDate(QDate(2026, 3, 11)));
        }) << Lists{1} << std::optional(S::ByTask)
                              << 0 << true << Lists{1};
        row("marked done") << Operation([](ThreeLists& f) {
            return SetTasks(f.db, 1, {1, 3}, BatchChange::done(true));
        }) << Lists{1} << std::optional(S::ByTask)
                           << 0 << true << Lists{1};
        row("edited in place") << Operation([](ThreeLists& f) { return SaveEditedList(f.db, 2); }) << Lists{2}
                               << std::optional(S::ByPosition) << 0 << false << Lists{2};
        // The target is saved first; when it fails the move is undone and the source is not written.
        row("move") << Operation([](ThreeLists& f) {
            return MoveTasks(f.db, 1, {1, 3}, 2);
        }) << Lists{2, 1}
                    << std::optional(S::FirstRow) << 0 << true << Lists{2};
        row("remove") << Operation([](ThreeLists& f) { return RemoveTasks(f.db, 2, {2}); }) << Lists{2}
                      << std::optional(S::FirstRow) << 0 << true << Lists{2};
        // Lists 1 and 3 each hold one done task; list 2 holds none and is left out.
        row("remove finished") << Operation([](ThreeLists& f) { return RemoveFinishedTasks(f.db, f.lang); })
                               << Lists{1, 3} << std::optional(S::FirstRow) << 0 << true << Lists{1, 3};
        row("one-time answer: done") << Operation([](ThreeLists& f) {
            return AnswerReminder(f.db, 2, 1, false, ReminderAnswer::MarkDone, Now).Change;
        }) << Lists{2} << std::optional(S::ByPosition)
                                     << 0 << true << Lists{2};
        row("one-time answer: remove") << Operation([](ThreeLists& f) {
            return AnswerReminder(f.db, 2, 1, false, ReminderAnswer::RemoveTask, Now).Change;
        }) << Lists{2} << std::optional(S::FirstRow)
                                       << 0 << true << Lists{2};
        row("one-time answer: again in an hour") << Operation([](ThreeLists& f) {
            return AnswerReminder(f.db, 2, 1, false, ReminderAnswer::RemindIn60, Now).Change;
        }) << Lists{2} << std::optional(S::ByPosition)
                                                 << 0 << true << Lists{2};
        // Closing a one-time window saves nothing, like the daily five-minute answer below.
        row("one-time answer: close") << Operation([](ThreeLists& f) {
            return AnswerReminder(f.db, 2, 1, false, ReminderAnswer::Close, Now).Change;
        }) << Lists{} << std::optional(S::ByPosition)
                                      << 0 << false << Lists{};
        row("daily answer: OK") << Operation([](ThreeLists& f) {
            return AnswerReminder(f.db, 3, 1, true, ReminderAnswer::Close, Now).Change;
        }) << Lists{3} << std::optional(S::FirstRow)
                                << 0 << true << Lists{3};
        row("daily answer: again in five minutes") << Operation([](ThreeLists& f) {
            return AnswerReminder(f.db, 3, 1, true, ReminderAnswer::ShowAgainSoon, Now).Change;
        }) << Lists{} << std::optional(S::ByPosition)
                                                   << 0 << false << Lists{};
        // A used-up one-time reminder leaves its row as it was; a daily one moves its date on.
        row("fired: one-time and daily")
            << Operation([](ThreeLists& f) { return TakeDueReminders(f.db, Now).Change; }) << Lists{2, 3}
            << std::optional(S::ByPosition) << 0 << true << Lists{2, 3};
        // With the daily reminder switched off, only the one-time one fires: list 2 is saved, but
        // no refill and no count change are asked for.
        row("fired: one-time only") << Operation([](ThreeLists& f) {
            f.db.list(3)[0].ReminderType = ReminderKind::None;
            return TakeDueReminders(f.db, Now).Change;
        }) << Lists{2} << none << 0 << false
                                    << Lists{2};
        row("fired: nothing due") << Operation([](ThreeLists& f) {
            // Two hours before Now neither reminder is due, so nothing is saved.
            return TakeDueReminders(f.db, Now.addSecs(-2 * 3600)).Change;
        }) << Lists{} << none << 0 << false
                                  << Lists{};
        // FireAgain on the daily task saves list 3; on the one-time task, which has not been taken
        // yet, it changes nothing.
        row("fired again after five minutes")
            << Operation([](ThreeLists& f) { return FireAgain(f.db, f.db.list(3)[0].Uid, false).Change; })
            << Lists{3} << std::optional(S::ByPosition) << 0 << true << Lists{3};
        row("fired again: a one-time reminder still to come")
            << Operation([](ThreeLists& f) { return FireAgain(f.db, f.db.list(2)[0].Uid, false).Change; })
            << Lists{} << none << 0 << false << Lists{};
    }
    void eachOperationSaysWhatChanged() {
        QFETCH(Operation, operation);
        QFETCH(Lists, lists);
        QFETCH(std::optional<SelectionMode>, refill);
        QFETCH(int, selectOnly);
        QFETCH(bool, counts);
        QFETCH(Lists, listsWhenList2Fails);

        // First run: every write succeeds, so there must be no failures.
        ThreeLists f;
        const ListChange change = operation(f);
        QCOMPARE(change.Lists, lists);
        QVERIFY(change.Failures.empty());
        QCOMPARE(change.Refill, refill);
        QCOMPARE(change.SelectOnly, selectOnly);
        QCOMPARE(change.CountsChanged, counts);
        // Every list it names is on disk as it is in memory.
        for (int n : lists) {
            TaskList onDisk;
            QStringList lines;
            // When the file cannot be read the on-disk list stays empty, so the list in memory
            // must be empty too.
            if (!ReadTextLines(f.paths.DatabaseDir + ListKey(n), lines))
                QVERIFY(!ParseTaskList(lines, onDisk));
            QCOMPARE(onDisk.size(), f.db.list(n).size());
        }

        // A second fixture, untouched by the first run, in which only list 2's file fails.
        ThreeLists failing;
        failing.failList2();
        const ListChange failed = operation(failing);
        // A failed save cuts the list short; a move, for example, names only its target, list 2,
        // because the source is then not written.
        QCOMPARE(failed.Lists, listsWhenList2Fails);
        QStringList files;
        for (const Failure& e : failed.Failures)
            files << e.File;
        // The failures name list 2's file alone, and only when the change touches list 2.
        QCOMPARE(files, failed.touches(2) ? QStringList{"list2"} : QStringList{});
    }

    // Only the clean-up of done tasks has something to tell besides its failures.
    void aCleanUpTellsHowManyItRemoved() {
        ThreeLists f;
        // The notice is the count, a space, then this text, so the two done tasks give "2 done
        // tasks removed.".
        f.lang.set(Str::FinishedRemoved, "done tasks removed.");
        QCOMPARE(RemoveFinishedTasks(f.db, f.lang).Notice.value_or(QString()),
                 QString("2 done tasks removed."));
        // A batch change reports no notice.
        QVERIFY(!SetTasks(f.db, 1, {1}, BatchChange::done(true)).Notice);
    }
};

DZ_TEST(ListChangesTest)
#include "tst_listchanges.moc"
