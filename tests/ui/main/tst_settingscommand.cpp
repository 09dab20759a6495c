// The settings window, the tour and About reached from the running program's main window.
#include "Builders.h"
#include "StartedProgram.h"
#include "TestRegistry.h"
#include "model/AppState.h"
#include "ui/dialogs/frmAddEditTask.h"
#include "ui/dialogs/frmFindTask.h"
#include "ui/dialogs/frmSettings.h"
#include "ui/info/frmAbout.h"
#include "ui/info/frmWizard.h"
#include "ui/main/TaskTableModel.h"
#include "ui/main/frmMain.h"
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

namespace {
// The program started on a data folder with two lists: "Work" with tasks of priorities 5 and 1, and
// "Done" whose only task is done.
struct Running : StartedProgram {
    // Each list in tree.txt takes four lines (its name, a number, its file under database/ and
    // "none"), and the files are written before start() so the program reads them as it starts.
    explicit Running(const QByteArray& settings = {}) {
        write("database/tree.txt", crlf({"Work", "1", "list1", "none", "Done", "2", "list2", "none"}));
        write("database/list1", TaskBlock("urgent", 5) + TaskBlock("someday", 1));
        write("database/list2", TaskBlock("finished", 3, true));
        // An empty argument writes no settings.ini at all, so the program starts without one.
        if (!settings.isEmpty())
            write("settings.ini", settings);
        start();
    }
    // Acts on the settings window once it is up, then presses its OK.
    void answerSettings(const std::function<void(frmSettings&)>& act) {
        // The zero-delay timer runs only once the event loop turns, which is inside the settings
        // window's modal loop, so a test must call this before it triggers the command that opens
        // the window.
        QTimer::singleShot(0, [this, act] {
            auto* window = qobject_cast<frmSettings*>(QApplication::activeModalWidget());
            QVERIFY(window);
            // The open settings window is the one dialog counted while it is shown.
            QCOMPARE(windows().OpenDialogCount, 1);
            act(*window);
            window->findChild<QAbstractButton*>("cmdOK")->click();
        });
    }
    // Returns the colour of the first row whose first text matches, or an invalid QColor when no
    // row does; an invalid colour is how the tests recognise an uncoloured priority.
    QColor firstColumnColor(const QString& text) {
        for (const TaskRow& r : w().taskModel()->rows())
            if (r.Texts[0] == text)
                return r.FirstColumn.Color;
        return {};
    }
};
} // namespace

class SettingsCommandTest : public QObject {
    Q_OBJECT
private slots:
    void coloursAreSeenInTheTaskViewAtOnce() {
        Running s;
        QVERIFY(!s.firstColumnColor("urgent").isValid()); // priorities not coloured at first
        s.answerSettings([](frmSettings& window) {
            // Replacing PickColor means no colour chooser opens, and the swatch click takes pure
            // green straight away.
            window.PickColor = [](const QColor&) { return std::optional<QColor>(QColor(0, 128, 0)); };
            QTest::mouseClick(window.swatch(4), Qt::LeftButton);
            window.findChild<QAbstractButton*>("chkColorPriorities")->click();
        });
        // trigger() returns only after the queued answer has pressed OK, so every check below runs
        // with the window already closed.
        s.w().actions().Settings->trigger();
        QCOMPARE(s.windows().OpenDialogCount, 0);
        QCOMPARE(s.firstColumnColor("urgent"), QColor(0, 128, 0));
        // Only swatch 4 was changed, so priority 1 keeps its default colour.
        QCOMPARE(s.firstColumnColor("someday"), DefaultColor(1));
        // Green 128 with red and blue 0 is stored as 128 * 256 = 32768, so this setting keeps the
        // green byte above the red one.
        QCOMPARE(s.app().settings.ReadSetting("Color", "Priority5"), QString::number(128 * 256));
    }

