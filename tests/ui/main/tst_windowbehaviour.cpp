// How the main window answers the user: notes saved before commands, collapsing the shown list's
// parent, list colours after reminder answers, double clicks, Esc and the user guide.
#include "Builders.h"
#include "StartedProgram.h"
#include "TestRegistry.h"
#include "localisation/LangIds.h"
#include "model/AppState.h"
#include "ui/ScreenReaderNames.h"
#include "ui/dialogs/frmAddEditTask.h"
#include "ui/main/TaskTableModel.h"
#include "ui/main/frmMain.h"
#include "ui/reminders/frmReminder.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

namespace {
// Work (list1) with its child Calls (list3), and Home (list2), which is empty. Buy milk has a one-time
// reminder at 10:00:30 on the day the clock stands at.
struct Running : StartedProgram {
    explicit Running(const QByteArray& settings = {}) {
        write("database/tree.txt", crlf({"Work", "1", "list1", "none", "Calls", "2", "list3", "list1", "Home",
                                         "3", "list2", "none"}));
        write("database/list1", TaskBlock("Write report") + TaskBlock("Plan week"));
        write("database/list2", QByteArray());
        write("database/list3",
              TaskBlock("Buy milk", 3, false, {"0", "1", "10", "0", "30", "2026", "12", "12"}));
        if (!settings.isEmpty())
            write("settings.ini", settings);
        start();
    }
    void showList(const QString& key) {
        w().tree()->setCurrentItem(node(key));
        QCOMPARE(w().SelectedListKey(), key);
    }
};

// Closes every task editor that opens while `run` goes on; tells whether each was adding.
QList<bool> editorsOpenedBy(const std::function<void()>& run) {
    QList<bool> adding;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<frmAddEditTask*>(QApplication::activeModalWidget())) {
            adding << d->isAdding();
            d->reject();
        }
    });
    closer.start(10);
    run();
    // A double click acts once the view has finished with its release.
    QTest::qWait(100);
    return adding;
}

