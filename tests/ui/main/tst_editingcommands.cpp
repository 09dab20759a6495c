// The commands that open the list editor, the batch window and the task types manager, driven
// through the real program on a temporary data folder.
#include "Builders.h"
#include "Controls.h"
#include "StartedProgram.h"
#include "TestRegistry.h"
#include "localisation/LangIds.h"
#include "model/AppState.h"
#include "platform/SingleInstance.h"
#include "ui/dialogs/ListIconPicker.h"
#include "ui/main/TaskTableModel.h"
#include "ui/main/frmMain.h"
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>

namespace {
// A task block of type "Work"; `due` is empty or year, month and day.
QByteArray task(const QString& text, const QStringList& due = {}) {
    // Builds the due fields as a flag followed by the date, with "0" appended in both cases: no
    // date gives {"0", "0"}, and {"2026", "12", "20"} gives {"1", "2026", "12", "20", "0"}. Every
    // task has priority 3, is not done and has type "Work".
    return TaskBlock(text, 3, false,
                     (due.isEmpty() ? QStringList{"0"} : QStringList{"1"} + due) + QStringList{"0"}, "Work");
}

// Starts the program in its constructor and aborts the whole run with qFatal if no main window
// came up, so each test can use w() and app() straight away.
struct Running : StartedProgram {
    // A (list1) with its child A1 (list3), then B (list2); list1 has five tasks, two with a due date.
    explicit Running(const QByteArray& tree = crlf({"A", "1", "list1", "none", "A1", "2", "list3", "list1",
                                                    "B", "3", "list2", "none"})) {
        // Each tree line is name, icon, key and parent key, with "none" marking a root list. An
        // empty tree is still written, so the program finds an existing but empty tree file.
        write("database/tree.txt", tree);
        // With an empty tree no list file is written, so theFirstListOfAnEmptyTreeIsShown starts
        // with no data at all.
        if (!tree.isEmpty())
            write("database/list1", task("one") + task("two", {"2026", "12", "20"}) + task("three") +
                                        task("four", {"2026", "12", "30"}) + task("five"));
        start();
        if (!program || !program->window)
            qFatal("the program did not start");
    }
    QStringList selectedTexts() {
        QStringList out;
        // selectedTaskNumbers are 1-based positions in the stored list, not view rows, hence n -
        // 1. Sorting the texts makes the result independent of the view's sort order.
        for (int n : w().selectedTaskNumbers())
            out << app().db.list(app().db.CurrentList)[size_t(n - 1)].Text;
        out.sort();
        return out;
    }
    // Runs `work` on the modal window once it is up; it must close the window.
    void whenModal(std::function<void(QWidget*)> work) {
        // The zero timer only fires once an event loop runs, such as the one inside the modal
        // window's exec. whenModal must therefore be called before the action that opens the
        // window, and the test's next line runs only after work has closed it.
        QTimer::singleShot(0, [work] {
            QWidget* modal = QApplication::activeModalWidget();
            QVERIFY(modal);
            work(modal);
        });
    }
};

} // namespace

