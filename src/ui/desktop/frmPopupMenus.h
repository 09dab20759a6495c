#pragma once
// The notification-area icon and its menu: the way back to a hidden main window. A left click shows
// the window; a right click opens the menu, or only beeps and brings the main window forward while a
// modal window is open.
#include "model/TrayRules.h"
#include "platform/ClickThrough.h"
#include <QHash>
#include <QObject>
#include <functional>

class frmMain;
struct AppState;
class QAction;
class QMenu;
class QSystemTrayIcon;

class frmPopupMenus : public QObject {
    Q_OBJECT
public:
    frmPopupMenus(frmMain& main, AppState& app);
    ~frmPopupMenus() override;

    // Shows the icon with the tooltip for the count of tasks to do today.
    void AddTrayIcon(int todayCount);
    void UpdateTrayIcon(int todayCount);
    void RemoveTrayIcon();
    // Whether the desktop has a notification area for the icon now (never after the exit removed it).
    bool isTrayAvailable() const;

    // Wires an item whose window exists (mnuSettings, mnuAbout): the item is enabled and runs
    // `command` (Settings shows the main window first). An empty command disables it again.
    void setItemCommand(const QString& name, std::function<void()> command);

    // What a click on the icon does.
    void HandleTrayClick(TrayClick click);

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

    frmMain& m_main;
    AppState& m_app;
    QSystemTrayIcon* m_icon = nullptr;
    QMenu* m_menu = nullptr;
    QHash<QString, QAction*> m_items;
    QHash<QString, std::function<void()>> m_commands;
    bool m_removed = false;
    // The icon's clicks while a modal window is open, which Qt would drop.
    ClickThrough m_clicksPastModal;
};
