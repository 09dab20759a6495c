// Commands of the main window: batch priority, dragging tasks and lists onto the tree, the clipboard,
// toolbar buttons by tag, and the once-a-second tick.
#include "Builders.h"
#include "StartedProgram.h"
#include "TestRegistry.h"
#include "localisation/LangIds.h"
#include "model/AppState.h"
#include "reminders/ReminderScan.h"
#include "ui/main/TaskTableModel.h"
#include "ui/main/frmMain.h"
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

namespace {
// Task "two": a one-time reminder at 10:00:30 on the clock's day, and a note.
QByteArray two() {
    // The same block is used both to write list1 and to build the expected list2 bytes, so the
    // byte comparison after a move covers every field.
    return TaskBlock("two", 2, false, {"0", "1", "10", "0", "30", "2026", "12", "12", "note"});
}

// A (list1) with its child A1 (list3), then B (list2); list1 has four tasks of priorities 1 to 4.
struct Running : StartedProgram {
    Running() {
        // Each list takes four lines; A1's fourth line names list1 as its parent, and the two
        // roots have "none" there.
        write("database/tree.txt",
              crlf({"A", "1", "list1", "none", "A1", "2", "list3", "list1", "B", "3", "list2", "none"}));
        write("database/list1", TaskBlock("one", 1) + two() + TaskBlock("three", 3) + TaskBlock("four", 4));
        write("database/list2", TaskBlock("other"));
        // The program starts only after all the files are written, so it loads exactly this data.
        start();
    }
    // Task texts in the order they are stored in memory, not the order the view shows.
    QStringList texts(int list) { return TaskTexts(app().db.list(list)); }
};
} // namespace

class CommandsTest : public QObject {
    Q_OBJECT
private slots:
    // Priority[n] sets priority n+1 on every selected task: Priority[4] gives "one" and "three"
    // priority 5, Priority[0] gives "three" priority 1, and "two" is left at 2.
    void priorityItemsChangeTheSelectedTasks() {
        Running s;
        s.w().selectRows({s.rowOf("one"), s.rowOf("three")});
        s.w().actions().Priority[4]->trigger();
        QCOMPARE(s.app().db.list(1)[0].Priority, 5);
        QCOMPARE(s.app().db.list(1)[2].Priority, 5);
        QCOMPARE(s.app().db.list(1)[1].Priority, 2);
        QCOMPARE(s.w().selectedTaskNumbers().size(), 2);
        // The file is rewritten at once, and its first block now shows "one" with priority 5.
        QVERIFY(s.file("database/list1").startsWith(crlf({"one", "", "5"})));
        s.w().actions().Priority[0]->trigger();
        QCOMPARE(s.app().db.list(1)[2].Priority, 1);
    }

    // Tasks dropped on another list are taken out of their own list and added to the target, with
    // both files rewritten.
    void tasksDroppedOnAnotherListMove() {
        Running s;
        // The Uid of "two" is saved before the move and compared afterwards to show it is
        // unchanged.
        const quint64 uid = s.app().db.list(1)[1].Uid;
        s.w().selectRows({s.rowOf("two"), s.rowOf("four")});
        // For a task drop the dragged-list key is left empty; only the target key matters.
        s.w().DropOnTree(frmMain::DragKind::Tasks, {}, "list2");
        QCOMPARE(s.texts(1), QStringList({"one", "three"}));
        // In the order the view shows them (by text).
        QCOMPARE(s.texts(2), QStringList({"other", "four", "two"}));
        // Every field goes along, and the task keeps its identity for an open reminder window.
        const Task& moved = s.app().db.list(2)[2];
        QCOMPARE(moved.ReminderType, ReminderKind::Once);
        QCOMPARE(moved.Notes, QString("note"));
        QCOMPARE(moved.Uid, uid);
        // In the target file "four" comes before "two", matching the view's order by text.
        QCOMPARE(s.file("database/list2"), TaskBlock("other") + TaskBlock("four", 4) + two());
        QCOMPARE(s.file("database/list1"), TaskBlock("one", 1) + TaskBlock("three", 3));
        QCOMPARE(s.w().selectedTaskNumbers(), QVector<int>({1}));
    }