class EditingCommandsTest : public QObject {
    Q_OBJECT
private slots:
    // Routes are "item" or "button" followed by an object name, or the literal "enter" or "double
    // click"; window is the objectName the opened modal must carry.
    void everyRouteOpensItsWindowWithTheCounterRaised_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("window");
        QTest::newRow("Lists menu, add root list") << "item mnuAddRootList"
                                                   << "frmAddEditList";
        QTest::newRow("Lists menu, add child list") << "item mnuAddChildList"
                                                    << "frmAddEditList";
        QTest::newRow("Lists menu, edit list") << "item mnuEditList"
                                               << "frmAddEditList";
        QTest::newRow("tree toolbar, add root list") << "button ROOTLISTPLUS"
                                                     << "frmAddEditList";
        QTest::newRow("tree toolbar, add child list") << "button CHILDLISTPLUS"
                                                      << "frmAddEditList";
        QTest::newRow("tree toolbar, edit list") << "button ITEMEDIT"
                                                 << "frmAddEditList";
        QTest::newRow("Enter in the tree") << "enter"
                                           << "frmAddEditList";
        QTest::newRow("double click in the tree") << "double click"
                                                  << "frmAddEditList";
        QTest::newRow("batch due date") << "item mnuDueDate"
                                        << "frmBatch";
        QTest::newRow("batch task type") << "item mnuTaskType"
                                         << "frmBatch";
        QTest::newRow("manage task types") << "item mnuManageTaskTypes"
                                           << "frmManageType";
    }
    // Every route is cancelled with Escape. The test then checks that the window was owned by the
    // main window, that OpenDialogCount was 1 while it was open and 0 afterwards, and that
    // tree.txt was left unchanged.
    void everyRouteOpensItsWindowWithTheCounterRaised() {
        QFETCH(QString, route);
        QFETCH(QString, window);
        Running s;
        // Selecting a list and a task row and then refreshing the buttons is needed because the
        // enabled checks below fail otherwise. The batch commands need a selected task and the
        // list commands need a selected list.
        s.w().SelectListByKey("list1");
        s.w().CheckTreeButtons();
        s.w().selectRows({0});
        s.w().FixTaskButtons();
        const QByteArray tree = s.file("database/tree.txt");
        QString opened;
        int counter = 0;
        QWidget* owner = nullptr;
        // Captures by reference, because the values are set inside the modal's event loop and read
        // only after the trigger has returned.
        s.whenModal([&](QWidget* modal) {
            opened = modal->objectName();
            counter = s.windows().OpenDialogCount;
            owner = modal->parentWidget();
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        // "double click" splits into "double" and "click", so it matches neither prefix and
        // reaches the last branch. "enter" is compared as the whole route.
        const QStringList parts = route.split(' ');
        QTreeWidget* tree_ = s.w().tree();
        if (parts[0] == "item") {
            QVERIFY(s.w().menuItem(parts[1])->isEnabled());
            s.w().menuItem(parts[1])->trigger();
        } else if (parts[0] == "button") {
            QVERIFY(s.w().toolbarButton(parts[1])->isEnabled());
            s.w().toolbarButton(parts[1])->click();
        } else if (route == "enter") {
            QTest::keyClick(tree_, Qt::Key_Return);
        } else {
            // Centre of the first top-level item, list A.
            const QPoint at = tree_->visualItemRect(tree_->topLevelItem(0)).center();
            // As a real double click arrives: a click, then the second press as a double click.
            QTest::mouseClick(tree_->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(tree_->viewport(), Qt::LeftButton, {}, at);
        }
        QCOMPARE(opened, window);
        QCOMPARE(counter, 1);
        QCOMPARE(owner, static_cast<QWidget*>(&s.w()));
        QCOMPARE(s.windows().OpenDialogCount, 0);
        QCOMPARE(s.file("database/tree.txt"), tree);
    }

    // A new root list C is appended after B, and a new child B1 goes under B and expands it.
    // Neither takes the selection away from list2, and CurrentList stays 2.
    void newListsJoinTheTreeWithoutTakingTheSelection() {
        Running s;
        s.w().SelectListByKey("list2");
        s.w().ShowListByKey("list2");
        s.w().CheckTreeButtons();
        s.whenModal([](QWidget* d) {
            Child<QLineEdit>(d, "txtName")->setText("C");
            Child<QAbstractButton>(d, "cmdOK")->click();
        });
        s.w().actions().AddRootList->trigger();
        QTreeWidget* tree = s.w().tree();
        QCOMPARE(tree->topLevelItemCount(), 3);
        QCOMPARE(tree->topLevelItem(2)->text(0), QString("C"));
        QCOMPARE(s.w().SelectedListKey(), QString("list2"));
        QCOMPARE(s.app().db.CurrentList, 2);

        s.whenModal([](QWidget* d) {
            Child<QLineEdit>(d, "txtName")->setText("B1");
            Child<QAbstractButton>(d, "cmdOK")->click();
        });
        s.w().toolbarButton("CHILDLISTPLUS")->click();
        QTreeWidgetItem* b = tree->topLevelItem(1);
        QCOMPARE(b->childCount(), 1);
        QCOMPARE(b->child(0)->text(0), QString("B1"));
        QVERIFY(b->isExpanded());
        QCOMPARE(s.w().SelectedListKey(), QString("list2"));
        // New keys continue after the highest existing one, so C, made first, gets list4 and B1
        // gets list5. The file follows tree order, with B1 right after its parent B and C last.
        QVERIFY(s.file("database/tree.txt")
                    .endsWith(crlf({"B1", "3", "list5", "list2", "C", "1", "list4", "none"})));
    }

    void theFirstListOfAnEmptyTreeIsShown() {
        // Passes an explicitly empty tree, which overrides the default three-list tree.
        Running s{QByteArray()};
        QVERIFY(s.w().tree()->topLevelItemCount() == 0);
        QCOMPARE(s.app().db.CurrentList, 0);
        QVERIFY(!s.w().actions().EditList->isEnabled());
        // Adding a task first offers to add a list; the list editor opens from there.
        s.whenModal([](QWidget* d) {
            QCOMPARE(d->objectName(), QString("frmAddEditList"));
            Child<QLineEdit>(d, "txtName")->setText("Errands");
            Child<QAbstractButton>(d, "cmdOK")->click();
        });
        // With no list, AddTask first asks through a message box, and the list editor handled
        // above opens from there. The new list gets key list1 and becomes both selected and
        // current.
        s.w().actions().AddTask->trigger();
        QCOMPARE(s.messages.shown.back().text, s.app().lang(Str::AddListFirstQuestion));
        QCOMPARE(s.w().SelectedListKey(), QString("list1"));
        QCOMPARE(s.app().db.CurrentList, 1);
        QVERIFY(s.w().actions().EditList->isEnabled());
        QVERIFY(s.w().actions().AddChildList->isEnabled());
        QCOMPARE(s.file("database/tree.txt"), crlf({"Errands", "1", "list1", "none"}));
    }

    void editingAListShowsItsNewNameAndPicture() {
        Running s;
        s.w().SelectListByKey("list2");
        s.w().CheckTreeButtons();
        s.whenModal([](QWidget* d) {
            Child<QLineEdit>(d, "txtName")->setText("Bee");
            auto* picker = d->findChild<ListIconPicker*>();
            // Clicking picture 5 of the picker is expected to store icon 6, both in the tree and
            // in the file.
            QTest::mouseClick(picker, Qt::LeftButton, {}, picker->pictureRect(5).center());
            Child<QAbstractButton>(d, "cmdOK")->click();
        });
        s.w().toolbarButton("ITEMEDIT")->click();
        QCOMPARE(s.w().tree()->topLevelItem(1)->text(0), QString("Bee"));
        QCOMPARE(s.app().db.Tree.find("list2")->Icon, 6);
        QCOMPARE(s.w().SelectedListKey(), QString("list2"));
        QVERIFY(s.file("database/tree.txt").endsWith(crlf({"Bee", "6", "list2", "none"})));
    }

    void aDueDateForThreeOfFiveTasksKeepsThemSelected() {
        Running s;
        s.w().SelectListByKey("list1");
        s.w().ShowListByKey("list1");
        // Emitting sectionClicked directly sorts the view by column 3 without a real mouse click.
        emit s.w().taskView()->header()->sectionClicked(3); // sorted by due date
        const QString todayBefore = s.w().countLabel(0)->text();
        // Selects the three tasks without a due date. Their rows are read after sorting, because
        // sorting moves them.
        s.w().selectRows({s.rowOf("one"), s.rowOf("three"), s.rowOf("five")});
        const int rowOfFive = s.rowOf("five");
        s.whenModal([](QWidget* d) {
            auto* date = Child<QDateEdit>(d, "dtpDueDate");
            // The earliest date the dialog allows is the test clock's today, 12 December 2026.
            QCOMPARE(date->minimumDate(), QDate(2026, 12, 12));
            date->setDate(QDate(2026, 12, 12));
            Child<QAbstractButton>(d, "cmdOK")->click();
        });
        s.w().actions().DueDate->trigger();
        const TaskList& list = s.app().db.list(1);
        // Stored positions 0, 2 and 4 are one, three and five. Positions 1 and 3 keep their own
        // dates of the 20th and 30th.
        for (int i : {0, 2, 4}) {
            QVERIFY(list[size_t(i)].HasDueDate);
            QCOMPARE(QDate(list[size_t(i)].DueYear, list[size_t(i)].DueMonth, list[size_t(i)].DueDay),
                     QDate(2026, 12, 12));
        }
        QCOMPARE(list[1].DueDay, 20);
        QCOMPARE(list[3].DueDay, 30);
        QCOMPARE(s.selectedTexts(), QStringList({"five", "one", "three"}));
        QVERIFY(s.rowOf("five") != rowOfFive); // the view was sorted again
        // Three more tasks are now due today, so the today count must have changed.
        QVERIFY(s.w().countLabel(0)->text() != todayBefore);
        QVERIFY(s.file("database/list1")
                    .startsWith(crlf({"one", "Work", "3", "0", "", "", "", "", "1", "2026", "12", "12"})));
    }

    void aTypeWhenNoTypesAreDefinedIsEmpty() {
        Running s;
        // Clears the types in memory only, so the batch dialog has no type to offer and OK assigns
        // an empty type.
        s.app().db.TaskTypes.clear();
        s.w().SelectListByKey("list1");
        s.w().ShowListByKey("list1");
        s.w().selectRows({s.rowOf("two"), s.rowOf("four")});
        s.whenModal([](QWidget* d) { Child<QAbstractButton>(d, "cmdOK")->click(); });
        s.w().actions().TaskType->trigger();
        QCOMPARE(s.app().db.list(1)[1].TaskType, QString());
        QCOMPARE(s.app().db.list(1)[3].TaskType, QString());
        QCOMPARE(s.app().db.list(1)[0].TaskType, QString("Work"));
        // In the saved file, the line after "two" is now empty where "Work" stood.
        QVERIFY(s.file("database/list1").contains(crlf({"two", "", "3"})));
    }

    void theListIsSavedEvenWithNoRowSelected() {
        Running s;
        s.w().SelectListByKey("list1");
        s.w().ShowListByKey("list1");
        const QByteArray before = s.file("database/list1");
        // Deleting the file beforehand proves that the batch change rewrote it even with nothing
        // selected. The content matches because no task changed.
        QVERIFY(QFile::remove(s.dir.filePath("database/list1")));
        s.w().selectRows({});
        s.w().SetSelectedTasks(BatchChange::priority(5));
        QCOMPARE(s.file("database/list1"), before);
    }

    void typesManagedFromTheMenuAreSavedAtOnce() {
        Running s;
        s.whenModal([&](QWidget* d) {
            Child<QLineEdit>(d, "txtType")->setText("Errand");
            Child<QAbstractButton>(d, "cmdAddType")->click();
            // Checked while the manager is still open, so the file must be written as soon as the
            // type is added, not when the window closes.
            QVERIFY(s.file("database/tasktypes.txt").endsWith("Errand\r\n"));
            Child<QAbstractButton>(d, "cmdClose")->click();
        });
        s.w().actions().ManageTaskTypes->trigger();
        QCOMPARE(s.app().db.TaskTypes.last(), QString("Errand"));
    }
};

DZ_TEST(EditingCommandsTest)
#include "tst_editingcommands.moc"