    void greyListsFollowTheSwitch() {
        Running s;
        // Item 1 is "Done", whose only task is done, so it starts grey.
        QTreeWidgetItem* done = s.w().tree()->topLevelItem(1);
        const QColor grey = s.w().palette().color(QPalette::Disabled, QPalette::Text);
        const QColor normal = s.w().palette().color(QPalette::Active, QPalette::Text);
        QCOMPARE(done->foreground(0).color(), grey);
        s.answerSettings([](frmSettings& window) {
            window.findChild<QAbstractButton*>("chkGrayOutListsWithAllTasksDone")->click();
        });
        s.w().actions().Settings->trigger();
        QCOMPARE(done->foreground(0).color(), normal);
        QVERIFY(!s.app().db.GrayDoneListsOn);
        s.answerSettings([](frmSettings& window) {
            window.findChild<QAbstractButton*>("chkGrayOutListsWithAllTasksDone")->click();
        });
        // The second round goes through the toolbar button rather than the action, so both ways of
        // opening the window are checked.
        s.w().toolbarButton("SETTINGS")->click();
        QCOMPARE(done->foreground(0).color(), grey);
        // "Work" still has tasks that are not done, so it keeps the normal colour.
        QCOMPARE(s.w().tree()->topLevelItem(0)->foreground(0).color(), normal);
    }

    // The stored font is the interface font of every window the program opens.
    void storedFontOnTheWindows() {
        // The check needs that font family, so the test is skipped where it is not installed.
        if (!QFontDatabase::hasFamily("DejaVu Serif"))
            QSKIP("the font is not installed here");
        Running s("[General]\r\nFont=DejaVu Serif\r\n");
        QCOMPARE(s.w().tree()->font().family(), QString("DejaVu Serif"));
        QCOMPARE(s.w().taskView()->font().family(), QString("DejaVu Serif"));
        // The dialogs are built directly with the windows' stored font to show that they take it
        // as their interface font.
        frmAddEditTask editor(s.app(), s.windows().Font, s.windows().Editors, s.messages, s.clock, &s.w());
        QCOMPARE(editor.findChild<QWidget*>("txtTask")->font().family(), QString("DejaVu Serif"));
        frmFindTask find(s.app(), s.windows().Font, s.clock, &s.w());
        for (QWidget* c : find.findChildren<QWidget*>())
            QCOMPARE(c->font().family(), QString("DejaVu Serif"));
    }

    void tourIsModelessAndSingle() {
        Running s;
        s.w().actions().Wizard->trigger();
        // The second trigger must not open a second tour.
        s.w().actions().Wizard->trigger();
        const auto tours = s.w().findChildren<frmWizard*>();
        QCOMPARE(tours.size(), 1);
        QVERIFY(tours[0]->isVisible() && !tours[0]->isModal());
        QCOMPARE(s.windows().OpenDialogCount, 0); // the reminders go on meanwhile
        tours[0]->findChild<QAbstractButton*>("cmdClose")->click();
        // QTRY_VERIFY keeps processing events until no tour is left among the main window's
        // children.
        QTRY_VERIFY(s.w().findChildren<frmWizard*>().isEmpty());
    }

    void aboutIsModalFromTheMenu() {
        Running s;
        bool seen = false;
        // The lambda runs inside About's modal loop and records the dialog count there, because
        // after trigger() returns the count is back to 0.
        QTimer::singleShot(0, [&] {
            QWidget* about = QApplication::activeModalWidget();
            QVERIFY(about);
            QCOMPARE(about->objectName(), QString("frmAbout"));
            seen = s.windows().OpenDialogCount == 1;
            about->findChild<QAbstractButton*>("cmdClose")->click();
        });
        s.w().actions().About->trigger();
        QVERIFY(seen);
        QCOMPARE(s.windows().OpenDialogCount, 0);
    }

    // Two requests from the tray and one from the Help menu: one About window, on top.
    void aboutIsSingle() {
        Running s;
        s.w().cmdAbout(false);
        s.w().cmdAbout(false);
        bool modalOpened = false;
        // If About opened as a modal window, this closes it so the test cannot hang; the check
        // below expects it never to run that branch.
        QTimer::singleShot(0, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modalOpened = true;
                modal->close();
            }
        });
        s.w().actions().About->trigger();
        QVERIFY(!modalOpened);
        const auto abouts = s.w().findChildren<frmAbout*>();
        QCOMPARE(abouts.size(), 1);
        QVERIFY(abouts[0]->isVisible());
        QCOMPARE(s.windows().OpenDialogCount, 0);
        // QPointer turns null once the window is destroyed, and QTRY_VERIFY below waits for
        // exactly that.
        QPointer<frmAbout> first = abouts[0];
        first->findChild<QAbstractButton*>("cmdClose")->click();
        QTRY_VERIFY(!first);
        // Closed: the next request opens one again.
        s.w().cmdAbout(false);
        QTRY_COMPARE(s.w().findChildren<frmAbout*>().size(), 1);
    }
};
DZ_TEST(SettingsCommandTest)
#include "tst_settingscommand.moc"
