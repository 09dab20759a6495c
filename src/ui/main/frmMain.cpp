/*
 * Builds the main window: menus, a row of toolbar buttons, the list tree, the task table, the
 * notes box and the count panel. All panes are direct children of one client widget. Every menu
 * item goes through addItem, which records it by name and saves pending notes before its command
 * runs. Toolbar buttons carry a tag that runTag maps to the same actions, so a button and its menu
 * item run one command. The object names given here are the keys ApplyLanguagePack uses to find
 * controls for captions, tooltips and accessible names.
 */
#include "ui/main/frmMain.h"
#include "base/Contrast.h"
#include "base/MessageSeam.h"
#include "localisation/LangIds.h"
#include "model/modDatabase.h"
#include "settings/WindowSettings.h"
#include "ui/Icons.h"
#include "ui/InterfaceFont.h"
#include "ui/main/MainSync.h"
#include "ui/main/TaskTableModel.h"
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>

namespace {
// The toolbar buttons by control-array index, each with its Tag.
const char* const kToolbarTags[] = {"TASKADD",      "TASKEDIT",      "TASKREMOVE", "TASKFIND",
                                    "ONTOP",        "ONTOP",         "SETTINGS",   "HELP",
                                    "ROOTLISTPLUS", "CHILDLISTPLUS", "TVEXPAND",   "TVCOLLAPSE",
                                    "ITEMUP",       "ITEMDOWN",      "ITEMEDIT",   "ITEMREMOVE"};
// Index of the Find button among the tags; the toolbar layout adds a separator gap before it.
constexpr int FindButton = 3;

} // namespace

frmMain::frmMain(AppState& app, WindowState& windows, MessageSeam& messages, const Clock& clock)
    : m_app(app), m_windows(windows), m_messages(messages), m_clock(clock) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(AppTitle);
    // The interface font as far as it is known: the parts made below take it as they are made.
    ApplyInterfaceFont(this, m_windows.Font);
    // No Qt layout is set on this widget; the toolbar and pane widgets get their positions by
    // hand.
    m_client = new QWidget(this);
    setCentralWidget(m_client);
    buildMenus();
    connectEditingCommands();
    buildToolbars();
    buildPanes();
    connectFindAndExport();
    connectSettingsCommands();
    connectSyncCommands();
    // The smallest size the user can drag the window to, set before Attach ties it to this window.
    m_minMax.setMinTrackWidth(500);
    m_minMax.setMinTrackHeight(300);
    m_minMax.Attach(this);
    // The hotkey brings the window back from the tray, except once an exit has begun.
    m_hotkey.onActivated = [this] {
        if (!m_windows.IsExiting)
            ShowFromTray();
    };
    // resize takes the client size: the default outer 703 by 509, less the frame's 8 by 46, gives
    // 695 by 463.
    resize(MainLayoutConst::DefaultOuterWidth - MainLayoutConst::NonClientWidth,
           MainLayoutConst::DefaultOuterHeight - MainLayoutConst::NonClientHeight);

    // The window sees these keys before its controls: Esc hides it whatever modifiers are held,
    // Alt+F4 ends the program.
    const Qt::KeyboardModifier modifiers[] = {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier,
                                              Qt::MetaModifier};
    // Each value from 0 to 15 is a bit mask over the four modifiers; for example, 5 sets bits 0
    // and 2, giving Shift+Alt+Esc. A shortcut matches its exact modifiers, so every combination
    // needs its own.
    for (int combination = 0; combination < 16; ++combination) {
        Qt::KeyboardModifiers held;
        for (int m = 0; m < 4; ++m)
            if (combination & (1 << m))
                held |= modifiers[m];
        auto* esc = new QShortcut(QKeySequence(QKeyCombination(held, Qt::Key_Escape)), this);
        esc->setContext(Qt::WindowShortcut);
        connect(esc, &QShortcut::activated, this, &frmMain::cmdHideToTray);
    }
    auto* altF4 = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    altF4->setContext(Qt::WindowShortcut);
    connect(altF4, &QShortcut::activated, this, [this] {
        // IsExiting is set before ExitProgram so the hotkey no longer brings the window back
        // during the exit.
        m_windows.IsExiting = true;
        ExitProgram();
    });
}

