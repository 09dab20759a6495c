#pragma once
// The notification-area icon and its menu: the way back to a hidden main window. A left click shows
// the window; a right click opens the menu, or only beeps and brings the main window forward while a
// modal window is open. It knows nothing of the main window: the start-up wires each item, and what
// showing and raising the main window means.
#include "model/TrayRules.h"
#include "platform/ClickThrough.h"
#include <QHash>
#include <QObject>
#include <functional>

struct AppState;
struct WindowState;
class QAction;
class QIcon;
class QMenu;
class QSystemTrayIcon;
class QWidget;

class frmPopupMenus : public QObject {
    Q_OBJECT
public:
    // The menu belongs to `menuParent` (the main window).
    frmPopupMenus(QWidget* menuParent, AppState& app, const WindowState& windows);
    ~frmPopupMenus() override;

    // Shows the icon with the tooltip for the count of tasks to do today; the first call makes the icon.
    // Until then UpdateTrayIcon has no icon to change.
    void AddTrayIcon(int todayCount);
    void UpdateTrayIcon(int todayCount);
    void RemoveTrayIcon();
    // Whether the desktop has a notification area for the icon now (never after the exit removed it).
    bool isTrayAvailable() const;

    // Wires an item: it runs `command` (Add task and Settings show the main window first). Settings and
    // About are enabled only while they have a command.
    void setItemCommand(const QString& name, std::function<void()> command);
    // An item's caption and picture, as the main menu's item of the same name has them.
    void setItemLook(const QString& name, const QString& text, const QIcon& icon);

    // The main window back in front (Show, a left click); brought forward while a modal window is open;
    // whether its Add task item is enabled now.
    std::function<void()> ShowMain;
    std::function<void()> RaiseMain;
    std::function<bool()> CanAddTask;

    // What a click on the icon does.
    void HandleTrayClick(TrayClick click);

    // Null until AddTrayIcon made it.
    QSystemTrayIcon* trayIcon() const { return m_icon; }
    QMenu* trayMenu() const { return m_menu; }
    QAction* item(const QString& name) const { return m_items.value(name); }
    // The system beep; a test counts it instead.
    std::function<void()> Beep;

private:
    void ShowTrayMenu();
    void BeepAndRaise();
    void runItem(const QString& name);
    void refreshItems();

    AppState& m_app;
    const WindowState& m_windows;
    QSystemTrayIcon* m_icon = nullptr;
    QMenu* m_menu = nullptr;
    QHash<QString, QAction*> m_items;
    QHash<QString, std::function<void()>> m_commands;
    bool m_removed = false;
    // The icon's clicks while a modal window is open, which Qt would drop.
    ClickThrough m_clicksPastModal;
};
