// The main window's layout, panels, window events, settings and the orderly exit.
#include "base/Contrast.h"
#include "model/modTaskLists.h"
#include "settings/WindowSettings.h"
#include "settings/modSettings.h"
#include "ui/NotesKeys.h"
#include "ui/WindowPlacement.h"
#include "ui/main/TaskTableModel.h"
#include "ui/main/frmMain.h"
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

// Gives the grey that SetTaskViewBackground hands to the task model next to the text colour, so
// that both suit the same background.
QColor ReadableGrey(const QPalette& palette, const QColor& background) {
    // The desktop's grey is kept on a light background; on a dark one it is made readable.
    const QColor grey = palette.color(QPalette::Disabled, QPalette::Text);
    return IsDarkBackground(background) ? ReadableOn(grey, background) : grey;
}

// Only the Base colour and the Active and Inactive text colours are overridden. The text colour is
// worked out from the application's palette for the view, not from the view's own palette, so a
// colour forced by an earlier call is never the starting point. The model gets the same pair of
// colours.
void frmMain::SetTaskViewBackground(const QColor& base) {
    QPalette p = m_tasks->palette();
    p.setColor(QPalette::Base, base);
    // A dark scheme's light text would vanish on a forced white background.
    const QColor text = ReadableOn(QApplication::palette(m_tasks).color(QPalette::Text), base);
    p.setColor(QPalette::Active, QPalette::Text, text);
    p.setColor(QPalette::Inactive, QPalette::Text, text);
    m_tasks->setPalette(p);
    m_model->setViewColors(text, ReadableGrey(QApplication::palette(m_tasks), base));
}

// From the window's own size, which is right from the moment it is set, before the central widget
// has been laid out.
int frmMain::outerWidth() const {
    return width() + MainLayoutConst::NonClientWidth;
}
int frmMain::outerHeight() const {
    // The client height less the menu bar's preferred height, plus the frame's non-client height;
    // LayoutPanes works in these outer sizes.
    return height() - menuBar()->sizeHint().height() + MainLayoutConst::NonClientHeight;
}

// Runs after every resize, splitter or notes drag, and panel toggle. If a minimized window is
// still visible and a tray icon exists (the callback is checked for being set before it is
// called), the window is hidden and nothing is laid out.
void frmMain::LayoutPass() {
    if (isMinimized() && isVisible() && HasTrayIcon && HasTrayIcon()) {
        hide();
        return;
    }
    const int W = outerWidth(), H = outerHeight();
    // The pane rectangles come from the stored sizes, the outer size, the panel flags and whether
    // the tree splitter is being dragged.
    const PaneRects r = LayoutPanes(m_sizes, W, H, m_flags, SizingTree);
    m_tree->setGeometry(r.tree);
    m_strip->setGeometry(r.strip);
    m_sizer->setGeometry(r.sizer);
    m_tasks->setGeometry(r.taskView);
    m_notes->setGeometry(r.notes);
    m_notesCaption->setGeometry(r.notesCaption);
    m_panel->setGeometry(r.panel);
    m_counts[0]->setGeometry(r.today);
    m_counts[1]->setGeometry(r.total);
    m_counts[2]->setGeometry(r.done);
    m_panelLine->setGeometry(r.panelLine);
    // The two rules sit at fixed heights under the toolbar: a 2-pixel line at y 43, then a 1-pixel
    // line at y 45.
    m_rules[0]->setGeometry(0, 43, r.rulesRight, 2);
    m_rules[1]->setGeometry(0, 45, r.rulesRight, 1);
    // Buttons from ListButtons on form a row 24 pixels apart on the strip. For example,
    // ListButtons + 2 goes to x = TreeLeft + 3 + 48.
    for (int i = ListButtons; i < m_toolbar.size(); ++i)
        m_toolbar[i]->move(MainLayoutConst::TreeLeft + 3 + (i - ListButtons) * 24, r.strip.top() + 4);
    // Storing here means every layout change also records the window's placement.
    storePlacement();
}

void frmMain::storePlacement() {
    // Skipped while hidden, after a hidden start, and during exit. ExitProgram saves its own final
    // placement.
    if (!isVisible() || m_windows.IsExiting || m_windows.StartedHidden)
        return;
    SaveWindowPlacement(m_app.settings, this, false);
    // The maximized flag is not written while starting or while minimized, so a minimized window
    // keeps the stored flag as it was.
    if (!m_windows.IsStarting && !isMinimized())
        SaveMainWasMaximized(m_app.settings, isMaximized());
}