// The action's text starts as its key name and its object name stays that key. Registering it in
// m_actionsByName lets ApplyLanguagePack replace the text later; a second insert under the same
// name replaces the first.
QAction* frmMain::addItem(QMenu* menu, const QString& name, const QString& shortcut) {
    auto* a = menu->addAction(name);
    a->setObjectName(name);
    if (!shortcut.isEmpty())
        a->setShortcut(QKeySequence(shortcut));
    m_actionsByName.insert(name, a);
    // Every command, from the menus, their shortcuts or the toolbar, first puts typed notes on disk:
    // the toolbar buttons take no focus, so the notes box's focus loss does not do it for them.
    connect(a, &QAction::triggered, this, [this] {
        if (m_notesPending)
            saveNotes();
    });
    return a;
}

frmMain::~frmMain() = default;

void frmMain::buildMenus() {
    // Each menu is named and recorded in m_menus, so the context menus and ApplyLanguagePack can
    // find it by name.
    auto menu = [this](QMenu* parent, const QString& name) {
        QMenu* m = parent ? parent->addMenu(name) : menuBar()->addMenu(name);
        m->setObjectName(name);
        m_menus.insert(name, m);
        return m;
    };
    MainActions& a = m_act;
    QMenu* file = menu(nullptr, "mmnuFile");
    a.ExportCurrent = addItem(file, "mnuExportCurrent", "Ctrl+O");
    a.ImportICalendar = addItem(file, "mnuImportICalendar");
    file->addSeparator();
    a.Sync = addItem(file, "mnuSync");
    a.SyncNow = addItem(file, "mnuSyncNow", "F5");
    file->addSeparator();
    a.Print = addItem(file, "mnuPrintCurrentToDoList", "Ctrl+P");
    file->addSeparator();
    a.Settings = addItem(file, "mnuSettings", "Ctrl+S");
    file->addSeparator();
    a.HideToTray = addItem(file, "mnuHideToSystray", "Ctrl+H");
    a.Exit = addItem(file, "mnuExit");

    QMenu* view = menu(nullptr, "mnuView");
    a.ViewToolbar = addItem(view, "mnuViewToolbar");
    view->addSeparator();
    a.ViewInfoPanel = addItem(view, "mnuViewInfoPanel");
    a.ViewNotesPanel = addItem(view, "mnuViewNotesPanel");
    view->addSeparator();
    a.AlwaysOnTop = addItem(view, "mnuAlwaysOnTop");
    // All four items are checkable. The three view items start ticked, with every panel shown, and
    // Always on top starts unticked.
    for (QAction* item : {a.ViewToolbar, a.ViewInfoPanel, a.ViewNotesPanel, a.AlwaysOnTop}) {
        item->setCheckable(true);
        item->setChecked(item != a.AlwaysOnTop);
    }

    QMenu* lists = menu(nullptr, "mmnuLists");
    a.AddRootList = addItem(lists, "mnuAddRootList", "Ctrl+R");
    a.AddChildList = addItem(lists, "mnuAddChildList", "Ctrl+L");
    lists->addSeparator();
    a.EditList = addItem(lists, "mnuEditList");
    a.RemoveList = addItem(lists, "mnuRemoveList");
    lists->addSeparator();
    a.MoveUp = addItem(lists, "mnuMoveUp", "Ctrl+U");
    a.MoveDown = addItem(lists, "mnuMoveDown", "Ctrl+W");
    lists->addSeparator();
    a.Collapse = addItem(lists, "mnuCollapse");
    a.Expand = addItem(lists, "mnuExpand");

    QMenu* tasks = menu(nullptr, "mmnuTasks");
    a.AddTask = addItem(tasks, "mnuAddTask", "Ctrl+T");
    tasks->addSeparator();
    a.EditTask = addItem(tasks, "mnuEditTask", "Ctrl+E");
    a.RemoveTask = addItem(tasks, "mnuRemoveTask");
    tasks->addSeparator();
    a.MarkDone = addItem(tasks, "mnuMarkDone");
    a.MarkUndone = addItem(tasks, "mnuMarkUndone");
    QMenu* batch = menu(tasks, "mnuBatchSet");
    // A submenu has no addItem action of its own, so its menu action is registered by hand under
    // its name.
    a.BatchSet = batch->menuAction();
    m_actionsByName.insert("mnuBatchSet", a.BatchSet);
    QMenu* priority = menu(batch, "mnuPriority");
    const char* priorityItems[5] = {"mnuHighest", "mnuHigh", "mnuMedium", "mnuLow", "mnuLowest"};
    // The items are stored in reverse: mnuHighest (i=0) goes to Priority[4] and mnuLowest to
    // Priority[0], so Priority[p-1] is priority p, with 5 the highest.
    for (int i = 0; i < 5; ++i)
        a.Priority[4 - i] = addItem(priority, QString::fromLatin1(priorityItems[i]));
    a.DueDate = addItem(batch, "mnuDueDate");
    a.TaskType = addItem(batch, "mnuTaskType");
    tasks->addSeparator();
    a.RemoveFinished = addItem(tasks, "mnuRemoveFinished");
    a.ManageTaskTypes = addItem(tasks, "mnuManageTaskTypes");
    a.FindTask = addItem(tasks, "mnuFindTask", "Ctrl+F");

    QMenu* help = menu(nullptr, "mmnuHelp");
    a.Help = addItem(help, "mnuHelp", "F1");
    a.Wizard = addItem(help, "mnuWizard");
    a.EmailSupport = addItem(help, "mnuSendEmailToSupport");
    a.Website = addItem(help, "mnuWebsite");
    help->addSeparator();
    a.About = addItem(help, "mnuAbout");

    const std::pair<QAction*, const char*> icons[] = {{a.HideToTray, "TRAY"},
                                                      {a.Exit, "EXIT"},
                                                      {a.ExportCurrent, "EXPORTCURRENT"},
                                                      {a.ImportICalendar, "IMPORT"},
                                                      {a.Print, "PRINT"},
                                                      {a.Help, "HELP"},
                                                      {a.Wizard, "WIZARD"},
                                                      {a.EmailSupport, "EMAIL"},
                                                      {a.Website, "NET"},
                                                      {a.About, "INFO"},
                                                      {a.AddTask, "PLUS"},
                                                      {a.EditTask, "EDITTASK"},
                                                      {a.RemoveFinished, "RECYCLE"},
                                                      {a.RemoveTask, "DELETE"},
                                                      {a.FindTask, "FIND"},
                                                      {a.MarkDone, "DONE"},
                                                      {a.MarkUndone, "UNDONE"},
                                                      {a.AddRootList, "FOLDERPLUS"},
                                                      {a.AddChildList, "LISTPLUS"},
                                                      {a.RemoveList, "FOLDERREMOVE"},
                                                      {a.EditList, "FOLDEREDIT"},
                                                      {a.MoveUp, "UP"},
                                                      {a.MoveDown, "DOWN"},
                                                      {a.Expand, "EXPAND"},
                                                      {a.Collapse, "COLLAPSE"},
                                                      {a.Settings, "WRENCH"},
                                                      {a.ManageTaskTypes, "MANAGE"}};
    // Every pair gets its picture from CommandIcon by the key beside it.
    for (const auto& [item, key] : icons)
        item->setIcon(CommandIcon(QString::fromLatin1(key)));

    connect(a.HideToTray, &QAction::triggered, this, &frmMain::cmdHideToTray);
    // The exit starts after the menu has closed.
    connect(a.Exit, &QAction::triggered, this,
            [this] { QTimer::singleShot(100, this, &frmMain::ExitProgram); });
    const std::pair<QAction*, ViewPanel> panels[] = {{a.ViewToolbar, ViewPanel::Toolbar},
                                                     {a.ViewInfoPanel, ViewPanel::InfoPanel},
                                                     {a.ViewNotesPanel, ViewPanel::NotesPanel}};
    for (const auto& [item, panel] : panels)
        connect(item, &QAction::triggered, this,
                [this, item, panel] { cmdToggleView(panel, item->isChecked()); });
    connect(a.RemoveList, &QAction::triggered, this, &frmMain::cmdRemoveList);
    connect(a.MoveUp, &QAction::triggered, this, [this] { cmdMoveList(true); });
    connect(a.MoveDown, &QAction::triggered, this, [this] { cmdMoveList(false); });
    connect(a.Expand, &QAction::triggered, this, [this] { cmdExpandAll(true); });
    connect(a.Collapse, &QAction::triggered, this, [this] { cmdExpandAll(false); });
    connect(a.RemoveTask, &QAction::triggered, this, &frmMain::cmdRemoveTask);
    connect(a.MarkDone, &QAction::triggered, this, [this] { MarkSelectedTasks(true); });
    connect(a.MarkUndone, &QAction::triggered, this, [this] { MarkSelectedTasks(false); });
    connect(a.RemoveFinished, &QAction::triggered, this, &frmMain::cmdRemoveFinished);
    connect(a.AddTask, &QAction::triggered, this, [this] { cmdAddTask(); });
    connect(a.EditTask, &QAction::triggered, this, &frmMain::cmdEditTask);
    connect(a.AlwaysOnTop, &QAction::triggered, this, &frmMain::cmdAlwaysOnTop);
    // Priority 5 is Highest, following the reverse order set above.
    for (int p = 1; p <= 5; ++p)
        connect(a.Priority[p - 1], &QAction::triggered, this,
                [this, p] { SetSelectedTasks(BatchChange::priority(p)); });
    connect(a.Help, &QAction::triggered, this, &frmMain::cmdHelp);
    connect(a.EmailSupport, &QAction::triggered, this,
            [this] { openDocument(QStringLiteral("mailto:") + SupportEmail(m_app.settings)); });
    connect(a.Website, &QAction::triggered, this, [this] {
        // Only a web page: the address is a hand-editable setting, not a way to start programs.
        const QUrl url(WebSiteAddress(m_app.settings));
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
            openDocument(url.toString());
    });
}

