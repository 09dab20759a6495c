/*
 * Checks the main window's layout arithmetic as plain functions, with no widgets involved.
 * `PaneSizes` is the stored state: tree width, task view position and width, and notes height.
 * `MoveSplitter`, `DragNotes`, `ArrangeTaskArea` and `LayoutPanes` update that state in place, and
 * the last two also fill a `PaneRects` with every pane's rectangle. Each test therefore checks
 * both the rectangles it gets back and the sizes that were clamped on the way. `sizesFor` builds a
 * consistent starting state the way a finished drag leaves it, and `checkColumns` asserts the
 * horizontal relations that must hold after any pass.
 */
#include "TestRegistry.h"
#include "ui/main/MainLayout.h"
#include <QTest>

namespace {

// Sizes as a finished splitter drag leaves them for a tree `tree` pixels wide in a window W wide.
PaneSizes sizesFor(int tree, int W, int notes = 71) {
    // With the defaults (tree 221, window 703) this gives a task view left edge of 232, a sizer at
    // 226 and a task view width of 457.
    PaneSizes s;
    s.treeWidth = tree;
    // The task view starts 7 pixels past the tree's right edge, and the sizer 1 pixel past it.
    s.taskViewLeft = MainLayoutConst::TreeLeft + tree + 7;
    s.sizerLeft = MainLayoutConst::TreeLeft + tree + 1;
    // The width uses up what is left of the window. These are the values `LayoutPanes` keeps
    // consistent, so a later pass starts from a state it could itself have produced.
    s.taskViewWidth = W - tree - 25;
    s.notesHeight = notes;
    return s;
}

PaneFlags flags(bool toolbar, bool infoPanel, bool notesPanel) {
    PaneFlags f;
    f.toolbar = toolbar;
    f.infoPanel = infoPanel;
    f.notesPanel = notesPanel;
    return f;
}

// The columns always hang together the same way around the tree.
void checkColumns(const PaneSizes& s, const PaneRects& r, int W) {
    // The tree always sits at x 4, which is the value of `MainLayoutConst::TreeLeft` as the
    // arithmetic in `splitterDrag` shows.
    QCOMPARE(r.tree.left(), 4);
    QCOMPARE(r.tree.width(), s.treeWidth);
    QCOMPARE(r.strip.width(), s.treeWidth);
    QCOMPARE(r.sizer.left(), s.sizerLeft);
    QCOMPARE(r.taskView.left(), s.taskViewLeft);
    QCOMPARE(r.taskView.width(), s.taskViewWidth);
    // The notes box sits 1 pixel inside the task view's left edge and is 5 pixels narrower.
    QCOMPARE(r.notes.left(), r.taskView.left() + 1);
    QCOMPARE(r.notes.width(), r.taskView.width() - 5);
    QCOMPARE(r.notesCaption.left(), r.notes.left());
    // For consistent sizes this equals the notes width. For example, 703 - 221 - 30 = 452, and 457
    // - 5 = 452.
    QCOMPARE(r.notesCaption.width(), W - s.treeWidth - 30);
    QCOMPARE(r.rulesRight, W);
}

} // namespace

// Runs each layout function on sizes built by `sizesFor`, with the data-driven cases listed in the
// matching `_data` functions.
class TestMainLayout : public QObject {
    Q_OBJECT
private slots:
    void splitterDrag_data();
    void splitterDrag();
    void narrowWindowMakesTheTreeGiveWay_data();
    void narrowWindowMakesTheTreeGiveWay();
    void noWindowWidthBreaksTheLimits();
    void draggingSplitterKeepsTaskViewWidth();
    void notesCaptionDrag_data();
    void notesCaptionDrag();
    void taskArea_data();
    void taskArea();
    void leftColumn_data();
    void leftColumn();
    void infoPanelRows();
    void notesFollowTaskViewWithoutInfoPanel_data();
    void notesFollowTaskViewWithoutInfoPanel();
};