    // When the target list cannot be saved, the move is rolled back in memory and neither file
    // changes.
    void aMoveWhoseTargetCannotBeWrittenIsUndone() {
        Running s;
        // A folder where the target's safety copy belongs: the target's save fails before it starts.
        QVERIFY(QDir().mkpath(s.dir.filePath("failsafe/list2/blocker")));
        const QByteArray list1 = s.file("database/list1");
        const QByteArray list2 = s.file("database/list2");
        s.w().selectRows({s.rowOf("two")});
        s.w().DropOnTree(frmMain::DragKind::Tasks, {}, "list2");
        // An error message is shown for the failed save.
        QVERIFY(!s.messages.shown.empty());
        QCOMPARE(s.messages.shown.back().title, QString("Error - Devuzud Irir"));
        // The source file was not written without the task, and memory agrees with the files.
        QCOMPARE(s.file("database/list1"), list1);
        QCOMPARE(s.file("database/list2"), list2);
        QCOMPARE(s.texts(1), QStringList({"one", "two", "three", "four"}));
        QCOMPARE(s.texts(2), QStringList({"other"}));
        // The view still shows all four tasks of list1.
        QCOMPARE(s.w().taskModel()->rows().size(), size_t(4));
        // A later save of the source keeps the task.
        s.w().selectRows({s.rowOf("one")});
        s.w().actions().Priority[4]->trigger();
        // Priority 5 is set on "one" only so that list1 gets saved again; that save still contains
        // "two".
        QVERIFY(s.file("database/list1").contains(crlf({"two"})));
    }

    // Removing the done tasks of two lists when the second list's file cannot be written: the shown list
    // is refilled and counted again before the one error, which names that file, comes up.
    void aFailedSaveOfASecondListIsToldOnceAfterTheRefill() {
        // Both lists get their own done task here, so one command has two files to save.
        StartedProgram s;
        s.write("database/tree.txt", crlf({"A", "1", "list1", "none", "B", "3", "list2", "none"}));
        s.write("database/list1", TaskBlock("done here", 3, true) + TaskBlock("kept here"));
        s.write("database/list2", TaskBlock("done there", 3, true) + TaskBlock("kept there"));
        s.start();
        QCOMPARE(s.app().db.CurrentList, 1);
        QCOMPARE(s.rowTexts().size(), 2);
        const QString doneBefore = s.w().countLabel(2)->text();
        // Only a write to a file named list2 fails; every other write goes to WriteFileAtomically
        // as usual.
        s.app().db.WriteFile = [](const QString& path, const QByteArray& bytes) -> MaybeFailure {
            if (QFileInfo(path).fileName() == "list2")
                return Failure{ErrorCode::DiskFull, "Disk full"};
            return WriteFileAtomically(path, bytes);
        };
        // The state of the window at the moment the error is shown, to prove the refill came
        // before it.
        struct Seen {
            QString text;
            QStringList rows;
            QString done;
        };
        std::vector<Seen> errors;
        // Only messages with the error icon are recorded; the notice that follows is left out.
        s.messages.onShow = [&](const ScriptedMessages::Shown& m) {
            if (m.icon == MsgIcon::Error)
                errors.push_back({m.text, s.rowTexts(), s.w().countLabel(2)->text()});
        };
        s.w().cmdRemoveFinished();

        QCOMPARE(errors.size(), size_t(1));
        QVERIFY2(errors[0].text.contains("list2"), qPrintable(errors[0].text));
        QCOMPARE(errors[0].rows, QStringList({"kept here"}));
        // The done count shown changed before the error appeared, so the counts were taken again
        // first.
        QVERIFY(errors[0].done != doneBefore);
        QCOMPARE(s.file("database/list1"), TaskBlock("kept here"));
        // The notice comes last.
        QCOMPARE(s.messages.shown.back().text, "2 " + s.app().lang(Str::FinishedRemoved));
    }

    // Dropping tasks on their own list moves them to its end; dropping with no target key moves
    // nothing.
    void tasksDroppedOnTheirOwnListGoToItsEnd() {
        Running s;
        s.w().selectRows({s.rowOf("one")});
        s.w().DropOnTree(frmMain::DragKind::Tasks, {}, "list1");
        QCOMPARE(s.texts(1), QStringList({"two", "three", "four", "one"}));
        // On empty space nothing moves.
        s.w().selectRows({s.rowOf("two")});
        s.w().DropOnTree(frmMain::DragKind::Tasks, {}, {});
        QCOMPARE(s.texts(1), QStringList({"two", "three", "four", "one"}));
    }