// Makes one button per tag, with the tag and the array index stored as properties. The first
// ListButtons entries form the main toolbar: 32-pixel icons on 45-by-39 buttons, placed here. The
// rest are 16-pixel list buttons on 23-by-23 buttons and get no position here.
void frmMain::buildToolbars() {
    for (int i = 0; i < int(std::size(kToolbarTags)); ++i) {
        const QString tag = QString::fromLatin1(kToolbarTags[i]);
        auto* b = new QToolButton(m_client);
        b->setObjectName(QStringLiteral("icmdToolbar"));
        b->setProperty("Tag", tag);
        b->setProperty("Index", i);
        b->setAutoRaise(true);
        // The keyboard focus stays with the working control.
        b->setFocusPolicy(Qt::NoFocus);
        const bool big = i < ListButtons;
        b->setIconSize(big ? QSize(32, 32) : QSize(16, 16));
        // Both pin buttons are tagged ONTOP but show their own pictures.
        b->setIcon(CommandIcon(i == PinUpButton     ? QStringLiteral("PINUP")
                               : i == PinDownButton ? QStringLiteral("PINDOWN")
                                                    : tag));
        b->resize(big ? QSize(45, 39) : QSize(23, 23));
        connect(b, &QToolButton::clicked, this, [this, tag] { runTag(tag); });
        m_toolbar.append(b);
    }
    // Main toolbar, left to right, with gaps where the separator lines stand.
    int x = 4;
    // x starts at 4 and each button advances it by 46, its 45-pixel width plus one. Buttons 0 to 2
    // land at 4, 50 and 96; Find then lands at 150 after its 8-pixel gap.
    for (int i = 0; i < ListButtons; ++i) {
        if (i == FindButton || i == PinUpButton) // separator lines before Find and before the pins
            x += 8;
        m_toolbar[i]->move(x, 2);
        if (i != PinUpButton) // the two pins share a place
            x += 46;
    }
    // Only one pin is visible at a time, chosen by AlwaysOnTop.
    m_toolbar[PinUpButton]->setVisible(!AlwaysOnTop);
    m_toolbar[PinDownButton]->setVisible(AlwaysOnTop);
    // Sunken horizontal lines that form the double rule under the toolbar.
    for (QFrame*& rule : m_rules) {
        rule = new QFrame(m_client);
        rule->setFrameShape(QFrame::HLine);
        rule->setFrameShadow(QFrame::Sunken);
    }
}

