// Work put after a window's first frame, on the offscreen platform: it waits for the first paint,
// runs at once when there is nothing to paint, runs without an exposure too, runs once, and never
// after its window is gone.
#include "TestRegistry.h"
#include "ui/AfterFirstFrame.h"
#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {
// A window that counts its paintings.
class Painted : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// Longer than the wait for an exposure that never comes: a step that was to run has run by then.
constexpr int kPastTheWait = 1000;
} // namespace

class AfterFirstFrameTest : public QObject {
    Q_OBJECT
private slots:
    // A shown window: after its first paint; one the window system never exposes (here: one kept off
    // the screen) after the wait for an exposure. Later exposures and the end of that wait run nothing more.
    void runsOnceAfterTheFirstFrame_data() {
        QTest::addColumn<bool>("exposed");
        QTest::newRow("exposed") << true;
        QTest::newRow("never exposed") << false;
    }
    void runsOnceAfterTheFirstFrame() {
        QFETCH(bool, exposed);
        Painted w;
        w.setAttribute(Qt::WA_DontShowOnScreen, !exposed);
        w.resize(200, 100);
        w.show();
        int runs = 0;
        int paintsBefore = -1;
        AfterFirstFrame(&w, [&] {
            ++runs;
            paintsBefore = w.paints;
        });
        QCOMPARE(runs, 0); // nothing painted yet
        if (exposed) {
            // The exposure paints the window; the step follows at the next turn of the event loop.
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QCoreApplication::processEvents();
            QCOMPARE(runs, 1);
            QVERIFY(paintsBefore > 0);
        } else {
            QTRY_COMPARE(runs, 1);
            QVERIFY(!w.windowHandle()->isExposed());
        }

        w.hide();
        w.show();
        QTest::qWait(kPastTheWait);
        QCOMPARE(runs, 1);
    }

    void runsAtOnceWithNothingToPaint_data() {
        QTest::addColumn<bool>("minimized");
        QTest::newRow("hidden") << false;
        QTest::newRow("minimized") << true;
    }
    void runsAtOnceWithNothingToPaint() {
        QFETCH(bool, minimized);
        Painted w;
        if (minimized)
            w.showMinimized();
        int runs = 0;
        AfterFirstFrame(&w, [&] { ++runs; });
        QCOMPARE(runs, 1);
        QTest::qWait(kPastTheWait);
        QCOMPARE(runs, 1);
    }

    void nothingRunsOnceTheWindowIsGone_data() {
        QTest::addColumn<bool>("exposed");
        QTest::newRow("waiting for its exposure") << true;
        QTest::newRow("waiting without one") << false;
    }
    void nothingRunsOnceTheWindowIsGone() {
        QFETCH(bool, exposed);
        auto* w = new Painted;
        w->setAttribute(Qt::WA_DontShowOnScreen, !exposed);
        w->show();
        int runs = 0;
        AfterFirstFrame(w, [&] { ++runs; });
        delete w;
        QTest::qWait(kPastTheWait);
        QCOMPARE(runs, 0);
    }
};

DZ_TEST(AfterFirstFrameTest)
#include "tst_afterfirstframe.moc"
