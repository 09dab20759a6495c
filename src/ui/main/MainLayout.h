#pragma once
// The arithmetic of the main window's layout: from the window's outer size and the stored sizes to
// the rectangles of the panes. Pixels throughout; positions in the client area.
#include <QRect>

struct PaneSizes {
    int treeWidth = 221;
    int taskViewLeft = 232;
    int taskViewWidth = 450;
    int sizerLeft = 226;
    int notesHeight = 71;
};

struct PaneFlags {
    bool toolbar = true;
    bool infoPanel = true;
    bool notesPanel = true;
};

struct PaneRects {
    QRect tree, strip, sizer, taskView, notesCaption, notes;
    QRect panel, today, total, done, panelLine;
    int rulesRight = 0; // the double rule under the toolbar ends here
};

namespace MainLayoutConst {
constexpr int TreeLeft = 4;
constexpr int MinTreeWidth = 221;
constexpr int StripHeight = 29;
constexpr int SizerWidth = 5;
constexpr int PanelHeight = 84;
constexpr int CaptionHeight = 16;
// What the window system adds around the client area in the measures the layout rules are written
// for: the frame, the caption and the menu bar.
constexpr int NonClientWidth = 8;
constexpr int NonClientHeight = 46;
// The window's outer size before any size is stored.
constexpr int DefaultOuterWidth = 703;
constexpr int DefaultOuterHeight = 509;
} // namespace MainLayoutConst

// The splitter dragged to x (relative to its own left edge): the new tree width, task view left and
// width and splitter left.
void MoveSplitter(PaneSizes& s, int W, int x);
// The notes caption dragged to y (relative to its top, negative above it): the new notes height.
void DragNotes(PaneSizes& s, int H, int y);
// The vertical layout of the right column; may shrink a notes height that no longer fits.
void ArrangeTaskArea(PaneSizes& s, PaneRects& r, int H, const PaneFlags& f);
// The whole layout pass. While the splitter is being dragged the task view keeps its width when the
// window is too narrow; otherwise the tree gives way.
PaneRects LayoutPanes(PaneSizes& s, int W, int H, const PaneFlags& f, bool sizingTree);
