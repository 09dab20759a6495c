// The main window on the offscreen platform, started by the real start-up on a temporary data folder.
#include "Builders.h"
#include "StartedProgram.h"
#include "TestRegistry.h"
#include "localisation/LangIds.h"
#include "model/AppState.h"
#include "model/modTaskLists.h"
#include "ui/main/TaskTableModel.h"
#include "ui/main/frmMain.h"
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

namespace {
// The program started on a data folder that `prepare` fills (given the folder's path), on a desktop
// with a notification area.
struct Started : StartedProgram {
    // `prepare` runs on the empty data folder before `start`, so start-up reads the files it
    // wrote.
    explicit Started(const std::function<void(const QString&)>& prepare = {}) {
        if (prepare)
            prepare(root());
        start();
        // The offscreen platform has no notification area; these tests play a desktop with one, where
        // closing hides the window.
        if (program->window)
            program->window->HasTrayIcon = [] { return true; };
    }
    QString setting(const QString& section, const QString& key) {
        return app().settings.ReadSetting(section, key);
    }
};

// Two root lists, the first with a child; list 1 holds four tasks.
void sampleDatabase(const QString& root) {
    // The fourth line of each block names the parent: "Calls" (list3) is a child of list1, and the
    // other two are roots.
    WriteFile(root + "database/tree.txt", crlf({"Work", "1", "list1", "none", "Calls", "2", "list3", "list1",
                                                "Home", "3", "list2", "none"}));
    // File order is Banana (priority 2), apple (5), Cherry (1, done) and date (4). The extra
    // fields on date give it a reminder, which the ticking test relies on.
    WriteFile(root + "database/list1",
              TaskBlock("Banana", 2) + TaskBlock("apple", 5) + TaskBlock("Cherry", 1, true) +
                  TaskBlock("date", 4, false, {"0", "1", "9", "0", "0", "2026", "12", "24"}));
    WriteFile(root + "database/list2", TaskBlock("Home task"));
    WriteFile(root + "database/list3", TaskBlock("Call Bob"));
}
} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void firstStartShowsTheDefaultList() {
        Started s;
        QVERIFY(s.program->window);
        QVERIFY(s.w().isVisible());
        // On an empty folder, start-up creates a database with one list, which is shown and
        // selected.
        QCOMPARE(s.w().tree()->topLevelItemCount(), 1);
        QCOMPARE(s.w().SelectedListKey(), QString("list1"));
        QCOMPARE(s.app().db.CurrentList, 1);
        QVERIFY(s.messages.shown.empty());
        QVERIFY(s.file("settings.ini").contains("UnfinnishedAlwaysFirst=1"));
        // The due-today label shows the count followed by the lower-cased language string.
        QCOMPARE(s.w().countLabel(0)->text(), QString("0 ") + s.app().lang(Str::TasksDueToday).toLower());
        QVERIFY(!s.windows().IsStarting);
        // Nothing to act on: only the commands that need no task are enabled.
        QVERIFY(!s.w().actions().RemoveTask->isEnabled());
        QVERIFY(!s.w().toolbarButton("TASKREMOVE")->isEnabled());
        QVERIFY(!s.w().notesBox()->isEnabled());
        QVERIFY(s.w().actions().RemoveList->isEnabled());
        QVERIFY(!s.w().actions().MoveUp->isEnabled());
    }

    void startsHiddenWithMinimized() {
        // Plain `StartedProgram`, without the notification-area hook that `Started` installs.
        StartedProgram s;
        s.start({"/MINIMIZED"});
        QVERIFY(s.program->window);
        // Hidden with a notification area, minimized without one (as here).
        QVERIFY(!s.program->window->isVisible() || s.program->window->isMinimized());
        QVERIFY(s.program->windows->StartedHidden);
    }

    void fixtureDatabaseIsShownSorted() {
        Started s([](const QString& root) {
            sampleDatabase(root);
            WriteFile(root + "settings.ini",
                      "[General]\r\nUnfinnishedAlwaysFirst=1\r\nDisplayedTaskList=1\r\n");
        });
        QCOMPARE(s.w().SelectedListKey(), QString("list1"));
        // Undone first, each group by text without regard to case.
        QCOMPARE(s.rowTexts(), QStringList({"apple", "Banana", "date", "Cherry"}));
        QCOMPARE(s.w().taskView()->selectionModel()->selectedRows().size(), 1);
        // Task numbers are 1-based positions in the list's file, so the top row, apple, is task 2.
        QCOMPARE(s.w().selectedTaskNumbers(), QVector<int>({2}));
        QVERIFY(s.w().notesBox()->isEnabled());
        // Five undone tasks in all: three in list 1 and one each in the other two lists.
        QCOMPARE(s.w().countLabel(1)->text(),
                 "5 " + s.app().lang(Str::TasksToDo).toLower()); // every list counts
        QCOMPARE(s.w().countLabel(2)->text(), "1 " + s.app().lang(Str::TasksDone).toLower());
        // The child list is shown under its parent in the tree.
        QCOMPARE(s.w().tree()->topLevelItem(0)->child(0)->text(0), QString("Calls"));
    }

    void headerClicksSortBothWaysAndKeepTheSelection() {
        Started s([](const QString& root) { sampleDatabase(root); });
        QHeaderView* header = s.w().taskView()->header();
        // Row 1 in the default order is Banana, task 1 in the file.
        s.w().selectRows({1});     // Banana
        header->sectionClicked(1); // by priority
        // The first click sorts by priority from the highest (5, 4, 2), and the done task stays
        // last. The selection follows Banana to its new row rather than staying on row 1.
        QCOMPARE(s.rowTexts(), QStringList({"apple", "date", "Banana", "Cherry"}));
        QCOMPARE(s.w().selectedTaskNumbers(), QVector<int>({1}));
        // The choice of sort column is written to the settings straight away.
        QCOMPARE(s.setting("General", "Sort"), QString("2"));
        header->sectionClicked(1); // the same column: the other direction, undone still first
        QCOMPARE(s.rowTexts(), QStringList({"Banana", "date", "apple", "Cherry"}));
        QVERIFY(!s.app().view.SortAscending);
        header->sectionClicked(1);
        QCOMPARE(s.rowTexts(), QStringList({"apple", "date", "Banana", "Cherry"}));
        QCOMPARE(s.w().selectedTaskNumbers(), QVector<int>({1}));
    }

    void tickingAsksAboutAOneTimeReminderAndSaves_data() {
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<int>("reminderAfter");
        QTest::newRow("yes switches it off") << MsgAnswer::Yes << 0;
        QTest::newRow("no keeps it") << MsgAnswer::No << 1;
    }
    void tickingAsksAboutAOneTimeReminderAndSaves() {
        QFETCH(MsgAnswer, answer);
        Started s([](const QString& root) { sampleDatabase(root); });
        // The answer is queued before the tick because the question is asked while `setData` runs.
        s.messages.answers.push_back(answer);
        const int row = s.rowTexts().indexOf("date");
        s.w().selectRows({row});
        // Setting the check state through the model takes the same path as clicking the row's
        // check box.
        s.w().taskModel()->setData(s.w().taskModel()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
        QCOMPARE(s.messages.shown.size(), size_t(1));
        QCOMPARE(s.messages.shown[0].text, s.app().lang(Str::SwitchReminderOffQuestion));
        // Index 3 is the fourth task in file order, which is date.
        const Task& t = s.app().db.list(1)[3];
        QVERIFY(t.Done);
        QTEST(int(t.ReminderType), "reminderAfter");
        // It moved among the done tasks and stayed selected; the file and the counts follow.
        QCOMPARE(s.rowTexts().last(), QString("date"));
        // date, task 4, is still the one selected after it moved to the bottom.
        QCOMPARE(s.w().selectedTaskNumbers(), QVector<int>({4}));
        QVERIFY(s.file("database/list1").contains(crlf({"date", "", "4", "1"})));
        QCOMPARE(s.w().countLabel(2)->text(), "2 " + s.app().lang(Str::TasksDone).toLower());
        // Unticking asks nothing.
        s.w().taskModel()->setData(s.w().taskModel()->index(3, 0), Qt::Unchecked, Qt::CheckStateRole);
        QCOMPARE(s.messages.shown.size(), size_t(1));
    }

    void removingTasksAsksFirst() {
        Started s([](const QString& root) { sampleDatabase(root); });
        // One task: LangStrings 49; No keeps it.
        s.messages.answers = {MsgAnswer::No};
        s.w().selectRows({0});
        s.w().cmdRemoveTask();
        QCOMPARE(s.messages.shown.back().text, s.app().lang(Str::RemoveTaskQuestion));
        // No leaves all four tasks in memory.
        QCOMPARE(s.app().db.list(1).size(), size_t(4));
        // Several: LangStrings 47, the count, 48; Yes removes them from memory and disk.
        s.w().selectRows({0, 1, 2});
        s.w().cmdRemoveTask();
        QCOMPARE(s.messages.shown.back().text,
                 s.app().lang(Str::RemoveTasksBefore) + " 3 " + s.app().lang(Str::RemoveTasksAfter));
        QCOMPARE(s.rowTexts(), QStringList({"Cherry"}));
        // The list file is rewritten to hold only the remaining task's block.
        QCOMPARE(s.file("database/list1"), TaskBlock("Cherry", 1, true));
        // Cherry is now the first and only task, so its number is 1.
        QCOMPARE(s.w().selectedTaskNumbers(), QVector<int>({1}));
    }

    void markDoneKeepsTheSelectionAndAsksNothing() {
        Started s([](const QString& root) { sampleDatabase(root); });
        s.w().selectRows({0, 1});
        // Neither task has a reminder, so marking them done shows no message.
        s.w().MarkSelectedTasks(true);
        QVERIFY(s.messages.shown.empty());
        QCOMPARE(s.w().selectedTaskNumbers().size(), 2);
        QVERIFY(s.app().db.list(1)[0].Done && s.app().db.list(1)[1].Done);
        QCOMPARE(s.w().countLabel(2)->text(), "3 " + s.app().lang(Str::TasksDone).toLower());
    }

    void enablingFollowsTheSelection() {
        Started s([](const QString& root) { sampleDatabase(root); });
        s.w().selectRows({0, 1});
        // Recomputes the enabled state of task commands from the current selection. The notes box
        // is enabled only while exactly one task is selected.
        s.w().FixTaskButtons();
        QVERIFY(s.w().actions().RemoveTask->isEnabled());
        QVERIFY(s.w().actions().MarkDone->isEnabled());
        QVERIFY(!s.w().notesBox()->isEnabled());
        s.w().selectRows({1});
        s.w().FixTaskButtons();
        QVERIFY(s.w().notesBox()->isEnabled());
        // Tree buttons: the first root cannot move up, the last root cannot move down.
        s.w().SelectListByKey("list1");
        s.w().CheckTreeButtons();
        QVERIFY(!s.w().actions().MoveUp->isEnabled());
        QVERIFY(s.w().actions().MoveDown->isEnabled());
        QVERIFY(s.w().toolbarButton("ITEMDOWN")->isEnabled());
        s.w().SelectListByKey("list2");
        s.w().CheckTreeButtons();
        QVERIFY(s.w().actions().MoveUp->isEnabled());
        QVERIFY(!s.w().actions().MoveDown->isEnabled());
        // A disabled item's shortcut does nothing.
        QVERIFY(s.activate());
        // list2 is the last root and cannot move down, so the root order stays as it was.
        QTest::keyClick(s.w().tree(), Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(s.app().db.Tree.roots(), QStringList({"list1", "list2"}));
    }

    void notesAreSavedOnFocusLossAndOnClose() {
        Started s([](const QString& root) { sampleDatabase(root); });
        QVERIFY(s.activate());
        s.w().selectRows({0});
        s.w().FixTaskButtons();
        QPlainTextEdit* notes = s.w().notesBox();
        notes->setFocus();
        QTest::keyClicks(notes, "first line");
        // Return in the box becomes CR LF in the task's notes.
        QTest::keyClick(notes, Qt::Key_Return);
        QTest::keyClicks(notes, "second");
        QCOMPARE(s.app().db.list(1)[1].Notes, QString("first line\r\nsecond"));
        s.w().tree()->setFocus();
        // Moving focus away saves the notes to the file, followed by the line that ends a notes
        // block.
        QVERIFY(s.file("database/list1").contains(crlf({"first line", "second", NotesEndLine})));

        notes->setFocus();
        QTest::keyClicks(notes, "!");
        s.w().close(); // only hides, but stores the notes typed last
        QVERIFY(!s.w().isVisible());
        QVERIFY(s.file("database/list1").contains(crlf({"first line", "second!", NotesEndLine})));
        // Closing only hid the window, so the window object still exists.
        QVERIFY(s.program->window);
    }

    // A 4 MB line shows its first few thousand characters in its row; notes of 200,000 lines show
    // their beginning until the box is entered. The task keeps both whole, and saves them whole.
    void hugeTextsShowTheirBeginning() {
        // 4 Mi characters, far beyond what a cell shows.
        const QString line = QString(4 * 1024 * 1024, QLatin1Char('x'));
        QStringList noteLines;
        for (int i = 0; i < 200000; ++i)
            noteLines << QStringLiteral("note line %1").arg(i);
        const QString notes = noteLines.join("\r\n");
        Started s([&](const QString& root) {
            WriteFile(root + "database/tree.txt", crlf({"Work", "1", "list1", "none"}));
            WriteFile(root + "database/list1", crlf(SerializeTaskList({PlainTask("a " + line), [&] {
                                                                           Task t = PlainTask("b noted");
                                                                           t.Notes = notes;
                                                                           return t;
                                                                       }()})));
        });
        QVERIFY(s.program->window);
        const QString shown = s.w().taskModel()->index(0, 0).data().toString();
        // The cell holds at most `ShownCellCharacters` characters plus the ellipsis U+2026 at its
        // end.
        QVERIFY(shown.size() <= ShownCellCharacters + 1 && shown.endsWith(QChar(0x2026)));
        QVERIFY(shown.startsWith("a xxx"));
        // Plus 2 for the "a " prefix: the task keeps its whole text.
        QCOMPARE(s.app().db.list(1)[0].Text.toString().size(), line.size() + 2);

        s.w().selectRows({1});
        s.w().FixTaskButtons();
        QPlainTextEdit* box = s.w().notesBox();
        // Before the box is entered, it holds under a tenth of the notes and is read-only.
        QVERIFY(box->toPlainText().size() < notes.size() / 10);
        QVERIFY(box->isReadOnly());
        QVERIFY(s.activate());
        box->setFocus();
        // Once focused, the box holds the notes whole. Each of the 199,999 CR LF breaks shows as a
        // single LF, so the length is 199,999 characters short of the stored text.
        QCOMPARE(box->toPlainText().size(), notes.size() - (noteLines.size() - 1)); // CR LF shown as LF
        QVERIFY(!box->isReadOnly());
        // Ctrl+End puts the cursor after the last character, so "!" is appended at the very end of
        // the notes.
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(box, "!");
        s.w().tree()->setFocus();
        QCOMPARE(s.app().db.list(1)[1].Notes, notes + "!");
        // The file's size equals a fresh serialisation of the list, so both huge texts were saved
        // whole.
        QCOMPARE(s.file("database/list1").size(), ListFileBytes(s.app().db.list(1)).size());
        QCOMPARE(s.app().db.list(1)[0].Text.toString().size(), line.size() + 2);
    }

    void renameInPlace() {
        Started s([](const QString& root) { sampleDatabase(root); });
        QTreeWidgetItem* home = s.w().tree()->topLevelItem(1);
        // A name of blanks only is refused: the item's text returns to the stored name.
        home->setText(0, "   ");
        QCOMPARE(home->text(0), QString("Home"));
        QCOMPARE(s.app().db.Tree.find("list2")->Name, QString("Home"));
        // Leading and trailing blanks are kept, both in memory and in the tree file.
        home->setText(0, " House ");
        QCOMPARE(s.app().db.Tree.find("list2")->Name, QString(" House "));
        QVERIFY(s.file("database/tree.txt").contains(crlf({" House ", "3", "list2", "none"})));
        // A pasted line break is a blank in memory as in the file, not a two-line name until the next start.
        home->setText(0, "Big\nHouse");
        QCOMPARE(home->text(0), QString("Big House"));
        QCOMPARE(s.app().db.Tree.find("list2")->Name, QString("Big House"));
    }

    void removeListWithSubLists() {
        Started s([](const QString& root) { sampleDatabase(root); });
        s.w().SelectListByKey("list1");
        s.messages.answers = {MsgAnswer::No};
        // Because the list has a child, the question names the sub-lists.
        s.w().cmdRemoveList();
        QCOMPARE(s.messages.shown.back().text, s.app().lang(Str::RemoveListWithChildrenQuestion));
        QCOMPARE(s.messages.shown.back().title, s.app().lang(Str::RemoveListTitle));
        // After No, the child's file is still on disk.
        QVERIFY(QFile::exists(s.dir.filePath("database/list3")));
        s.w().cmdRemoveList();
        // Removing a list also removes its child list and both of their files.
        QVERIFY(!QFile::exists(s.dir.filePath("database/list1")));
        QVERIFY(!QFile::exists(s.dir.filePath("database/list3")));
        QCOMPARE(s.file("database/tree.txt"), crlf({"Home", "3", "list2", "none"}));
        // The selection moves to the remaining list, whose tasks and counts are shown.
        QCOMPARE(s.w().SelectedListKey(), QString("list2"));
        QCOMPARE(s.rowTexts(), QStringList({"Home task"}));
        QCOMPARE(s.w().countLabel(1)->text(), "1 " + s.app().lang(Str::TasksToDo).toLower());
        // The last list: no tree file, an empty view, no current list.
        s.w().cmdRemoveList();
        QCOMPARE(s.messages.shown.back().text, s.app().lang(Str::RemoveListQuestion));
        // With no list left, the tree file is deleted, the view is empty and the current list is
        // 0.
        QVERIFY(!QFile::exists(s.dir.filePath("database/tree.txt")));
        QCOMPARE(s.app().db.CurrentList, 0);
        QCOMPARE(s.w().taskModel()->rowCount(), 0);
    }

    void moveListsUpAndDown() {
        Started s([](const QString& root) { sampleDatabase(root); });
        s.w().SelectListByKey("list2");
        s.w().CheckTreeButtons();
        QVERIFY(s.activate());
        // Ctrl+U moves the selected root up, and the selection goes with it.
        QTest::keyClick(s.w().tree(), Qt::Key_U, Qt::ControlModifier); // the menu shortcut
        QCOMPARE(s.app().db.Tree.roots(), QStringList({"list2", "list1"}));
        QCOMPARE(s.w().SelectedListKey(), QString("list2"));
        // The tree file is rewritten in the new order, and the child block still follows its
        // parent.
        QCOMPARE(s.file("database/tree.txt"), crlf({"Home", "3", "list2", "none", "Work", "1", "list1",
                                                    "none", "Calls", "2", "list3", "list1"}));
        s.w().toolbarButton("ITEMDOWN")->click();
        QCOMPARE(s.app().db.Tree.roots(), QStringList({"list1", "list2"}));
    }

    void viewMenuWritesItsKeys() {
        Started s;
        QAction* info = s.w().actions().ViewInfoPanel;
        info->trigger();
        // The first trigger hides the panel and stores "-1"; the second shows it again and stores
        // "0".
        QCOMPARE(s.setting("View", "InfoPanel"), QString("-1"));
        QVERIFY(!s.w().countLabel(0)->isVisible());
        info->trigger();
        QCOMPARE(s.setting("View", "InfoPanel"), QString("0"));
        QVERIFY(s.w().countLabel(0)->isVisible());
        s.w().actions().ViewToolbar->trigger();
        QCOMPARE(s.setting("View", "Toolbar"), QString("-1"));
        // With the toolbar hidden, the task view starts at the top margin of 4.
        QCOMPARE(s.w().taskView()->geometry().top(), 4);
    }

    void escHidesAndExitWritesTheSettings() {
        Started s;
        QVERIFY(s.activate());
        // Escape hides the window without ending the program.
        QTest::keyClick(s.w().taskView(), Qt::Key_Escape);
        QVERIFY(!s.w().isVisible());
        s.w().show();
        QVERIFY(s.activate());
        // Column 0 is already the sort column, so this click turns the order descending.
        s.w().taskView()->header()->sectionClicked(0); // the same column: descending
        bool ended = false;
        // The hook is called once the exit has finished, so `ended` proves that Alt+F4 ran the
        // whole exit instead of hiding the window.
        s.w().onExitFinished = [&] { ended = true; };
        QTest::keyClick(s.w().taskView(), Qt::Key_F4, Qt::AltModifier);
        QVERIFY(ended);
        QVERIFY(s.windows().IsExiting);
        // Exiting writes the sort direction, the window position and the column widths.
        QCOMPARE(s.setting("General", "SortDescending"), QString("1"));
        QVERIFY(!s.setting("WindowPos", "frmMainX").isEmpty());
        QVERIFY(!s.setting("ColumnHeaders", "Column1").isEmpty());
    }

    void languagePackEntryForAnUnknownControl() {
        Started s;
        LanguagePack pack;
        // Another window's entry is left to that window.
        pack.Captions = {{"mnuExit", 0, "E&xit now"},
                         {"mnuNoSuchThing", 0, "x"},
                         {"frmFindTask.lvResults", 1, "Task"},
                         {"lblSelectedTaskNotes", 0, "Notes:"}};
        pack.Tooltips = {{"icmdToolbar", 5, "Pinned"}};
        s.w().ApplyLanguagePack(pack);
        QCOMPARE(s.w().actions().Exit->text(), QString("E&xit now"));
        QCOMPARE(s.messages.shown.size(), size_t(1));
        QCOMPARE(s.messages.shown[0].text, QString("Control not found mnuNoSuchThing - 0"));
        // A caption can set a label's text as well as an action's.
        QCOMPARE(s.w().findChild<QLabel*>("lblSelectedTaskNotes")->text(), QString("Notes:"));
    }

    // What applying the pack reports comes before the interrupted-save question and before the
    // damaged-database message of the same start.
    void packMessagesComeFirstAtStartUp_data() {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("restore question") << false;
        QTest::newRow("damaged database") << true;
    }
    void packMessagesComeFirstAtStartUp() {
        QFETCH(bool, damaged);
        Started s([damaged](const QString& root) {
            // Reads the language file found in the prepared folder and inserts a caption for a
            // control that does not exist.
            QByteArray bytes = ReadFile(root + "lang/englishlite.lng");
            QVERIFY(!bytes.isEmpty());
            bytes.replace("[Captions]\r\n", "[Captions]\r\nmnuNoSuchThing=x\r\n");
            WriteFile(root + "lang/englishlite.lng", bytes);
            // Marks an interrupted save of list1, which makes start-up ask about it, naming the
            // file in brackets.
            WriteFile(root + "settings.ini", "[FailSafe]\r\nFailed=1\r\nFailedFile=list1\r\n");
            // When `damaged` is set, the list names a parent key with no list in the file, and
            // start-up treats the database as damaged.
            WriteFile(root + "database/tree.txt", crlf({"Work", "1", "list1", damaged ? "list9" : "none"}));
        });
        QVERIFY(s.messages.shown.size() >= 2);
        QCOMPARE(s.messages.shown[0].text, QString("Control not found mnuNoSuchThing - 0"));
        QVERIFY(s.messages.shown[1].text.endsWith("(list1)"));
        QCOMPARE(s.messages.shown.back().title,
                 damaged ? QString("Error - Devuzud Irir") : QString("Devuzud Irir"));
        // A damaged database leaves the program without a main window, while the restore case
        // still creates one.
        QCOMPARE(s.program->window == nullptr, damaged);
    }
};

DZ_TEST(MainWindowTest)
#include "base/MessageSeam.h"
#include "tst_mainwindow.moc"