// The first pass prefers a button visible to the window, so ONTOP finds whichever pin is shown.
// Failing that, any button with the tag is returned, and nullptr when no button carries it.
QToolButton* frmMain::toolbarButton(const QString& tag) const {
    for (QToolButton* b : m_toolbar)
        if (b->property("Tag").toString() == tag && b->isVisibleTo(const_cast<frmMain*>(this)))
            return b;
    for (QToolButton* b : m_toolbar)
        if (b->property("Tag").toString() == tag)
            return b;
    return nullptr;
}

void frmMain::runTag(const QString& tag) {
    // Maps each tag to a member of MainActions, so each button fires the same action as its menu
    // item.
    static const QHash<QString, QAction* MainActions::*> items = {
        {"TASKADD", &MainActions::AddTask},
        {"TASKEDIT", &MainActions::EditTask},
        {"TASKREMOVE", &MainActions::RemoveTask},
        {"TASKFIND", &MainActions::FindTask},
        {"ONTOP", &MainActions::AlwaysOnTop},
        {"SETTINGS", &MainActions::Settings},
        {"HELP", &MainActions::Help},
        {"ROOTLISTPLUS", &MainActions::AddRootList},
        {"CHILDLISTPLUS", &MainActions::AddChildList},
        {"TVEXPAND", &MainActions::Expand},
        {"TVCOLLAPSE", &MainActions::Collapse},
        {"ITEMUP", &MainActions::MoveUp},
        {"ITEMDOWN", &MainActions::MoveDown},
        {"ITEMEDIT", &MainActions::EditList},
        {"ITEMREMOVE", &MainActions::RemoveList}};
    // An unknown tag maps to a null member and does nothing.
    if (const auto item = items.value(tag))
        runIfEnabled(m_act.*item);
}