    // The tree starts in preorder list1, list3 (child of list1), list2. Moving list2 under list3
    // keeps that order but gives list2 the parent list3; moving list3 to the roots puts it after
    // list2. Dropping a list on itself or into its own subtree changes nothing.
    void listsDraggedInTheTree_data() {
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("preorder");
        QTest::addColumn<QString>("parent");
        QTest::newRow("under another list") << "list2"
                                            << "list3" << QStringList{"list1", "list3", "list2"} << "list3";
        QTest::newRow("to the roots") << "list3"
                                      << "" << QStringList{"list1", "list2", "list3"} << "";
        QTest::newRow("onto itself") << "list1"
                                     << "list1" << QStringList{"list1", "list3", "list2"} << "";
        QTest::newRow("into its own subtree") << "list1"
                                              << "list3" << QStringList{"list1", "list3", "list2"} << "";
    }
    void listsDraggedInTheTree() {
        QFETCH(QString, dragged);
        QFETCH(QString, target);
        Running s;
        // The tree file is deleted first, so its presence afterwards shows that every drop writes
        // it, including the refused ones.
        QFile::remove(s.dir.filePath("database/tree.txt"));
        s.w().DropOnTree(frmMain::DragKind::List, dragged, target);
        QTEST(s.app().db.Tree.preorder(), "preorder");
        QTEST(s.app().db.Tree.find(dragged)->Parent, "parent");
        QVERIFY(QFile::exists(s.dir.filePath("database/tree.txt"))); // written whether or not it moved
        // The dragged list ends up selected, and the current list number is the one taken from its
        // key.
        QCOMPARE(s.w().SelectedListKey(), dragged);
        QCOMPARE(s.app().db.CurrentList, ListNumberFromKey(dragged));
    }

    // A drag holding only plain text from outside the program is turned away both on entering and
    // on dropping.
    void dropsFromOutsideAreRefused() {
        Running s;
        QMimeData mime;
        mime.setText("dragged in from another program");
        QWidget* viewport = s.w().tree()->viewport();
        const QPoint on = s.w().tree()->visualItemRect(s.w().tree()->topLevelItem(1)).center();
        QDragEnterEvent enter(on, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &enter);
        QVERIFY(!enter.isAccepted());
        QDropEvent drop(QPointF(on), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &drop);
        QVERIFY(!drop.isAccepted());
        // A short wait lets anything queued by the events run before checking that no task or list
        // moved.
        QTest::qWait(10);
        QCOMPARE(s.texts(1).size(), 4);
        QCOMPARE(s.app().db.Tree.preorder(), QStringList({"list1", "list3", "list2"}));
    }