void frmMain::HideShowPanels() {
    m_notes->setVisible(m_flags.notesPanel);
    m_notesCaption->setVisible(m_flags.notesPanel);
    m_panel->setVisible(m_flags.infoPanel);
    m_panelLine->setVisible(m_flags.infoPanel);
    for (QLabel* l : m_counts)
        l->setVisible(m_flags.infoPanel);
    // The buttons before ListButtons show only with the toolbar. Of the two pin buttons only one
    // shows: pin-up when the window is not on top, pin-down when it is.
    for (int i = 0; i < ListButtons; ++i)
        m_toolbar[i]->setVisible(m_flags.toolbar && (i == PinUpButton     ? !AlwaysOnTop
                                                     : i == PinDownButton ? AlwaysOnTop
                                                                          : true));
    for (QFrame* rule : m_rules)
        rule->setVisible(m_flags.toolbar);
}

void frmMain::cmdToggleView(ViewPanel panel, bool shown) {
    SaveViewPanel(m_app.settings, panel, shown);
    // The flag must change before LayoutPass, because LayoutPanes reads m_flags to decide which
    // panes get room.
    switch (panel) {
    case ViewPanel::Toolbar:
        m_flags.toolbar = shown;
        break;
    case ViewPanel::InfoPanel:
        m_flags.infoPanel = shown;
        break;
    case ViewPanel::NotesPanel:
        m_flags.notesPanel = shown;
        break;
    }
    HideShowPanels();
    LayoutPass();
}

void frmMain::cmdHideToTray() {
    // Minimizing hides the window; it comes back from the notification area.
    HideOrMinimize();
}

void frmMain::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // The first resize comes before the window counts as shown: store the placement now.
    storePlacement();
}

void frmMain::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    LayoutPass();
}

void frmMain::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange)
        return;
    // The check is put off to the next event-loop turn so that the state change can finish first.
    // It is made again inside the callback, because the window may have been restored in between.
    if (isMinimized())
        QTimer::singleShot(0, this, [this] {
            if (isMinimized())
                HideOrMinimize();
        });
    else if (isVisible() && !m_windows.IsStarting && !m_windows.IsExiting)
        RestoreMaximizedOnFirstShow(); // restored from the task bar after a minimized start
}

void frmMain::closeEvent(QCloseEvent* e) {
    // Notes are saved on focus-out; a close while the notes pane has focus saves them here first.
    if (LastFocus == Pane::Notes)
        saveNotes();
    // Only during exit does the window really close. Any other close request is refused and the
    // window hides or minimizes instead.
    if (m_windows.IsExiting) {
        e->accept();
        return;
    }
    e->ignore();
    HideOrMinimize();
}

bool frmMain::eventFilter(QObject* watched, QEvent* e) {
    const auto* me = static_cast<QMouseEvent*>(e);
    // A press on the sizer starts a drag. Each move sets the splitter from the pointer's x within
    // the sizer and lays out again. The release ends the drag and saves the three sizes.
    // SizingTree is also passed to LayoutPanes.
    if (watched == m_sizer) {
        if (e->type() == QEvent::MouseButtonPress) {
            SizingTree = true;
        } else if (e->type() == QEvent::MouseMove && SizingTree) {
            MoveSplitter(m_sizes, outerWidth(), int(me->position().x()));
            LayoutPass();
        } else if (e->type() == QEvent::MouseButtonRelease && SizingTree) {
            SizingTree = false;
            SaveTreeSizes(m_app.settings, m_sizes.treeWidth, m_sizes.taskViewLeft, m_sizes.sizerLeft);
        }
    } else if (watched == m_notesCaption) {
        // The same press, move and release pattern as the sizer, but vertical; it changes and
        // saves the notes height.
        if (e->type() == QEvent::MouseButtonPress) {
            SizingNotes = true;
        } else if (e->type() == QEvent::MouseMove && SizingNotes) {
            DragNotes(m_sizes, outerHeight(), int(me->position().y()));
            LayoutPass();
        } else if (e->type() == QEvent::MouseButtonRelease && SizingNotes) {
            SizingNotes = false;
            SaveNotesHeight(m_app.settings, m_sizes.notesHeight);
        }
    } else if (watched == m_tasks || watched == m_tree || watched == m_notes) {
        if (e->type() == QEvent::FocusIn)
            LastFocus = watched == m_tasks ? Pane::Tasks : watched == m_tree ? Pane::Tree : Pane::Notes;
        if (watched == m_notes && e->type() == QEvent::FocusIn)
            loadWholeNotes();
        if (watched == m_notes && e->type() == QEvent::FocusOut)
            saveNotes();
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            bool handled = false;
            if (watched == m_tasks)
                handled = taskViewKey(k);
            else if (watched == m_tree)
                handled = treeKey(k);
            else if (watched == m_notes)
                handled = HandleNotesKey(k, m_notes, m_clock);
            // A key taken by a pane's own handler is consumed here; any other key goes on to the
            // widget.
            if (handled)
                return true;
        }
        if (watched == m_tasks && e->type() == QEvent::KeyRelease)
            FixTaskButtons();
    } else if (watched == m_tree->viewport()) {
        if (e->type() == QEvent::MouseButtonPress) {
            QTreeWidgetItem* item = m_tree->itemAt(me->position().toPoint());
            // The list key under the pointer is kept for a drag that may follow; it is empty when
            // no item was hit.
            m_dragList = item ? item->data(0, Qt::UserRole).toString() : QString();
        } else if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove ||
                   e->type() == QEvent::Drop) {
            auto* de = static_cast<QDropEvent*>(e);
            const bool ours = de->source() == m_tasks || de->source() == m_tree;
            // Only drags from the task view or the tree are accepted. A drag from the tree with no
            // list recorded at the press is refused.
            if (!ours || (de->source() == m_tree && m_dragList.isEmpty())) {
                de->ignore();
                return true;
            }
            // A copy for the view's sake: the main window moves the tasks or the list itself.
            de->setDropAction(Qt::CopyAction);
            de->accept();
            if (e->type() == QEvent::Drop) {
                QTreeWidgetItem* target = m_tree->itemAt(de->position().toPoint());
                const QString targetKey = target ? target->data(0, Qt::UserRole).toString() : QString();
                const DragKind kind = de->source() == m_tasks ? DragKind::Tasks : DragKind::List;
                const QString dragged = m_dragList;
                // After the drag has finished, so that the views are not changed under it.
                QTimer::singleShot(
                    0, this, [this, kind, dragged, targetKey] { DropOnTree(kind, dragged, targetKey); });
            }
            // The event is always consumed, so the tree's own drop handling never runs.
            return true;
        }
    } else if (watched == m_tasks->viewport()) {
        if (taskViewMouse(me))
            return true;
    }
    return QMainWindow::eventFilter(watched, e);
}