void TestMainLayout::splitterDrag_data() {
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("tree");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("expectedTree");
    // Default layout: splitter at 226, so the proposed tree is x + 219.
    QTest::newRow("no move") << 703 << 221 << 2 << 221;
    QTest::newRow("to 220 gives 221") << 703 << 221 << 1 << 221;
    QTest::newRow("to 221 stays") << 703 << 230 << -7 << 221;
    QTest::newRow("to 222") << 703 << 221 << 3 << 222;
    QTest::newRow("far left") << 703 << 300 << -400 << 221;
    QTest::newRow("widen by 100") << 703 << 221 << 100 << 319;
    QTest::newRow("narrow from 400") << 703 << 400 << -50 << 348;
    // The task view's left edge must stay left of W - 200, else the tree is W - 200.
    QTest::newRow("last free step") << 703 << 221 << 272 << 491;
    // Here the proposal is 492, which would put the task view's left edge at 492 + 11 = 503, equal
    // to W - 200. The tree therefore jumps to W - 200 = 503 instead of 492.
    QTest::newRow("left edge reaches W-200") << 703 << 221 << 273 << 503;
    QTest::newRow("far right") << 703 << 221 << 1000 << 503;
    // The proposal 221 + 100 - 2 = 319 puts the left edge at 330, past 500 - 200 = 300, so the
    // tree becomes 300.
    QTest::newRow("smallest window, right") << 500 << 221 << 100 << 300;
    // The proposal 300 - 100 - 2 = 198 is under the minimum, so the tree becomes 221.
    QTest::newRow("smallest window, left") << 500 << 300 << -100 << 221;
}

void TestMainLayout::splitterDrag() {
    QFETCH(int, W);
    QFETCH(int, tree);
    QFETCH(int, x);
    QFETCH(int, expectedTree);
    PaneSizes s = sizesFor(tree, W);
    // `MoveSplitter` updates the derived positions and the task view width along with the tree
    // width, so all four are checked.
    MoveSplitter(s, W, x);
    QCOMPARE(s.treeWidth, expectedTree);
    QCOMPARE(s.taskViewLeft, 4 + expectedTree + 7);
    QCOMPARE(s.sizerLeft, 4 + expectedTree + 1);
    QCOMPARE(s.taskViewWidth, W - expectedTree - 25);
}

void TestMainLayout::narrowWindowMakesTheTreeGiveWay_data() {
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("tree");
    QTest::addColumn<int>("expectedTree");
    QTest::addColumn<int>("expectedTaskView");
    // The task view width is always recomputed as W - tree - 25, here 703 - 221 - 25 = 457,
    // whatever the stale stored value was.
    QTest::newRow("default window") << 703 << 221 << 221 << 457;
    QTest::newRow("smallest window, default tree") << 500 << 221 << 221 << 254;
    QTest::newRow("task view exactly 200") << 600 << 375 << 375 << 200;
    // One pixel short: the splitter rule at its own left edge takes 2 pixels from the tree.
    QTest::newRow("task view 199") << 600 << 376 << 374 << 201;
    // Here 398 + 11 = 409 passes W - 200 = 300, so the tree becomes 300 and the task view 500 -
    // 300 - 25 = 175, which is below 200.
    QTest::newRow("W 500 tree 400") << 500 << 400 << 300 << 175;
    QTest::newRow("tree wider than window") << 600 << 900 << 400 << 175;
    QTest::newRow("wide window, wide tree") << 1600 << 1500 << 1400 << 175;
}

void TestMainLayout::narrowWindowMakesTheTreeGiveWay() {
    QFETCH(int, W);
    QFETCH(int, tree);
    QFETCH(int, expectedTree);
    QFETCH(int, expectedTaskView);
    // The stored task view width is stale: the window was just resized.
    PaneSizes s = sizesFor(tree, W + 100);
    const PaneRects r = LayoutPanes(s, W, 509, flags(true, true, true), false);
    QCOMPARE(s.treeWidth, expectedTree);
    QCOMPARE(s.taskViewWidth, expectedTaskView);
    checkColumns(s, r, W);
}