void frmMain::buildPanes() {
    m_strip = new QLabel(m_client);
    m_strip->setObjectName("lblDesign");
    m_strip->setFrameShape(QFrame::Panel);
    m_strip->setFrameShadow(QFrame::Sunken);
    // The strip goes to the bottom of the stacking order and the list buttons are raised, so they
    // draw above it.
    m_strip->lower();
    for (int i = ListButtons; i < m_toolbar.size(); ++i)
        m_toolbar[i]->raise();

    m_tree = new QTreeWidget(m_client);
    m_tree->setObjectName("tvTree");
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    // One line and a list picture each: the height of one stands for all, and a hundred lists are not
    // laid out one by one to size the scroll bar.
    m_tree->setUniformRowHeights(true);
    m_tree->setEditTriggers(QAbstractItemView::EditKeyPressed);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tree->installEventFilter(this);
    // Drags start in the task view or the tree; the tree takes drops only from those two.
    m_tree->setDragEnabled(true);
    m_tree->setDragDropMode(QAbstractItemView::DragDrop);
    // Copy as the default matches the task model's copy-only drags, so no view removes the dragged
    // rows itself.
    m_tree->setDefaultDropAction(Qt::CopyAction);
    m_tree->viewport()->installEventFilter(this);
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &frmMain::onTreeSelectionChanged);
    connect(m_tree, &QTreeWidget::itemChanged, this, &frmMain::onTreeItemChanged);
    connect(m_tree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        // The tree item's UserRole holds the list's key. The expanded state is written back to
        // that node, and an item whose key finds no node is skipped.
        if (ListNode* n = m_app.db.Tree.find(item->data(0, Qt::UserRole).toString()))
            n->Expanded = false;
        onTreeCollapsed();
    });
    connect(m_tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        if (ListNode* n = m_app.db.Tree.find(item->data(0, Qt::UserRole).toString()))
            n->Expanded = true;
    });
    connect(m_tree, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // A right click on an item makes it current first, so the Lists menu acts on the clicked
        // list. A click on empty space keeps the current list.
        if (QTreeWidgetItem* item = m_tree->itemAt(pos))
            m_tree->setCurrentItem(item);
        m_menus["mmnuLists"]->popup(m_tree->viewport()->mapToGlobal(pos));
    });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { runIfEnabled(m_act.EditList); });

    // A plain label serves as the splitter between tree and task view, showing the horizontal
    // split cursor.
    m_sizer = new QLabel(m_client);
    m_sizer->setObjectName("lblSizer");
    m_sizer->setCursor(Qt::SplitHCursor);
    m_sizer->setAutoFillBackground(true);
    m_sizer->setBackgroundRole(QPalette::Light);
    m_sizer->installEventFilter(this);

    m_model = new TaskTableModel(this);
    m_tasks = new QTreeView(m_client);
    m_tasks->setObjectName("lvTasks");
    m_tasks->setModel(m_model);
    m_tasks->setRootIsDecorated(false);
    m_tasks->setUniformRowHeights(true);
    m_tasks->setItemsExpandable(false);
    m_tasks->setAllColumnsShowFocus(true);
    m_tasks->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tasks->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tasks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tasks->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tasks->header()->setSectionsClickable(true);
    m_tasks->header()->setSectionsMovable(false);
    m_tasks->header()->setStretchLastSection(false);
    m_tasks->installEventFilter(this);
    m_tasks->setDragEnabled(true);
    m_tasks->setDragDropMode(QAbstractItemView::DragOnly);
    m_tasks->viewport()->installEventFilter(this);
    // The starting column widths add up to 453 pixels.
    const int widths[4] = {215, 70, 70, 98};
    for (int c = 0; c < 4; ++c)
        m_tasks->setColumnWidth(c, widths[c]);
    connect(m_model, &TaskTableModel::checkToggled, this, &frmMain::onTaskCheckToggled);
    connect(m_tasks->header(), &QHeaderView::sectionClicked, this, &frmMain::onHeaderClicked);
    connect(m_tasks->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // While m_filling is set, selection changes do not refresh the task buttons.
        if (!m_filling)
            FixTaskButtons();
    });
    connect(m_tasks->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_filling)
            FixTaskButtons();
    });
    connect(m_tasks, &QTreeView::customContextMenuRequested, this, [this](const QPoint& pos) {
        const QModelIndex idx = m_tasks->indexAt(pos);
        // A right click on an unselected row selects just that row. A click on a selected row
        // keeps the whole selection, so the menu acts on all of it.
        if (idx.isValid() && !m_tasks->selectionModel()->isRowSelected(idx.row(), {})) {
            selectRows({idx.row()});
            FixTaskButtons();
        }
        m_menus["mmnuTasks"]->popup(m_tasks->viewport()->mapToGlobal(pos));
    });

    m_notesCaption = new QLabel(m_client);
    m_notesCaption->setObjectName("lblSelectedTaskNotes");
    QFont bold = m_notesCaption->font();
    bold.setBold(true);
    m_notesCaption->setFont(bold);
    // The bold caption also serves as the sizer for the notes height, hence the vertical split
    // cursor.
    m_notesCaption->setCursor(Qt::SplitVCursor);
    m_notesCaption->installEventFilter(this);
    m_notes = new QPlainTextEdit(m_client);
    m_notes->setObjectName("txtNotes");
    // Also gives the caption's mnemonic, if any, to the notes box.
    m_notesCaption->setBuddy(m_notes); // names the notes for screen readers
    m_notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_notes->installEventFilter(this);
    connect(m_notes, &QPlainTextEdit::textChanged, this, &frmMain::onNotesChanged);

    m_panel = new QFrame(m_client);
    m_panel->setObjectName("shpDesign");
    m_panel->setFrameShape(QFrame::Box);
    m_panel->setLineWidth(2);
    m_panel->setAutoFillBackground(true);
    // The panel fills with the tooltip background colour, which the counts' text colour is matched
    // against below.
    m_panel->setBackgroundRole(QPalette::ToolTipBase);
    m_panelLine = new QFrame(m_client);
    m_panelLine->setFrameShape(QFrame::HLine);
    const char* names[3] = {"lblToday", "lblTotal", "lblDone"};
    for (int i = 0; i < 3; ++i) {
        m_counts[i] = new QLabel(m_client);
        m_counts[i]->setObjectName(names[i]);
        m_counts[i]->setFont(bold);
        m_counts[i]->setCursor(Qt::PointingHandCursor);
        // The counts stand on the panel's tooltip colour, so they take its text colour, made readable
        // where a scheme pairs them badly.
        QPalette cp = m_counts[i]->palette();
        cp.setColor(QPalette::WindowText,
                    ReadableOn(cp.color(QPalette::ToolTipText), cp.color(QPalette::ToolTipBase)));
        m_counts[i]->setPalette(cp);
        m_counts[i]->raise();
    }
    // The line is raised after the counts, so it draws above the panel as well.
    m_panelLine->raise();

    // Holds the language pack's text for a missing user guide.
    m_helpMissing = new QLabel(m_client);
    m_helpMissing->setObjectName(QStringLiteral("lblHelpMissing"));
    m_helpMissing->hide();
}

