#pragma once
// The main window: the tree of lists, the task view, the notes panel, the information panel and
// the toolbars and menus that reach every command.
#include "base/Clock.h"
#include "base/MessageSeam.h"
#include "localisation/modLanguage.h"
#include "model/AppState.h"
#include "model/BatchSet.h"
#include "model/ListChange.h"
#include "model/TaskCounts.h"
#include "model/TaskRows.h"
#include "model/TaskSearch.h"
#include "platform/GlobalHotkey.h"
#include "settings/SettingsChoices.h"
#include "settings/WindowSettings.h"
#include "ui/WindowState.h"
#include "ui/desktop/cWinMinMax.h"
#include "ui/main/MainActions.h"
#include "ui/main/MainLayout.h"
#include <QHash>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>

class ExportDialogs;
class QPalette;
// The grey of finished lists and done tasks on a background: the desktop's own on a light one, made
// readable on a dark one.
QColor ReadableGrey(const QPalette& palette, const QColor& background);
class QAction;
class QLabel;
class QFrame;
class QMenu;
class QPlainTextEdit;
class QToolButton;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;
class TaskTableModel;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    frmMain(AppState& app, WindowState& windows, MessageSeam& messages, const Clock& clock);
    ~frmMain() override;

    // Captions and tooltips by control name; one message for every entry that names no control.
    void ApplyLanguagePack(const LanguagePack& pack);
    // The stored layout and general settings, and their counterparts written at exit.
    void LoadSettings();
    void SaveSettings();

    // Shows what a change to tasks did; every change reaches the window this one way: the lists'
    // nodes repainted, the shown list refilled when it is among them, the counts, the task buttons,
    // then the failures and the notice, once.
    void ApplyChange(const ListChange& change);

    void FixTaskButtons();
    void CheckTreeButtons();
    void HideShowPanels();
    void LayoutPass();
    void RefreshCounts();
    void FillTree();
    void ShowTaskList(int n, SelectionMode mode);
    // Refills the current list's view with only the given task selected.
    void ShowOnlyTask(int taskNumber);
    void ShowListByKey(const QString& key);
    void ShowSelectedList();
    void SelectListByKey(const QString& key);
    QString SelectedListKey() const;

    // Commands.
    void cmdAddTask(bool paste = false);
    void cmdEditTask();
    void cmdRemoveTask();
    void MarkSelectedTasks(bool done);
    void cmdRemoveFinished();
    void cmdRemoveList();
    void cmdMoveList(bool up);
    void cmdExpandAll(bool expanded);
    void cmdHideToTray();
    void cmdToggleView(ViewPanel panel, bool shown);
    void cmdAlwaysOnTop();
    // Opens the user guide with the desktop's browser, or says that there is none.
    void cmdHelp();
    bool isAlwaysOnTop() const { return AlwaysOnTop; }
    void ExitProgram();
    // Gives every selected task the same priority, due date or type, keeps them selected and saves the
    // list (also with no row selected). Nothing happens when the view has no rows.
    void SetSelectedTasks(const BatchChange& change);
    // The list editor and the batch and task types windows, each with the open-dialog counter raised.
    void cmdAddList(bool root);
    void cmdEditList();
    void cmdBatchDueDate();
    void cmdBatchTaskType();
    void cmdManageTaskTypes();
    // Moves the selected tasks of the current list to the end of another list; both files saved.
    void MoveSelectedTasks(int targetList);
    // What a drop on the tree does: tasks onto a list, or a list under another list (no target: to
    // the roots). Drags from outside the program never get here.
    enum class DragKind { Tasks, List };
    void DropOnTree(DragKind kind, const QString& draggedListKey, const QString& targetKey);
    // Runs a modal window with the open-dialog counter raised, so that no reminder fires meanwhile.
    void RunModal(const std::function<void()>& show);

    // Find: the window, empty or with the preset search of a count already run.
    void cmdFindTask(std::optional<FindPreset> preset = std::nullopt);
    // Shows a found task: its list in the task view with only the task selected, its notes, its node.
    void ShowFoundTask(int listNumber, int taskNumber);
    // Export (a file of the user's choice) and quick print of the current list.
    void ExportOrPrint(bool print);
    // Adds the tasks of an iCalendar file of the user's choice to the current list.
    void ImportICalendar();
    // The save, print and open-file windows; tests put their own answers here.
    std::shared_ptr<ExportDialogs> exportDialogs;
    // Sync with a server: the Sync window, the Sync now command (also at start, a minute after a change
    // to a list that syncs and on the interval of the account), one sync at a time; what it changed is
    // applied like any other change, and the status beside the menus says how it went, never a box.
    void cmdSync();
    void SyncNow();
    // Starts a sync when one is due; called with every tick.
    void SyncTick();
    bool syncRunning() const;
    QLabel* syncStatus() const;
    // The password when no secret store has it, asked once a run; tests put their own answer here.
    std::function<std::optional<QString>(const QString& user, const QString& server)> askSyncPassword;
    // Where the password is kept; tests put a store of their own here before the first sync.
    void setSecretStore(std::unique_ptr<class SecretStore> store);
    class SyncPasswords& syncPasswords();
    // The settings window, the guided tour and About (modal from the Help menu, modeless from the tray).
    void cmdSettings();
    void cmdWizard();
    void cmdAbout(bool modal = true);
    // What the settings window's OK changed that the main window shows.
    void ApplyStoredSettings(const StoredSettings& stored);
    // The hotkey and start-at-log-on adapters and the tray, as the settings window's OK reaches them.
    SettingsHooks settingsHooks;

    // The once-a-second tick: reminders, the date change, the hand-over from a second instance.
    void ReminderTick();
    void StartReminderTimer();
    // The Show command of the notification area: the window comes back in front.
    void ShowFromTray();
    // The open modal window, if any, shown again (un-minimized) and brought in front.
    void RaiseModalWindow();
    // At the first showing after a hidden start: maximized when it was maximized at the last exit.
    void RestoreMaximizedOnFirstShow();

    // Desktop integration. Applies AlwaysOnTop to the pin buttons, the menu check and the window.
    void TriggerAlwaysOnTop();
    // Where the window manager gives no always-on-top (Wayland), the command is shown unavailable and
    // says why.
    void SetAlwaysOnTopOffered(bool offered);
    // The task view's background, with text and grey colours readable on it.
    void SetTaskViewBackground(const QColor& base);
    // Registers the global hotkey of the settings, when it is in use; it runs the Show command.
    void InstallHotkey();
    GlobalHotkey& Hotkey() { return m_hotkey; }
    cWinMinMax& WinMinMax() { return m_minMax; }
    // Whether the notification area shows the program's icon: only then do closing and minimizing
    // hide the window; otherwise it is minimized like any window, so that there is a way back.
    std::function<bool()> HasTrayIcon;
    // After every recount once start-up is over (the tray icon's tooltip).
    std::function<void(const TaskCounts&)> onCountsRefreshed;
    // The exit takes the tray icon away through this.
    std::function<void()> onRemoveTrayIcon;
    // Opens the window of one reminder that fell due; set by the start-up once that window exists.
    std::function<void(const struct FiredReminder&)> onReminderFired;

    // Called when the exit has closed every window; the application then ends its event loop.
    std::function<void()> onExitFinished;

    // The commands; and each by the object name the language pack and the tray menu use.
    const MainActions& actions() const { return m_act; }
    WindowState& windows() const { return m_windows; }
    QAction* menuItem(const QString& name) const { return m_actionsByName.value(name); }
    QToolButton* toolbarButton(const QString& tag) const;
    QTreeWidget* tree() const { return m_tree; }
    QTreeView* taskView() const { return m_tasks; }
    TaskTableModel* taskModel() const { return m_model; }
    QPlainTextEdit* notesBox() const { return m_notes; }
    QLabel* countLabel(int which) const; // 0 today, 1 total, 2 done
    const PaneSizes& paneSizes() const { return m_sizes; }
    int outerWidth() const;
    int outerHeight() const;
    // The task numbers of the selected rows, in row order.
    QVector<int> selectedTaskNumbers() const;
    void selectRows(const QVector<int>& rows);
    int currentTaskNumber() const;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildMenus();
    void showCounts(const TaskCounts& counts);
    void connectEditingCommands();
    void buildToolbars();
    void buildPanes();
    void connectFindAndExport();
    void connectSettingsCommands();
    void connectSyncCommands();
    // A change to a list that syncs is synced a minute later (not one the sync itself made).
    void NoteSyncedChange(const ListChange& change);
    void startSync(const QString& password);
    void finishSync(const struct SyncRoundOutcome& outcome);
    void showSyncStatus(const QString& text);
    void loadSyncAccount();
    QAction* addItem(QMenu* menu, const QString& name, const QString& shortcut = {});
    // Runs a command as its menu item would: only when it is enabled. Says whether it ran.
    static bool runIfEnabled(QAction* item);
    void SetEditTaskEnabled(bool on);
    void SetAddTaskEnabled(bool on);
    void SetListButtonsEnabled(bool on);
    void PaintNotesBox();
    // Puts the whole of long notes into the box, which showed only their beginning.
    void loadWholeNotes();
    // The most characters of notes that the box takes before it is entered.
    static constexpr qsizetype NotesShownAtOnce = 100000;
    void runTag(const QString& tag);
    void onTreeSelectionChanged();
    void onTreeItemChanged(QTreeWidgetItem* item);
    void onTreeCollapsed();
    void onTaskCheckToggled(int row, bool checked);
    void onHeaderClicked(int section);
    void onNotesChanged();
    void saveNotes();
    // Shows list n's node in the colour its last save settled (grey when every task is done).
    void paintNode(int n);
    bool taskViewKey(QKeyEvent* k);
    bool taskViewMouse(const QMouseEvent* me);
    bool onCheckBox(QPoint at) const;
    bool treeKey(QKeyEvent* k);
    RowOptions rowOptions() const;
    void openDocument(const QString& url);
    void storePlacement();
    // Hides the window into the notification area, or minimizes it when there is none.
    void HideOrMinimize();
    Task* taskOfRow(int row);

    AppState& m_app;
    WindowState& m_windows;
    MessageSeam& m_messages;
    const Clock& m_clock;

    MainActions m_act;
    QHash<QString, QAction*> m_actionsByName;
    QHash<QString, QMenu*> m_menus;
    QVector<QToolButton*> m_toolbar; // icmdToolbar, by index
    // Places in the toolbar row: the two pins (one shows at a time), then the small list buttons.
    static constexpr int PinUpButton = 4;
    static constexpr int PinDownButton = 5;
    static constexpr int ListButtons = 8;
    QTreeWidget* m_tree = nullptr;
    QHash<QString, QTreeWidgetItem*> m_nodes;
    QTreeView* m_tasks = nullptr;
    TaskTableModel* m_model = nullptr;
    CountsByList m_counted;
    QPlainTextEdit* m_notes = nullptr;
    QLabel* m_notesCaption = nullptr;
    QLabel* m_sizer = nullptr;
    QLabel* m_strip = nullptr;
    QFrame* m_panel = nullptr;
    QFrame* m_panelLine = nullptr;
    QLabel* m_counts[3] = {};
    QFrame* m_rules[2] = {};
    QWidget* m_client = nullptr;
    QLabel* m_helpMissing = nullptr;

    PaneSizes m_sizes;
    PaneFlags m_flags;
    enum class Pane { Tasks, Tree, Notes };
    Pane LastFocus = Pane::Tasks; // the pane that last had the keyboard focus
    bool SizingTree = false;
    bool SizingNotes = false;
    bool MovingList = false;
    bool AutoExpandOnClick = false;
    bool AlwaysOnTop = false;
    bool m_filling = false;            // the program itself is changing the views
    quint64 m_notesTask = 0;           // the task whose notes the box shows (0 none)
    bool m_notesPartial = false;       // the box shows only the beginning of long notes, read-only
    bool m_notesPending = false;       // notes typed since the list was last saved
    bool m_doubleClickPending = false; // a double click's second press, until its release
    QPoint m_doubleClickAt;
    class QTimer* m_reminderTimer = nullptr;
    QString m_dragList;          // the list being dragged in the tree
    QString m_previousSelection; // for the tree's single-branch mode
    struct SyncParts;
    std::unique_ptr<SyncParts> m_sync;
    GlobalHotkey m_hotkey;
    cWinMinMax m_minMax;
};
