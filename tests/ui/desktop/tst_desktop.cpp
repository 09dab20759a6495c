// The desktop integration on the offscreen platform, with the program started on a temporary folder:
// always on top, size limits, the tray icon's menu and clicks, closing without a notification area.
#include "Builders.h"
#include "StartedProgram.h"
#include "TestRegistry.h"
#include "localisation/LangIds.h"
#include "model/AppState.h"
#include "model/TrayRules.h"
#include "platform/DesktopNotifications.h"
#include "platform/SingleInstance.h"
#include "ui/TopMost.h"
#include "ui/desktop/cWinMinMax.h"
#include "ui/desktop/frmPopupMenus.h"
#include "ui/main/frmMain.h"
#include "ui/reminders/frmReminder.h"
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QWindow>

namespace {
// A list with one task due on the clock's day, so that the tooltip counts one.
struct Desktop : StartedProgram {
    explicit Desktop(const QStringList& arguments = {}, const QByteArray& settings = {}) {
        write("database/tree.txt", crlf({"A", "1", "list1", "none"}));
        write("database/list1", TaskBlock("due today", 3, false, {"1", "2026", "12", "12", "0"}));
        if (!settings.isEmpty())
            write("settings.ini", settings);
        start(arguments);
    }
    frmPopupMenus& tray() { return *program->tray; }
    bool onTop() const { return program->window->windowFlags().testFlag(Qt::WindowStaysOnTopHint); }
};

// The program as Main returns it, before the event loop has run: one task due today, one reminder due
// on the clock's moment.
struct Unfinished : StartedProgram {
    explicit Unfinished(const QStringList& arguments = {})
        : StartedProgram(QDateTime(QDate(2026, 12, 12), QTime(10, 0, 30))) {
        write("database/tree.txt", crlf({"A", "1", "list1", "none"}));
        write("database/list1",
              TaskBlock("due today", 3, false, {"1", "2026", "12", "12", "0"}) +
                  TaskBlock("call back", 3, false, {"0", "1", "10", "0", "30", "2026", "12", "12"}));
        program = Main(dir.path(), arguments, messages, clock);
    }
    frmPopupMenus& tray() { return *program->tray; }
};

frmReminder* OpenReminder() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* r = qobject_cast<frmReminder*>(top); r && r->isVisible())
            return r;
    return nullptr;
}
} // namespace