void TestMainLayout::noWindowWidthBreaksTheLimits() {
    // A window narrowed pixel by pixel from 1200 to its minimum, with the tree as wide as it goes.
    PaneSizes s = sizesFor(975, 1200);
    // The same `s` is carried from one width to the next, so each pass starts from what the
    // previous pass clamped. This is how a real window narrows while being resized.
    for (int W = 1200; W >= 500; --W) {
        const PaneRects r = LayoutPanes(s, W, 509, flags(true, true, true), false);
        QVERIFY2(s.treeWidth >= 221, qPrintable(QString::number(W)));
        // Narrowed a pixel at a time, the tree gives way before the task view drops under 200.
        QVERIFY2(s.taskViewWidth >= 200, qPrintable(QString::number(W)));
        checkColumns(s, r, W);
    }
    // One jump from a wide tree to the smallest window: the tree is W - 200.
    s = sizesFor(975, 1200);
    LayoutPanes(s, 500, 509, flags(true, true, true), false);
    QCOMPARE(s.treeWidth, 300);
    QCOMPARE(s.taskViewWidth, 175);
}

void TestMainLayout::draggingSplitterKeepsTaskViewWidth() {
    // Too narrow while the splitter is held: nothing moves.
    PaneSizes s = sizesFor(400, 700);
    // The last argument tells `LayoutPanes` that the splitter is held. The tree is not forced to
    // give way, and the task view keeps 700 - 400 - 25 = 275, with the notes box 5 pixels
    // narrower.
    const PaneRects narrow = LayoutPanes(s, 500, 509, flags(true, true, true), true);
    QCOMPARE(s.treeWidth, 400);
    QCOMPARE(s.taskViewWidth, 275);
    QCOMPARE(narrow.taskView.width(), 275);
    QCOMPARE(narrow.notes.width(), 270);

    // Wide enough: the task view still follows the window.
    PaneSizes t = sizesFor(221, 703);
    // Widening while the splitter is held still recomputes the task view: 800 - 221 - 25 = 554.
    LayoutPanes(t, 800, 509, flags(true, true, true), true);
    QCOMPARE(t.treeWidth, 221);
    QCOMPARE(t.taskViewWidth, 554);
}

void TestMainLayout::notesCaptionDrag_data() {
    QTest::addColumn<int>("H");
    QTest::addColumn<int>("notes");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("expected");
    QTest::newRow("still") << 509 << 71 << 0 << 71;
    // Moving the caption up by 10 makes the notes 10 pixels taller: 71 - (-10) = 81.
    QTest::newRow("up makes taller") << 509 << 71 << -10 << 81;
    QTest::newRow("down makes lower") << 509 << 71 << 30 << 41;
    // 71 - 52 = 19, the lowest the notes may go.
    QTest::newRow("down to exactly 19") << 509 << 71 << 52 << 19;
    QTest::newRow("below 19") << 509 << 71 << 60 << 19;
    // The ceiling is H - 224, here 509 - 224 = 285.
    QTest::newRow("up to H-224") << 509 << 71 << -214 << 285;
    QTest::newRow("past H-224") << 509 << 71 << -500 << 285;
    // The ceiling 300 - 224 = 76 caps 171.
    QTest::newRow("smallest window") << 300 << 71 << -100 << 76;
    // The ceiling 200 - 224 is negative, so the floor of 19 wins over it.
    QTest::newRow("window too low for both") << 200 << 71 << -100 << 19;
}

void TestMainLayout::notesCaptionDrag() {
    QFETCH(int, H);
    QFETCH(int, notes);
    QFETCH(int, y);
    QFETCH(int, expected);
    PaneSizes s = sizesFor(221, 703, notes);
    // `DragNotes` changes only the stored notes height. Up (negative y) makes the notes taller.
    DragNotes(s, H, y);
    QCOMPARE(s.notesHeight, expected);
}

