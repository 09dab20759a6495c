/*
 * Computes pane geometry for the main window from its width W and height H. MoveSplitter and
 * DragNotes update the stored PaneSizes after a drag. LayoutPanes turns those sizes into
 * rectangles for the tree, info panel, task view and notes box, calling ArrangeTaskArea for the
 * right-hand column. PaneSizes is changed in place, so any clamp made here is kept for the next
 * layout.
 */
#include "ui/main/MainLayout.h"
#include <algorithm>

using namespace MainLayoutConst;

namespace {
int taskViewTop(const PaneFlags& f) {
    // Below the toolbar when it is shown, otherwise 4 pixels from the top.
    return f.toolbar ? 48 : 4;
}
} // namespace

void MoveSplitter(PaneSizes& s, int W, int x) {
    // x is the drag offset. If sizerLeft was last set by this function, a works out to treeWidth +
    // x - 2.
    int a = x + s.sizerLeft - TreeLeft - 3;
    int b = TreeLeft + a + 7;
    // When out of range, a tree narrower than MinTreeWidth is raised to it, and any other width
    // becomes W - 200.
    if (!(a > 220 && W - 200 > b)) {
        a = a < MinTreeWidth ? MinTreeWidth : W - 200;
        b = TreeLeft + a + 7;
    }
    s.treeWidth = a;
    s.taskViewLeft = b;
    s.sizerLeft = TreeLeft + s.treeWidth + 1;
    s.taskViewWidth = W - s.treeWidth - 25;
}

// Dragging down (positive y) shrinks the box. For example, notesHeight 100, y = -30 and H = 600
// give min(130, 376) = 130.
void DragNotes(PaneSizes& s, int H, int y) {
    // The lower bound wins when the window is too low for both.
    s.notesHeight = std::max(std::min(s.notesHeight - y, H - 224), 19);
}

void ArrangeTaskArea(PaneSizes& s, PaneRects& r, int H, const PaneFlags& f) {
    const int top = taskViewTop(f);
    int height;
    if (f.notesPanel) {
        const int room = H - s.notesHeight - (f.toolbar ? 124 : 79);
        // Example with the toolbar: H 400 and notesHeight 200 give room 76, so the notes shrink to
        // 176 and the task view gets 100, since 400 - 176 - 124 = 100.
        if (room > 100) {
            height = room;
        } else {
            // Never below the notes box's own minimum, however low the window.
            s.notesHeight = std::max(H - (f.toolbar ? 224 : 179), 19);
            height = 100;
        }
        // The notes start 18 pixels below the task view, with their caption directly above them.
        const int notesTop = top + height + 18;
        r.notes.setTop(notesTop);
        r.notes.setHeight(s.notesHeight);
        r.notesCaption.setTop(notesTop - CaptionHeight - 1);
        r.notesCaption.setHeight(CaptionHeight);
    } else {
        height = H - (f.toolbar ? 105 : 60);
    }
    r.taskView = QRect(s.taskViewLeft, top, s.taskViewWidth, height);
}

PaneRects LayoutPanes(PaneSizes& s, int W, int H, const PaneFlags& f, bool sizingTree) {
    PaneRects r;
    // The task view takes the remaining width while it stays at least 200 pixels wide; otherwise
    // the splitter is clamped again, except during a tree drag.
    if (W - s.treeWidth - 25 >= 200)
        s.taskViewWidth = W - s.treeWidth - 25;
    else if (!sizingTree)
        MoveSplitter(s, W, 0);
    ArrangeTaskArea(s, r, H, f);
    r.rulesRight = W;
    r.notes.setLeft(s.taskViewLeft + 1);
    r.notes.setWidth(s.taskViewWidth - 5);
    r.notesCaption.setLeft(r.notes.left());
    r.notesCaption.setWidth(W - s.treeWidth - 30);

    const int top = taskViewTop(f);
    int treeHeight;
    if (f.infoPanel) {
        // The info panel is pinned 142 pixels above the bottom edge, and the tree is 90 pixels
        // shorter to make room for it.
        const int panelTop = H - 142;
        r.panel = QRect(TreeLeft, panelTop, s.treeWidth, PanelHeight);
        const int labelWidth = std::max(s.treeWidth - 20, 0);
        r.today = QRect(TreeLeft + 10, panelTop + 8, labelWidth, 18);
        r.total = QRect(TreeLeft + 10, panelTop + 40, labelWidth, 18);
        r.done = QRect(TreeLeft + 10, panelTop + 60, labelWidth, 18);
        r.panelLine = QRect(10, panelTop + 32, std::max(TreeLeft + s.treeWidth - 3 - 10, 0), 1);
        treeHeight = H - (f.toolbar ? 225 : 180);
    } else {
        treeHeight = H - (f.toolbar ? 135 : 90);
    }
    r.strip = QRect(TreeLeft, top, s.treeWidth, StripHeight);
    r.tree = QRect(TreeLeft, top + StripHeight + 1, s.treeWidth, std::max(treeHeight, 0));
    r.sizer = QRect(s.sizerLeft, top, SizerWidth, treeHeight + StripHeight);
    return r;
}