class DesktopTest : public QObject {
    Q_OBJECT
private slots:
    void alwaysOnTopStepsAsideForModalWindows() {
        Desktop s;
        QVERIFY(QTest::qWaitForWindowExposed(&s.w()));
        s.w().move(40, 50);
        const QRect before = s.w().geometry();
        QAction* item = s.w().actions().AlwaysOnTop;
        s.w().toolbarButton("ONTOP")->click();
        QVERIFY(s.onTop());
        QVERIFY(s.w().windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(item->isChecked());
        QVERIFY(s.w().isVisible());
        QCOMPARE(s.w().geometry(), before);

        // Out of the band while the outermost dialog is open, also after a nested one closed.
        std::vector<bool> during;
        s.w().RunModal([&] {
            during.push_back(s.onTop());
            s.w().RunModal([&] { during.push_back(s.onTop()); });
            during.push_back(s.onTop());
        });
        QCOMPARE(during, std::vector<bool>({false, false, false}));
        QVERIFY(s.onTop());
        QVERIFY(s.w().isVisible());
        QCOMPARE(s.w().geometry(), before);
        QCOMPARE(s.windows().OpenDialogCount, 0);

        item->trigger();
        QVERIFY(!s.onTop());
        s.w().RunModal([&] { QVERIFY(!s.onTop()); });
        QVERIFY(!s.onTop());
    }

    void pinButtonsFollowWithTheToolbarHidden() {
        Desktop s;
        s.w().actions().ViewToolbar->trigger(); // hidden
        s.w().cmdAlwaysOnTop();
        QVERIFY(s.w().actions().AlwaysOnTop->isChecked());
        QVERIFY(s.onTop());
        s.w().actions().ViewToolbar->trigger(); // shown again: the pinned picture
        QToolButton* shown = s.w().toolbarButton("ONTOP");
        QCOMPARE(shown->property("Index").toInt(), 5);
        // The state is written at exit and applied at the next start.
        bool ended = false;
        s.w().onExitFinished = [&] { ended = true; };
        s.w().ExitProgram();
        QVERIFY(ended);
        QCOMPARE(s.app().settings.ReadSetting("General", "AlwaysOnTop"), QString("1"));

        Desktop next({}, "[General]\r\nAlwaysOnTop=1\r\n");
        QVERIFY(next.onTop());
        QVERIFY(next.w().actions().AlwaysOnTop->isChecked());
        QCOMPARE(next.w().toolbarButton("ONTOP")->property("Index").toInt(), 5);
    }

    void topMostKeepsAHiddenWindowHidden() {
        QWidget w;
        SetTopMost(&w, true);
        QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!w.isVisible());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        SetTopMost(&w, false);
        QVERIFY(!w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(w.isVisible());
    }

    void sizeLimits() {
        QWidget w;
        w.setMinimumSize(20, 30);
        cWinMinMax limits;
        limits.setMinTrackWidth(405);
        limits.Attach(&w);
        QCOMPARE(w.minimumSize(), QSize(405, 30));
        w.resize(100, 100);
        QCOMPARE(w.size(), QSize(405, 100));
        // Collapsed: one fixed height; expanded: only a minimum.
        limits.setMinTrackHeight(217);
        limits.setMaxHeight(217);
        limits.setMaxTrackHeight(217);
        QCOMPARE(w.minimumHeight(), 217);
        QCOMPARE(w.maximumHeight(), 217);
        QCOMPARE(w.height(), 217);
        limits.setMaxHeight(0);
        limits.setMaxTrackHeight(0);
        limits.setMinTrackHeight(386);
        QCOMPARE(w.maximumHeight(), QWIDGETSIZE_MAX);
        QCOMPARE(w.height(), 386);
        limits.Detach();
        QCOMPARE(w.minimumSize(), QSize(20, 30));
        // The main window's own limits.
        Desktop s;
        s.w().resize(100, 100);
        QCOMPARE(s.w().size(), QSize(500, 300));
    }

    void trayMenuItems() {
        Desktop s;
        QStringList names;
        for (QAction* a : s.tray().trayMenu()->actions())
            names << (a->isSeparator() ? QString("-") : a->objectName());
        QCOMPARE(names, TrayMenuItems());
        QCOMPARE(s.tray().trayMenu()->defaultAction(), s.tray().item("mnuShow"));
        QCOMPARE(s.tray().item("mnuShow")->text(), s.app().lang(Str::TrayShow));
        for (const char* name : {"mnuAddTask", "mnuHelp", "mnuExit", "mnuSettings", "mnuAbout"})
            QCOMPARE(s.tray().item(name)->text(), s.w().menuItem(name)->text());
        // The started program wires the settings window and About.
        QVERIFY(s.tray().item("mnuSettings")->isEnabled());
        QVERIFY(s.tray().item("mnuAbout")->isEnabled());
        s.tray().setItemCommand("mnuSettings", {});
        QVERIFY(!s.tray().item("mnuSettings")->isEnabled());

        // Wiring a window's command enables its item; Settings shows the main window first.
        bool settingsOpened = false;
        s.tray().setItemCommand("mnuSettings", [&] {
            settingsOpened = true;
            QVERIFY(s.w().isVisible());
        });
        QVERIFY(s.tray().item("mnuSettings")->isEnabled());
        s.w().hide();
        s.tray().item("mnuSettings")->trigger();
        QVERIFY(settingsOpened);
        s.tray().setItemCommand("mnuSettings", {});
        QVERIFY(!s.tray().item("mnuSettings")->isEnabled());
    }

    void trayClicks() {
        Desktop s;
        int beeps = 0;
        s.tray().Beep = [&] { ++beeps; };
        s.w().hide();
        emit s.tray().trayIcon()->activated(QSystemTrayIcon::Trigger);
        QVERIFY(s.w().isVisible());

        // While the task editor is open: a beep and the main window, no menu.
        s.w().hide();
        ++s.windows().OpenDialogCount;
        emit s.tray().trayIcon()->activated(QSystemTrayIcon::Context);
        QCOMPARE(beeps, 1);
        QVERIFY(!s.tray().trayMenu()->isVisible());
        QVERIFY(s.w().isVisible());
        --s.windows().OpenDialogCount;

        // Otherwise the menu, with Add task as the main menu has it.
        s.w().actions().AddTask->setEnabled(false);
        emit s.tray().trayIcon()->activated(QSystemTrayIcon::Context);
        QVERIFY(s.tray().trayMenu()->isVisible());
        QVERIFY(!s.tray().item("mnuAddTask")->isEnabled());
        s.tray().trayMenu()->hide();
        s.w().actions().AddTask->setEnabled(true);
        emit s.tray().trayIcon()->activated(QSystemTrayIcon::DoubleClick);
        QVERIFY(!s.tray().trayMenu()->isVisible());
        QCOMPARE(beeps, 1);
    }

    // A modal window minimized away (the main window hid with it into the notification area) comes
    // back with the main window, in front of it, whether the icon's click or the hotkey shows it.
    void aMinimizedModalWindowComesBackWithTheMainWindow() {
        Desktop s;
        s.tray().Beep = [] {};
        for (const QSystemTrayIcon::ActivationReason click :
             {QSystemTrayIcon::Trigger, QSystemTrayIcon::Context}) {
            bool back = false;
            s.w().show();
            s.w().RunModal([&] {
                QDialog waiting(&s.w());
                QTimer::singleShot(0, &waiting, [&] {
                    waiting.showMinimized();
                    s.w().hide();
                    emit s.tray().trayIcon()->activated(click);
                    back = s.w().isVisible() && waiting.isVisible() && !waiting.isMinimized();
                    waiting.reject();
                });
                waiting.exec();
            });
            QVERIFY2(back, click == QSystemTrayIcon::Trigger ? "left click" : "right click");
        }
    }

    void tooltipFollowsTheCounts() {
        Desktop s;
        QCOMPARE(s.tray().trayIcon()->toolTip(), "Devuzud Irir (1 " + s.app().lang(Str::TasksDueToday) + ")");
        s.w().selectRows({0});
        s.w().MarkSelectedTasks(true);
        QCOMPARE(s.tray().trayIcon()->toolTip(), "Devuzud Irir (0 " + s.app().lang(Str::TasksDueToday) + ")");
    }

    void trayExitIsTheDelayedExit() {
        Desktop s;
        bool ended = false;
        s.w().onExitFinished = [&] { ended = true; };
        s.tray().item("mnuExit")->trigger();
        QVERIFY(!ended); // the menu closes first
        QTRY_VERIFY(ended);
        QVERIFY(!s.tray().trayIcon()->isVisible());
        QVERIFY(!s.tray().isTrayAvailable());
        QVERIFY(!s.app().settings.ReadSetting("WindowPos", "frmMainX").isEmpty());
    }

    // The offscreen platform has no notification area, like a bare window manager.
    void withoutANotificationAreaTheWindowStaysReachable() {
        QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
        Desktop s;
        s.w().close();
        QVERIFY(s.w().isVisible());
        QVERIFY(s.w().isMinimized());
        s.w().ShowFromTray();
        QVERIFY(!s.w().isMinimized());
        s.w().cmdHideToTray();
        QVERIFY(s.w().isVisible());

        Desktop hidden({"minimized"});
        QVERIFY(hidden.w().isVisible());
        QVERIFY(hidden.w().isMinimized());
        QVERIFY(hidden.windows().StartedHidden);
        // A desktop without global keys: registering fails quietly.
        QVERIFY(!hidden.w().Hotkey().isRegistered());
        QVERIFY(!hidden.w().Hotkey().Register(83, 3));
    }

    // The icon (and the hotkey, and the notices) follow the shown window's first frame; a hidden start
    // has no frame to wait for and needs the icon to come back.
    void theIconFollowsTheFirstFrame_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("finishedAtReturn");
        QTest::newRow("shown") << QStringList() << false;
        QTest::newRow("hidden") << QStringList{"minimized"} << true;
    }
    void theIconFollowsTheFirstFrame() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, finishedAtReturn);
        Unfinished s(arguments);
        QCOMPARE(s.program->startFinished, finishedAtReturn);
        QCOMPARE(s.tray().trayIcon() != nullptr, finishedAtReturn);
        QTRY_VERIFY(s.program->startFinished);
        QVERIFY(s.tray().trayIcon());
        QVERIFY(s.tray().trayIcon()->isVisible());
        QCOMPARE(s.tray().trayIcon()->toolTip(), "Devuzud Irir (1 " + s.app().lang(Str::TasksDueToday) + ")");
        QVERIFY(s.program->notices);
    }

    // An exit before the first frame: the late step brings back no icon and no hotkey.
    void anExitBeforeTheFirstFrameStaysAnExit() {
        Unfinished s;
        bool ended = false;
        s.w().onExitFinished = [&] { ended = true; };
        s.w().ExitProgram();
        QVERIFY(ended);
        QTRY_VERIFY(s.program->startFinished);
        QVERIFY(!s.tray().trayIcon() || !s.tray().trayIcon()->isVisible());
        QVERIFY(!s.tray().isTrayAvailable());
        QVERIFY(!s.w().Hotkey().isRegistered());
    }

    // The program taken down before its event loop ever ran: nothing runs on it later.
    void aProgramGoneBeforeItsFirstFrameLeavesNothingToRun() {
        Unfinished s;
        s.program.reset();
        QTest::qWait(1000); // past the wait for a frame that never comes
    }

    // A reminder falling due before the first frame opens its window and its notice, and the late
    // step keeps the notices that the reminder's window answers through.
    void aReminderBeforeTheFirstFrameIsShown() {
        Unfinished s;
        s.w().ReminderTick();
        frmReminder* reminder = OpenReminder();
        QVERIFY(reminder);
        const DesktopNotifications* notices = s.program->notices.get();
        QVERIFY(notices);
        QTRY_VERIFY(s.program->startFinished);
        QCOMPARE(s.program->notices.get(), notices);
        QCOMPARE(OpenReminder(), reminder);
        reminder->close();
    }

    void withANotificationAreaClosingHides() {
        Desktop s;
        s.w().HasTrayIcon = [] { return true; };
        s.w().close();
        QVERIFY(!s.w().isVisible());
        s.w().show();
        s.w().showMinimized();
        QTRY_VERIFY(!s.w().isVisible());
    }
};

DZ_TEST(DesktopTest)
#include "tst_desktop.moc"