// Index 0 is today, 1 total and 2 done, in the order of the names set in buildPanes.
QLabel* frmMain::countLabel(int which) const {
    return m_counts[which];
}

void frmMain::ApplyLanguagePack(const LanguagePack& pack) {
    // Toolbar entries resolve by index. Any other entry must have index 0 and is looked up first
    // as an action, then as a menu's action, then as a child widget with that object name.
    const auto find = [this](const ControlEntry& e) -> QObject* {
        if (e.Name == QLatin1String("icmdToolbar")) {
            const int i = e.Index;
            return (i >= 0 && i < m_toolbar.size()) ? m_toolbar[i] : nullptr;
        }
        if (e.Index != 0)
            return nullptr; // no other control array
        if (QAction* a = m_actionsByName.value(e.Name))
            return a;
        if (QMenu* m = m_menus.value(e.Name))
            return m->menuAction();
        return findChild<QWidget*>(e.Name);
    };
    // Entries of other windows are theirs to apply when they open.
    const auto mine = [](const ControlEntry& e) { return !NamesOtherWindow(e); };
    const auto notFound = [this](const ControlEntry& e) {
        m_messages.inform(MsgIcon::None, AppTitle,
                          QStringLiteral("Control not found ") + e.Name + QStringLiteral(" - ") +
                              QString::number(e.Index));
    };
    // A caption goes to an action, a label or a tool button. A control of another kind is found
    // but left unchanged, and only an entry that finds nothing is reported.
    for (const ControlEntry& e : pack.Captions) {
        if (!mine(e))
            continue;
        QObject* o = find(e);
        if (auto* a = qobject_cast<QAction*>(o))
            a->setText(e.Text);
        else if (auto* l = qobject_cast<QLabel*>(o))
            l->setText(e.Text);
        else if (auto* b = qobject_cast<QToolButton*>(o))
            b->setText(e.Text);
        else if (!o)
            notFound(e);
    }
    // Tooltips can go to any found widget, not just the three caption kinds.
    for (const ControlEntry& e : pack.Tooltips) {
        if (!mine(e))
            continue;
        QObject* o = find(e);
        if (auto* a = qobject_cast<QAction*>(o))
            a->setToolTip(e.Text);
        else if (auto* w = qobject_cast<QWidget*>(o))
            w->setToolTip(e.Text);
        else if (!o)
            notFound(e);
    }
    const LangStrings& lang = pack.Strings;
    // Header texts in column order: task, priority, type, due date.
    m_model->setHeaders(
        {lang(Str::ColumnTask), lang(Str::ColumnPriority), lang(Str::ColumnType), lang(Str::ColumnDueDate)});
    for (int p = 1; p <= 5; ++p)
        m_act.Priority[p - 1]->setText(lang(Str::PriorityHighest - (5 - p)));
    // What a screen reader says of the controls that show no text of their own.
    m_tree->setAccessibleName(pack.Strings(Str::TreeName));
    m_tree->setAccessibleDescription(pack.Strings(Str::TreeDescription));
    m_tasks->setAccessibleName(pack.Strings(Str::TaskViewName));
    m_tasks->setAccessibleDescription(pack.Strings(Str::TaskViewDescription));
    for (QLabel* count : m_counts)
        count->setAccessibleDescription(pack.Strings(Str::CountsDescription));
}