void sendMouse(QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    QMouseEvent e(type, at, to->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(to, &e);
}

// Press and release, then the second press as the window system reports it.
void firstClickAndSecondPress(QWidget* viewport, QPoint at) {
    sendMouse(viewport, QEvent::MouseButtonPress, at, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseButtonRelease, at, Qt::NoButton);
    sendMouse(viewport, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
}
} // namespace

// Takes the addresses the desktop would open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

class WindowBehaviourTest : public QObject {
    Q_OBJECT
private slots:
    // The toolbar buttons take no focus, so only the command itself can save what was typed.
    // Where the desktop gives no always-on-top, the pins say why, and a screen reader still hears what
    // they are, even when the window is first shown after that (a hidden start).
    void pinsKeepTheirNameWhenAlwaysOnTopIsUnavailable() {
        Running s;
        QList<QToolButton*> pins;
        for (QToolButton* b : s.w().findChildren<QToolButton*>())
            if (b->property("Tag").toString() == "ONTOP")
                pins << b;
        QCOMPARE(pins.size(), 2);
        QStringList names;
        for (QToolButton* pin : pins) {
            pin->setAccessibleName({});
            names << pin->toolTip().section(" (", 0, 0);
        }
        s.w().SetAlwaysOnTopOffered(false);
        NamePictureButtons(&s.w()); // as the next showing of the window does
        const QString why = s.app().lang(Str::AlwaysOnTopUnavailable);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(!names[i].isEmpty());
            QCOMPARE(pins[i]->accessibleName(), names[i]);
            QCOMPARE(pins[i]->accessibleDescription(), why);
            QCOMPARE(pins[i]->toolTip(), why);
        }
    }

    void notesAreOnDiskBeforeACommandRuns_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("item");
        QTest::newRow("always on top button") << "ONTOP"
                                              << "";
        QTest::newRow("expand all button") << "TVEXPAND"
                                           << "";
        QTest::newRow("collapse all menu item") << ""
                                                << "mnuCollapse";
    }
    void notesAreOnDiskBeforeACommandRuns() {
        QFETCH(QString, button);
        QFETCH(QString, item);
        Running s;
        QVERIFY(s.activate());
        s.w().selectRows({0});
        s.w().FixTaskButtons();
        QPlainTextEdit* notes = s.w().notesBox();
        notes->setFocus();
        QTest::keyClicks(notes, "call the printer");
        QVERIFY(!s.file("database/list1").contains("call the printer"));
        if (!button.isEmpty())
            QTest::mouseClick(s.w().toolbarButton(button), Qt::LeftButton);
        else
            s.w().menuItem(item)->trigger();
        QVERIFY(s.file("database/list1").contains("call the printer"));
        QCOMPARE(QApplication::focusWidget(), notes);
    }

    void collapsingTheShownListsParentShowsTheParent() {
        Running s;
        s.showList("list3");
        QCOMPARE(s.app().db.CurrentList, 3);
        s.w().tree()->collapseItem(s.node("list1"));
        QCOMPARE(s.w().SelectedListKey(), QString("list1"));
        QVERIFY(s.node("list1")->isSelected());
        QVERIFY(!s.node("list1")->isExpanded());
        QCOMPARE(s.app().db.CurrentList, 1);
        QCOMPARE(s.app().settings.ReadSetting("General", "DisplayedTaskList"), QString("1"));
        QCOMPARE(s.w().taskModel()->rowCount(), 2);
        // Delete now concerns the list the user sees, the one with a child list.
        s.messages.answers.push_back(MsgAnswer::No);
        QTest::keyClick(s.w().tree(), Qt::Key_Delete);
        QCOMPARE(s.messages.shown.back().text, s.app().lang(Str::RemoveListWithChildrenQuestion));
    }

    void aReminderAnswerThatFinishesAListGreysIt() {
        Running s("[General]\r\nColorDoneTasklistsGray=1\r\n");
        const QColor grey = s.w().palette().color(QPalette::Disabled, QPalette::Text);
        QVERIFY(s.node("list3")->foreground(0).color() != grey);
        s.clock.set(QDateTime(QDate(2026, 12, 12), QTime(10, 0, 30)));
        s.w().ReminderTick();
        frmReminder* reminder = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* r = qobject_cast<frmReminder*>(top); r && r->isVisible())
                reminder = r;
        QVERIFY(reminder);
        reminder->findChild<QComboBox*>("cmbOptions")->setCurrentIndex(1); // mark the task as done
        reminder->cmdOKClick();
        QVERIFY(s.app().db.list(3)[0].Done);
        QCOMPARE(s.node("list3")->foreground(0).color(), grey);
    }

    void doubleClicks_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("row"); // -1: below the last row
        QTest::addColumn<bool>("adding");
        QTest::newRow("empty list") << "list2" << -1 << true;
        QTest::newRow("below the rows, nothing selected") << "list1" << -1 << true;
        QTest::newRow("on a row") << "list1" << 1 << false;
    }
    // Two quick clicks on a done mark tick it and untick it, and edit nothing.
    void doubleClickOnADoneMark() {
        Running s;
        QVERIFY(s.activate());
        QTreeView* view = s.w().taskView();
        const QPoint at = view->visualRect(s.w().taskModel()->index(0, 0)).topLeft() + QPoint(8, 8);
        const QList<bool> editors = editorsOpenedBy([&] {
            firstClickAndSecondPress(view->viewport(), at);
            sendMouse(view->viewport(), QEvent::MouseButtonRelease, at, Qt::NoButton);
        });
        QVERIFY(editors.isEmpty());
    }
    void doubleClicks() {
        QFETCH(QString, list);
        QFETCH(int, row);
        QFETCH(bool, adding);
        Running s;
        QVERIFY(s.activate());
        s.showList(list);
        QTreeView* view = s.w().taskView();
        view->selectionModel()->clear();
        view->setCurrentIndex(QModelIndex());
        s.w().FixTaskButtons();
        const QPoint at = row >= 0 ? view->visualRect(s.w().taskModel()->index(row, 0)).center()
                                   : QPoint(20, view->viewport()->height() - 10);
        const QList<bool> editors = editorsOpenedBy([&] {
            firstClickAndSecondPress(view->viewport(), at);
            sendMouse(view->viewport(), QEvent::MouseButtonRelease, at, Qt::NoButton);
        });
        QCOMPARE(editors, QList<bool>{adding});
    }

    // The second press of a double click that goes on into a drag is a drag, not an edit.
    void aDragStartedByTheSecondPressEditsNothing() {
        Running s;
        QVERIFY(s.activate());
        QTreeView* view = s.w().taskView();
        // The pointer's movement is what counts here; no drag loop is started under the test.
        view->setDragEnabled(false);
        const QPoint at = view->visualRect(s.w().taskModel()->index(0, 0)).center();
        const QPoint away = at + QPoint(0, 3 * QApplication::startDragDistance());
        const QList<bool> editors = editorsOpenedBy([&] {
            firstClickAndSecondPress(view->viewport(), at);
            sendMouse(view->viewport(), QEvent::MouseMove, away, Qt::LeftButton);
            sendMouse(view->viewport(), QEvent::MouseButtonRelease, away, Qt::NoButton);
        });
        QVERIFY(editors.isEmpty());
    }

    void escapeHidesWhateverModifiersAreHeld_data() {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("none") << Qt::KeyboardModifiers();
        QTest::newRow("shift") << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("alt") << Qt::KeyboardModifiers(Qt::AltModifier);
        QTest::newRow("ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("ctrl shift alt") << (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    }
    void escapeHidesWhateverModifiersAreHeld() {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        Running s;
        s.w().HasTrayIcon = [] { return true; }; // a desktop with a notification area
        QVERIFY(s.activate());
        QTest::keyClick(s.w().taskView(), Qt::Key_Escape, modifiers);
        QVERIFY(!s.w().isVisible());
        QVERIFY(s.program->window); // hidden, not ended
    }

    void helpOpensTheUserGuide_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("opened"); // empty: a message says there is no guide
        QTest::newRow("no guide") << QStringList{} << "";
        QTest::newRow("our guide") << QStringList{"help/index.html"} << "help/index.html";
        QTest::newRow("the help file wins")
            << QStringList{"help/index.html", "RazivuzIrirAziv.chm"} << "RazivuzIrirAziv.chm";
    }
    void helpOpensTheUserGuide() {
        QFETCH(QStringList, files);
        QFETCH(QString, opened);
        Running s;
        for (const QString& f : files)
            s.write(f, "<html></html>");
        UrlRecorder recorder;
        QDesktopServices::setUrlHandler("file", &recorder, "open");
        QVERIFY(s.activate());
        QTest::keyClick(s.w().taskView(), Qt::Key_F1);
        QDesktopServices::unsetUrlHandler("file");
        if (opened.isEmpty()) {
            QVERIFY(recorder.urls.isEmpty());
            QCOMPARE(s.messages.shown.size(), size_t(1));
            QVERIFY(s.messages.shown[0].text.startsWith(s.w().findChild<QLabel*>("lblHelpMissing")->text()));
            QVERIFY(!s.messages.shown[0].text.isEmpty());
        } else {
            QCOMPARE(recorder.urls, QList<QUrl>{QUrl::fromLocalFile(s.dir.filePath(opened))});
            QVERIFY(s.messages.shown.empty());
        }
    }
};

DZ_TEST(WindowBehaviourTest)
#include "base/MessageSeam.h"
#include "tst_windowbehaviour.moc"