    void ctrlCCopiesTheCurrentTask() {
        Running s;
        // The clipboard is filled beforehand so that leftover text cannot make the check pass.
        QGuiApplication::clipboard()->setText("before");
        s.w().selectRows({s.rowOf("three")});
        QTest::keyClick(s.w().taskView(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("three"));
    }

    void toolbarButtonsRunTheirCommands() {
        Running s;
        // After list2 is selected, CheckTreeButtons updates which toolbar buttons are enabled
        // before any of them is clicked.
        s.w().SelectListByKey("list2");
        s.w().CheckTreeButtons();
        // Moving list2 up puts it before list1 among the roots.
        s.w().toolbarButton("ITEMUP")->click();
        QCOMPARE(s.app().db.Tree.roots(), QStringList({"list2", "list1"}));
        // After that move, top-level item 1 is A, the only list with a child, so expanding and
        // collapsing can be seen on it.
        s.w().toolbarButton("TVEXPAND")->click();
        QVERIFY(s.w().tree()->topLevelItem(1)->isExpanded());
        s.w().toolbarButton("TVCOLLAPSE")->click();
        QVERIFY(!s.w().tree()->topLevelItem(1)->isExpanded());
        QVERIFY(s.w().toolbarButton("TASKFIND")->isEnabled());
        // The remove button takes no focus, so clicking it leaves the focus where it was.
        QCOMPARE(s.w().toolbarButton("TASKREMOVE")->focusPolicy(), Qt::NoFocus);
    }

    // Each row gives a menu item's object name and the shortcut it must carry.
    void shortcutsReachTheirCommandsOnlyWhileEnabled_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("move down") << "mnuMoveDown" << QKeySequence("Ctrl+W");
        QTest::newRow("move up") << "mnuMoveUp" << QKeySequence("Ctrl+U");
        QTest::newRow("hide") << "mnuHideToSystray" << QKeySequence("Ctrl+H");
        QTest::newRow("settings") << "mnuSettings" << QKeySequence("Ctrl+S");
        QTest::newRow("export") << "mnuExportCurrent" << QKeySequence("Ctrl+O");
        QTest::newRow("print") << "mnuPrintCurrentToDoList" << QKeySequence("Ctrl+P");
        QTest::newRow("add root list") << "mnuAddRootList" << QKeySequence("Ctrl+R");
        QTest::newRow("add child list") << "mnuAddChildList" << QKeySequence("Ctrl+L");
        QTest::newRow("add task") << "mnuAddTask" << QKeySequence("Ctrl+T");
        QTest::newRow("edit task") << "mnuEditTask" << QKeySequence("Ctrl+E");
        QTest::newRow("find") << "mnuFindTask" << QKeySequence("Ctrl+F");
        QTest::newRow("help") << "mnuHelp" << QKeySequence("F1");
    }
    void shortcutsReachTheirCommandsOnlyWhileEnabled() {
        QFETCH(QString, item);
        QFETCH(QKeySequence, keys);
        Running s;
        s.w().SelectListByKey("list1");
        s.w().CheckTreeButtons();
        // The window must be active for its shortcuts to be delivered.
        s.w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s.w()));
        QAction* a = s.w().menuItem(item);
        QCOMPARE(a->shortcut(), keys);
        QSignalSpy spy(a, &QAction::triggered);
        // The enabled state is saved so it can be put back at the end.
        const bool wasEnabled = a->isEnabled();
        // Disconnect the command itself: only whether the shortcut reaches it matters here.
        a->disconnect(&s.w());
        a->setEnabled(true);
        QTest::keySequence(&s.w(), keys);
        // While the item is enabled, the shortcut triggers it exactly once.
        QCOMPARE(spy.count(), 1);
        a->setEnabled(false);
        QTest::keySequence(&s.w(), keys);
        // While it is disabled, the same keys leave the count at 1.
        QCOMPARE(spy.count(), 1);
        a->setEnabled(wasEnabled);
    }

    void contextMenusOpenOnRightClicks() {
        Running s;
        s.w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s.w()));
        // Both context menus are found by object name so that their visibility can be checked.
        QMenu* lists = s.w().findChild<QMenu*>("mmnuLists");
        QMenu* tasks = s.w().findChild<QMenu*>("mmnuTasks");
        // On a list: it is selected and shown before the menu opens.
        QTreeWidget* tree = s.w().tree();
        const QPoint onB = tree->visualItemRect(tree->topLevelItem(1)).center();
        emit tree->customContextMenuRequested(onB);
        QVERIFY(lists->isVisible());
        QCOMPARE(s.w().SelectedListKey(), QString("list2"));
        QCOMPARE(s.app().db.CurrentList, 2);
        lists->hide();
        // On empty space: nothing new is selected, the menu still opens.
        emit tree->customContextMenuRequested(QPoint(5, tree->viewport()->height() - 3));
        QVERIFY(lists->isVisible());
        QCOMPARE(s.w().SelectedListKey(), QString("list2"));
        lists->hide();
        // On an unselected task row: only that row is selected.
        s.w().SelectListByKey("list1");
        // Showing list1 fills the task view with its four tasks before rows are selected.
        s.w().ShowListByKey("list1");
        s.w().selectRows({0, 1});
        QTreeView* view = s.w().taskView();
        // Right-clicking row 2, outside the selection of rows 0 and 1, replaces the selection with
        // that row alone.
        emit view->customContextMenuRequested(view->visualRect(s.w().taskModel()->index(2, 0)).center());
        QVERIFY(tasks->isVisible());
        QCOMPARE(s.w().selectedTaskNumbers().size(), 1);
        tasks->hide();
        // On a row of the selection: the whole selection stays.
        s.w().selectRows({0, 1});
        // Right-clicking row 1, inside the selection, keeps both rows selected.
        emit view->customContextMenuRequested(view->visualRect(s.w().taskModel()->index(1, 0)).center());
        QCOMPARE(s.w().selectedTaskNumbers().size(), 2);
        tasks->hide();
    }

    void addAndEditTasksThroughTheEditor() {
        Running s;
        // Fill the editor once it is up, and press one of its buttons.
        const auto answerEditor = [](const QString& text, const char* button) {
            QTimer::singleShot(0, [text, button] {
                QWidget* editor = QApplication::activeModalWidget();
                QVERIFY(editor);
                if (!text.isNull())
                    editor->findChild<QLineEdit*>("txtTask")->setText(text);
                editor->findChild<QAbstractButton*>(button)->click();
            });
        };
        QVERIFY(s.w().actions().AddTask->isEnabled());
        answerEditor("five", "cmdOK");
        s.w().actions().AddTask->trigger();
        QCOMPARE(s.texts(1).last(), QString("five"));
        // The new task is the fifth in list1 and ends up selected.
        QCOMPARE(s.w().selectedTaskNumbers(), QVector<int>({5}));
        QVERIFY(s.file("database/list1").contains(crlf({"five"})));
        // The count of open modal windows is back to zero once the editor has closed.
        QCOMPARE(s.windows().OpenDialogCount, 0);

        // "OK, add another" opens the editor again until it is closed another way.
        answerEditor("six", "cmdOKAndNewTask");
        // The second editor is cancelled as soon as it is open (its text still empty), however long
        // the first one took.
        QTimer poll;
        // Polling every 10 ms catches the second editor however long it takes to open; the first
        // one already holds "six" when it is checked, so only the empty second editor matches.
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, [&poll] {
            QWidget* editor = QApplication::activeModalWidget();
            if (editor && editor->isVisible() && editor->findChild<QLineEdit*>("txtTask")->text().isEmpty()) {
                poll.stop();
                editor->findChild<QAbstractButton*>("cmdCancel")->click();
            }
        });
        // The timer is started before the trigger, because the trigger blocks until the editors
        // are closed.
        poll.start();
        s.w().actions().AddTask->trigger();
        // Six tasks: "six" was added, and cancelling the second editor added nothing.
        QCOMPARE(s.texts(1).size(), 6);
        QCOMPARE(s.texts(1).last(), QString("six"));

        // Edit: the current task, in place.
        s.w().selectRows({s.rowOf("three")});
        answerEditor("THREE", "cmdOK");
        s.w().actions().EditTask->trigger();
        // Editing replaces the text of "three" at the same index, 2.
        QCOMPARE(s.texts(1)[2], QString("THREE"));

        // Ctrl+V: a task from the clipboard's text, without its line breaks.
        QGuiApplication::clipboard()->setText("pasted\nline");
        // With null text the box keeps the text the paste put there: "pasted\nline" becomes
        // "pastedline", with the break dropped rather than turned into a space.
        answerEditor(QString(), "cmdOK");
        QTest::keyClick(s.w().taskView(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(s.texts(1).last(), QString("pastedline"));
    }

    void tickFiresRemindersAndSavesThem() {
        Running s;
        std::vector<FiredReminder> fired;
        s.w().onReminderFired = [&](const FiredReminder& r) { fired.push_back(r); };
        // One second before the reminder time nothing fires.
        s.clock.set(QDateTime(QDate(2026, 12, 12), QTime(10, 0, 29)));
        s.w().ReminderTick();
        QVERIFY(fired.empty());
        // A modal window holds the check back; the reminder falls due when it closes.
        s.clock.set(QDateTime(QDate(2026, 12, 12), QTime(10, 0, 30)));
        // While the modal count is not zero, a tick fires nothing even though the reminder is due.
        s.windows().OpenDialogCount = 1;
        s.w().ReminderTick();
        QVERIFY(fired.empty());
        s.windows().OpenDialogCount = 0;
        // Once the count is back to zero, the next tick fires the reminder.
        s.w().ReminderTick();
        QCOMPARE(fired.size(), size_t(1));
        QCOMPARE(fired[0].Snapshot.Text, QString("two"));
        // A one-time reminder is cleared after it fires, and the cleared state is saved to list1
        // at once.
        QCOMPARE(s.app().db.list(1)[1].ReminderType, ReminderKind::None);
        QVERIFY(
            s.file("database/list1").contains(crlf({"two", "", "2", "0", "", "", "", "", "0", "0", "note"})));
        // A further tick does not fire the cleared reminder again.
        s.w().ReminderTick();
        QCOMPARE(fired.size(), size_t(1));
    }

    void tickPicksUpTheRestoreMarker() {
        Running s;
        s.w().hide();
        // Writing the marker file into the program folder while the main window is hidden.
        s.write("LACrestoreAR$", "LACrestoreAR$\r\n");
        // The tick shows the window again and deletes the marker.
        s.w().ReminderTick();
        QVERIFY(s.w().isVisible());
        QVERIFY(!QFile::exists(s.dir.filePath("LACrestoreAR$")));
    }

    void tickRefreshesAtMidnight() {
        Running s;
        s.w().selectRows({s.rowOf("two")});
        // The clock is set to one second past midnight on the next day.
        s.clock.set(QDateTime(QDate(2026, 12, 13), QTime(0, 0, 1)));
        s.windows().OpenDialogCount = 1; // also while a modal window is open
        s.w().ReminderTick();
        // The refresh date moves to the new day even while a modal window is open, and the
        // selected task is still selected afterwards.
        QCOMPARE(s.app().LastRefreshDate, QDate(2026, 12, 13));
        QCOMPARE(s.w().selectedTaskNumbers(), QVector<int>({2}));
    }
};

DZ_TEST(CommandsTest)
#include "base/MessageSeam.h"
#include "tst_commands.moc"