void TestMainLayout::taskArea_data() {
    QTest::addColumn<int>("H");
    QTest::addColumn<int>("notes");
    QTest::addColumn<bool>("toolbar");
    QTest::addColumn<bool>("notesPanel");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("expectedNotes");
    // The task view's top is 48 under a toolbar and 4 without one. The same 4 appears in the main
    // window test once the toolbar is hidden.
    QTest::newRow("default") << 509 << 71 << true << true << 48 << 314 << 71;
    QTest::newRow("default, no toolbar") << 509 << 71 << false << true << 4 << 359 << 71;
    QTest::newRow("room 101") << 300 << 75 << true << true << 48 << 101 << 75;
    // The task view keeps at least 100 pixels. With a toolbar in a 300-pixel window, the notes may
    // then be at most 76, the same ceiling `DragNotes` uses (300 - 224).
    QTest::newRow("room exactly 100") << 300 << 76 << true << true << 48 << 100 << 76;
    QTest::newRow("stored notes too high") << 300 << 200 << true << true << 48 << 100 << 76;
    // Without a toolbar the task view starts 44 pixels higher, so the stored 200 is cut to 121
    // instead of 76.
    QTest::newRow("stored notes too high, no toolbar") << 300 << 200 << false << true << 4 << 100 << 121;
    QTest::newRow("room 101, no toolbar") << 300 << 120 << false << true << 4 << 101 << 120;
    // Lower than the window may be dragged (a maximized window on a tiny screen): 19 still holds.
    QTest::newRow("window too low for the rule") << 200 << 71 << true << true << 48 << 100 << 19;
    QTest::newRow("window too low, no toolbar") << 190 << 71 << false << true << 4 << 100 << 19;
    // With the notes panel hidden, the task view also takes the notes' place, including its
    // caption and gap.
    QTest::newRow("notes hidden") << 509 << 71 << true << false << 48 << 404 << 71;
    QTest::newRow("notes hidden, no toolbar") << 509 << 71 << false << false << 4 << 449 << 71;
    // A hidden notes panel leaves a stored height alone even when it would not fit.
    QTest::newRow("notes hidden keeps height") << 300 << 200 << true << false << 48 << 195 << 200;
}

void TestMainLayout::taskArea() {
    QFETCH(int, H);
    QFETCH(int, notes);
    QFETCH(bool, toolbar);
    QFETCH(bool, notesPanel);
    QFETCH(int, top);
    QFETCH(int, height);
    QFETCH(int, expectedNotes);
    const PaneFlags f = flags(toolbar, true, notesPanel);

    PaneSizes s = sizesFor(221, 703, notes);
    PaneRects r;
    // `ArrangeTaskArea` places the task view, notes and caption in `r`, and may shrink the stored
    // notes height to fit.
    ArrangeTaskArea(s, r, H, f);
    QCOMPARE(r.taskView.top(), top);
    QCOMPARE(r.taskView.height(), height);
    QCOMPARE(s.notesHeight, expectedNotes);
    if (notesPanel) {
        // The notes start 18 pixels below the task view's bottom edge, leaving room for the
        // caption between them.
        QCOMPARE(r.notes.top(), top + height + 18);
        QCOMPARE(r.notes.height(), expectedNotes);
        QCOMPARE(r.notesCaption.top(), r.notes.top() - MainLayoutConst::CaptionHeight - 1);
    }

    // The whole pass places the right column the same way.
    PaneSizes p = sizesFor(221, 703, notes);
    // `LayoutPanes` must give the same right column as `ArrangeTaskArea`, including the same
    // clamping of the notes height.
    const PaneRects whole = LayoutPanes(p, 703, H, f, false);
    QCOMPARE(whole.taskView, r.taskView);
    QCOMPARE(p.notesHeight, expectedNotes);
    if (notesPanel) {
        QCOMPARE(whole.notes.top(), r.notes.top());
        QCOMPARE(whole.notes.height(), expectedNotes);
        QCOMPARE(whole.notesCaption.top(), r.notesCaption.top());
    }
}

void TestMainLayout::leftColumn_data() {
    QTest::addColumn<bool>("toolbar");
    QTest::addColumn<bool>("infoPanel");
    QTest::addColumn<int>("H");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("treeHeight");
    QTest::newRow("toolbar, panel") << true << true << 509 << 48 << 284;
    QTest::newRow("toolbar, no panel") << true << false << 509 << 48 << 374;
    QTest::newRow("no toolbar, panel") << false << true << 509 << 4 << 329;
    QTest::newRow("no toolbar, no panel") << false << false << 509 << 4 << 419;
    QTest::newRow("smallest, toolbar, panel") << true << true << 300 << 48 << 75;
    QTest::newRow("tall, no toolbar, no panel") << false << false << 1000 << 4 << 910;
}

