// The find window on the offscreen platform: its fields, its heights and remembered sizes, its results,
// and, through the real program, the counts that open it and the showing of a found task.
#include "Builders.h"
#include "Controls.h"
#include "StartedProgram.h"
#include "TestRegistry.h"
#include "WindowFixtures.h"
#include "localisation/LangIds.h"
#include "localisation/modLanguage.h"
#include "model/AppState.h"
#include "platform/SingleInstance.h"
#include "ui/dialogs/frmFindTask.h"
#include "ui/main/TaskTableModel.h"
#include "ui/main/frmMain.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace {
// The fixed moment that the fixture's clock reports; the find window's date field starts on its
// day.
const QDateTime Now(QDate(2026, 3, 10), QTime(9, 0));

// Two lists in memory with the shipped texts; nothing of the main window.
struct Fixture : TempState {
    // Two lists, Home and Work, hold five tasks in all, with their texts from the English language
    // pack; HighestListNumber is set and EnsureListSlots called before lists 1 and 2 are filled.
    Fixture() : TempState(Now) {
        app.pack = LoadLanguagePack(DZ_SOURCE_DIR "/lang/englishlite.lng");
        app.db.Tree.append("list1", "Home", 1);
        app.db.Tree.append("list2", "Work", 1);
        app.db.HighestListNumber = 2;
        EnsureListSlots(app.db);
        app.db.list(1) = {PlainTask("buy Milk"), PlainTask("paint fence", true), PlainTask("Apples")};
        app.db.list(2) = {PlainTask("milk report"), PlainTask("budget")};
        windows.IsStarting = false;
    }
    QString setting(const char* section, const char* key) const {
        return app.settings.ReadSetting(section, key);
    }
};

// Reads each result row as "task|list" from the view's model, so the list follows whatever order
// the header has set.
QStringList rows(frmFindTask& f) {
    QStringList out;
    const QAbstractItemModel* m = Child<QTreeView>(f, "lvResults")->model();
    for (int i = 0; i < m->rowCount(); ++i)
        out << m->index(i, 0).data().toString() + "|" + m->index(i, 1).data().toString();
    return out;
}

// Puts the text in the search box and clicks Find with the mouse, as a user would.
void search(frmFindTask& f, const QString& text) {
    Child<QLineEdit>(f, "txtFind")->setText(text);
    QTest::mouseClick(Child<QPushButton>(f, "cmdFind"), Qt::LeftButton);
}
} // namespace

class FindWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Only-undone and only-done lock each other out, and the condition list and date field are
    // enabled only while the due-date box is ticked.
    void doneStatesExcludeEachOtherAndTheDateFollowsItsBox() {
        Fixture s;
        frmFindTask f(s.app, s.windows.Font, s.clock, nullptr);
        f.LoadWindow();
        auto* undone = Child<QCheckBox>(f, "chkOnlyUndone");
        auto* done = Child<QCheckBox>(f, "chkOnlyDone");
        auto* withDate = Child<QCheckBox>(f, "chkWithDueDate");
        QCOMPARE(Child<QDateEdit>(f, "dtpDate")->date(), Now.date());
        QCOMPARE(Child<QComboBox>(f, "cmbCondition")->currentText(), s.app.lang(Str::FindDueOn));
        undone->setChecked(true);
        QVERIFY(!done->isEnabled());
        undone->setChecked(false);
        done->setChecked(true);
        QVERIFY(!undone->isChecked() && !undone->isEnabled());
        done->setChecked(false);
        QVERIFY(undone->isEnabled() && !undone->isChecked());
        QVERIFY(!Child<QComboBox>(f, "cmbCondition")->isEnabled());
        withDate->setChecked(true);
        QVERIFY(Child<QComboBox>(f, "cmbCondition")->isEnabled() &&
                Child<QDateEdit>(f, "dtpDate")->isEnabled());
        withDate->setChecked(false);
        QVERIFY(!Child<QDateEdit>(f, "dtpDate")->isEnabled());
    }

    void resultsOpenAndCloseTheWindow() {
        Fixture s;
        // A stored width of 300 does not take effect: the window still opens at DesignedWidth,
        // while a stored 520 in the next test does.
        s.app.settings.WriteSetting("WindowSize", "FindDialogWidth", QStringLiteral("300"));
        frmFindTask f(s.app, s.windows.Font, s.clock, nullptr);
        f.LoadWindow();
        f.show();
        QCOMPARE(f.outerWidth(), frmFindTask::DesignedWidth);
        QCOMPARE(f.outerHeight(), frmFindTask::CompactHeight);
        // Minimum and maximum height are equal while compact, so only the width can be dragged.
        QCOMPARE(f.minimumHeight(), f.maximumHeight()); // only wider or narrower while compact

        // "MILK" matches "buy Milk" and "milk report" in both lists, so the letter case of the
        // query does not decide the match.
        search(f, "MILK");
        QCOMPARE(rows(f), QStringList({"buy Milk|Home", "milk report|Work"}));
        QVERIFY(f.resultsShown());
        QCOMPARE(f.outerHeight(), frmFindTask::OpenHeight);
        QVERIFY(Child<QTreeView>(f, "lvResults")->isVisible());
        QVERIFY(!Child<QLabel>(f, "lblNothingFound")->isVisible());
        QCOMPARE(Child<QLineEdit>(f, "txtFind")->selectedText(), QString("MILK"));
        // Open, the window may grow taller; the list follows the layout rules.
        f.resize(f.width() + 100, f.height() + 64);
        // After the window is resized, the list, the box and the Close button keep fixed distances
        // from the outer width and height.
        QCOMPARE(Child<QTreeView>(f, "lvResults")->width(), f.outerWidth() - 20);
        QCOMPARE(Child<QTreeView>(f, "lvResults")->height(), f.outerHeight() - 237);
        QCOMPARE(Child<QLineEdit>(f, "txtFind")->width(), f.outerWidth() - 28);
        QCOMPARE(Child<QPushButton>(f, "cmdClose")->x(), f.outerWidth() - 97);

        search(f, "zebra");
        QVERIFY(!f.resultsShown());
        QCOMPARE(f.outerHeight(), frmFindTask::CompactHeight);
        QVERIFY(Child<QLabel>(f, "lblNothingFound")->isVisible());
        QCOMPARE(Child<QLabel>(f, "lblNothingFound")->text(), s.app.lang(Str::NothingFound));

        // Escape hides the window and stores its size, position and column widths; the stored
        // height is 450 from the open state, although the failed search left the window compact.
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
        QCOMPARE(s.setting("WindowSize", "FindDialogWidth"), QString("509"));
        QCOMPARE(s.setting("WindowSize", "FindDialogHeight"), QString("450"));
        QVERIFY(!s.setting("WindowPos", "frmFindTaskX").isEmpty());
        // Column widths are stored at 15 times their pixel width, so a first column of 100 pixels
        // is stored as 1500.
        QCOMPARE(s.setting("ColumnHeaders", "Find1").toInt(),
                 Child<QTreeView>(f, "lvResults")->columnWidth(0) * 15);
    }

    void rememberedSizeAndColumnsComeBack() {
        Fixture s;
        s.app.settings.WriteSetting("WindowSize", "FindDialogWidth", QStringLiteral("520"));
        s.app.settings.WriteSetting("WindowSize", "FindDialogHeight", QStringLiteral("470"));
        // 1500 stored comes back as 1500 / 15 = 100 pixels for the first column.
        s.app.settings.WriteSetting("ColumnHeaders", "Find1", QStringLiteral("1500"));
        s.app.settings.WriteSetting("ColumnHeaders", "Find2", QStringLiteral("0"));
        frmFindTask f(s.app, s.windows.Font, s.clock, nullptr);
        f.LoadWindow();
        f.show();
        QCOMPARE(f.outerWidth(), 520);
        QCOMPARE(f.outerHeight(), frmFindTask::CompactHeight);
        // An empty search finds all five tasks, and the window opens to the remembered height of
        // 470 rather than OpenHeight.
        search(f, "");
        QCOMPARE(f.outerHeight(), 470);
        QCOMPARE(Child<QTreeView>(f, "lvResults")->columnWidth(0), 100);
        QCOMPARE(rows(f).size(), 5);
        // Headers from the language pack.
        QCOMPARE(Child<QTreeView>(f, "lvResults")->model()->headerData(1, Qt::Horizontal).toString(),
                 QString("List"));
    }

    // Header clicks sort the results, and the current row follows its task through each new order.
    void headerClicksSortTheResults() {
        Fixture s;
        frmFindTask f(s.app, s.windows.Font, s.clock, nullptr);
        f.LoadWindow();
        search(f, "");
        // Search order first: list by list, task by task.
        QCOMPARE(rows(f).join(","),
                 QString("buy Milk|Home,paint fence|Home,Apples|Home,milk report|Work,budget|Work"));
        auto* view = Child<QTreeView>(f, "lvResults");
        // Row 4 is "budget", list 2, task 2, before any sorting.
        view->setCurrentIndex(view->model()->index(4, 0)); // budget
        QHeaderView* header = view->header();
        // The signal is emitted directly, as a click on the first header section would emit it.
        emit header->sectionClicked(0);
        QCOMPARE(rows(f).join(","),
                 QString("Apples|Home,budget|Work,buy Milk|Home,milk report|Work,paint fence|Home"));
        // The current row is still the same task, and it is the one a click shows.
        QCOMPARE(view->currentIndex().row(), 1);
        QCOMPARE(f.shownResults()[1], FoundTask({2, 2}));
        // A second click on the same section reverses the order, bringing "paint fence" first.
        emit header->sectionClicked(0);
        QCOMPARE(rows(f).first(), QString("paint fence|Home"));
        emit header->sectionClicked(1);
        QCOMPARE(rows(f).first().section('|', 1), QString("Work"));
        // A new search keeps the chosen order.
        search(f, "milk");
        // The new search is sorted by the list column chosen last, so Work comes before Home.
        QCOMPARE(rows(f), QStringList({"milk report|Work", "buy Milk|Home"}));
    }

    void enterOnAResultShowsItWithoutSearchingAgain() {
        Fixture s;
        frmFindTask f(s.app, s.windows.Font, s.clock, nullptr);
        std::vector<FoundTask> shown;
        // ShowFoundTask receives the list and task number of the chosen result instead of opening
        // the main window.
        f.ShowFoundTask = [&](int list, int task) { shown.push_back({list, task}); };
        f.LoadWindow();
        search(f, "milk");
        // The box's text changes without a new search, so Enter below must show the existing
        // result and leave the two rows as they were.
        Child<QLineEdit>(f, "txtFind")->setText("zebra");
        auto* list = Child<QTreeView>(f, "lvResults");
        list->setCurrentIndex(list->model()->index(1, 0));
        QTest::keyClick(list, Qt::Key_Return);
        // Row 1 of the "milk" search is "milk report", the first task of list 2.
        QCOMPARE(shown, std::vector<FoundTask>({{2, 1}}));
        QCOMPARE(rows(f).size(), 2);
    }

    // Through the real program: a click on a count opens the window with its search run; a click on
    // a result shows the task in the main window while the find window stays open.
    void countOpensPresetSearchAndAResultShowsItsTask() {
        // The real program starts on a data folder with two lists; "pay bills" is the only task in
        // either that the count's preset search returns.
        StartedProgram s(Now);
        s.write("database/tree.txt", crlf({"Home", "1", "list1", "none", "Work", "2", "list2", "none"}));
        s.write("database/list1", TaskBlock("walk"));
        s.write("database/list2",
                TaskBlock("old", 3, true) + TaskBlock("filler") +
                    TaskBlock("pay bills", 3, false, {"1", "2026", "3", "10", "0", "bank first"}));
        s.start();
        frmMain& w = s.w();
        w.show();

        bool checked = false;
        // Queued before the click, because the click opens the find window modally and returns
        // only once the lambda has rejected it.
        QTimer::singleShot(0, [&] {
            auto* f = qobject_cast<frmFindTask*>(QApplication::activeModalWidget());
            QVERIFY(f);
            QVERIFY(Child<QCheckBox>(*f, "chkOnlyUndone")->isChecked());
            QVERIFY(Child<QCheckBox>(*f, "chkWithDueDate")->isChecked());
            QCOMPARE(rows(*f), QStringList({"pay bills|Work"}));
            // The open find window counts as one open dialog and back to zero after it closes.
            QCOMPARE(s.windows().OpenDialogCount, 1);
            auto* list = Child<QTreeView>(*f, "lvResults");
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(list->model()->index(0, 0)).center());
            QCOMPARE(s.app().db.CurrentList, 2);
            QCOMPARE(w.SelectedListKey(), QString("list2"));
            // "pay bills" is the third task written to list2, so it is task number 3 once shown.
            QCOMPARE(w.selectedTaskNumbers(), QVector<int>({3}));
            QCOMPARE(w.currentTaskNumber(), 3);
            QVERIFY(w.notesBox()->isEnabled());
            QCOMPARE(w.notesBox()->toPlainText(), QString("bank first"));
            // Showing the task leaves the find window open, and the lambda then closes it itself.
            QVERIFY(f->isVisible());
            checked = true;
            f->reject();
        });
        QLabel* today = w.countLabel(0);
        QTest::mouseClick(today, Qt::LeftButton, {}, today->rect().center());
        QVERIFY(checked);
        QCOMPARE(s.windows().OpenDialogCount, 0);
    }
};

DZ_TEST(FindWindowTest)
#include "tst_findwindow.moc"