void frmMain::LoadSettings() {
    const SettingsFile& s = m_app.settings;
    const StoredPaneSizes sizes = LoadPaneSizes(s);
    // Each stored size replaces the default only if it is present.
    m_sizes.treeWidth = sizes.TreeWidth.value_or(m_sizes.treeWidth);
    m_sizes.taskViewLeft = sizes.ListViewLeft.value_or(m_sizes.taskViewLeft);
    m_sizes.sizerLeft = sizes.SizerLeft.value_or(m_sizes.sizerLeft);
    m_sizes.notesHeight = sizes.NotesHeight.value_or(m_sizes.notesHeight);
    const std::array<ColumnLayout, 4> columns = LoadColumnLayout(s);
    for (int c = 0; c < 4; ++c) {
        // A stored width is applied when there is one. A column is hidden only when no width is
        // stored and it is marked hidden.
        if (columns[size_t(c)].WidthPixels)
            m_tasks->setColumnWidth(c, *columns[size_t(c)].WidthPixels);
        else if (columns[size_t(c)].Hidden)
            m_tasks->setColumnHidden(c, true);
    }
    const MainWindowSwitches switches = LoadMainWindowSwitches(s);
    AlwaysOnTop = switches.AlwaysOnTop;
    if (switches.ExpandTree)
        cmdExpandAll(true);
    AutoExpandOnClick = switches.AutoCollapse;
    SetTaskViewBackground(switches.ForceWhiteBackground
                              ? QColor(Qt::white)
                              : QApplication::palette(m_tasks).color(QPalette::Base));
    const ViewPanels panels = LoadViewPanels(s);
    m_flags.toolbar = panels.Toolbar;
    m_flags.infoPanel = panels.InfoPanel;
    m_flags.notesPanel = panels.NotesPanel;
    m_act.ViewToolbar->setChecked(m_flags.toolbar);
    m_act.ViewInfoPanel->setChecked(m_flags.infoPanel);
    m_act.ViewNotesPanel->setChecked(m_flags.notesPanel);
    // Comes after the flags and the menu checks have been set from the stored panels.
    TriggerAlwaysOnTop();
}

void frmMain::SaveSettings() {
    std::array<int, 4> widths{};
    for (int c = 0; c < 4; ++c)
        widths[size_t(c)] = m_tasks->isColumnHidden(c) ? 0 : m_tasks->columnWidth(c);
    SaveMainWindowAtExit(m_app.settings, widths, AlwaysOnTop, m_app.view.SortAscending);
}

void frmMain::ExitProgram() {
    // Set first, so that storePlacement skips and closeEvent accepts the close below.
    m_windows.IsExiting = true;
    show();
    // The maximized flag is saved only when the window is maximized or not minimized.
    if (isMaximized() || !isMinimized())
        SaveMainWasMaximized(m_app.settings, isMaximized());
    // Restoring to normal before saving means the stored placement is the normal geometry, not the
    // maximized or minimized one.
    showNormal();
    SaveWindowPlacement(m_app.settings, this, true);
    hide();
    if (m_reminderTimer)
        m_reminderTimer->stop();
    if (onRemoveTrayIcon)
        onRemoveTrayIcon();
    m_hotkey.Unregister();
    SaveSettings();
    close();
    // Every other window goes too (reminder windows have no owner).
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->close();
    // Called last, after settings are saved and every window has been asked to close.
    if (onExitFinished)
        onExitFinished();
}