void TestMainLayout::leftColumn() {
    QFETCH(bool, toolbar);
    QFETCH(bool, infoPanel);
    QFETCH(int, H);
    QFETCH(int, top);
    QFETCH(int, treeHeight);
    PaneSizes s = sizesFor(250, 703);
    // The notes panel is off, so the task view height depends only on H and the toolbar.
    const PaneRects r = LayoutPanes(s, 703, H, flags(toolbar, infoPanel, false), false);
    QCOMPARE(r.taskView.top(), top);
    QCOMPARE(r.taskView.height(), H - (toolbar ? 105 : 60));
    QCOMPARE(r.strip.top(), top);
    // The strip above the tree is 29 pixels high, and the tree starts 1 pixel below it, at top +
    // 30.
    QCOMPARE(r.strip.height(), 29);
    QCOMPARE(r.sizer.top(), top);
    QCOMPARE(r.sizer.width(), 5);
    QCOMPARE(r.tree.top(), top + 30);
    QCOMPARE(r.tree.height(), treeHeight);
    // The sizer spans the strip and the tree together.
    QCOMPARE(r.sizer.height(), treeHeight + 29);
    checkColumns(s, r, 703);
}

void TestMainLayout::infoPanelRows() {
    for (int H : {300, 509, 1000}) {
        PaneSizes s = sizesFor(260, 800);
        const PaneRects r = LayoutPanes(s, 800, H, flags(true, true, true), false);
        // The info panel is anchored to the bottom of the window, at H - 142 whatever the height,
        // and its rows keep fixed offsets from its top.
        const int panelTop = H - 142;
        QCOMPARE(r.panel.top(), panelTop);
        QCOMPARE(r.panel.left(), 4);
        QCOMPARE(r.panel.width(), 260);
        QCOMPARE(r.today.top(), panelTop + 8);
        QCOMPARE(r.total.top(), panelTop + 40);
        QCOMPARE(r.done.top(), panelTop + 60);
        QCOMPARE(r.panelLine.top(), panelTop + 32);
        // The panel's separator line is indented to x 10, 6 pixels inside the panel.
        QCOMPARE(r.panelLine.left(), 10);
        // Ends 3 pixels short of the panel's right edge.
        QCOMPARE(r.panelLine.left() + r.panelLine.width(), r.panel.left() + r.panel.width() - 3);
        // The tree stops above the panel.
        QVERIFY(r.tree.top() + r.tree.height() <= panelTop);
    }
}

void TestMainLayout::notesFollowTaskViewWithoutInfoPanel_data() {
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("startTree");
    QTest::newRow("default window") << 703 << 221;
    QTest::newRow("smallest window") << 500 << 221;
    QTest::newRow("wide window, wide tree") << 1400 << 900;
}

void TestMainLayout::notesFollowTaskViewWithoutInfoPanel() {
    QFETCH(int, W);
    QFETCH(int, startTree);
    const PaneFlags f = flags(true, false, true);
    // The info panel is off, so the notes panel hangs directly below the task view.
    PaneSizes s = sizesFor(startTree, W);
    // Mouse-down, a sweep right past the limit and back left past it, mouse-up.
    QList<int> xs;
    // The sweep first goes right in steps of 7 up to W, then back left in steps of 11 down to -W.
    // It crosses the right limit and the 221 floor in both directions.
    for (int x = 0; x <= W; x += 7)
        xs << x;
    for (int x = W; x >= -W; x -= 11)
        xs << x;
    for (int x : xs) {
        // Each step is applied on top of the previous one, then laid out with the splitter held,
        // as during a real drag.
        MoveSplitter(s, W, x);
        const PaneRects r = LayoutPanes(s, W, 509, f, true);
        QCOMPARE(r.notes.width(), r.taskView.width() - 5);
        QCOMPARE(r.notes.left(), r.taskView.left() + 1);
        QCOMPARE(r.notesCaption.left(), r.notes.left());
        checkColumns(s, r, W);
    }
    // After release, the last offset near -W has pulled the tree down to its 221 floor.
    const PaneRects released = LayoutPanes(s, W, 509, f, false);
    QCOMPARE(released.notes.width(), released.taskView.width() - 5);
    QCOMPARE(s.treeWidth, 221);
}

DZ_TEST(TestMainLayout)
#include "tst_mainlayout.moc"
