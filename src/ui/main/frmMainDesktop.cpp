// The main window and the desktop: always on top, the global hotkey, hiding into the notification
// area.
#include "settings/WindowSettings.h"
#include "ui/TopMost.h"
#include "ui/main/frmMain.h"
#include <QAction>
#include <QToolButton>

void frmMain::TriggerAlwaysOnTop() {
    // With the toolbar hidden the buttons are left alone; HideShowPanels picks the right one later.
    if (m_flags.toolbar) {
        m_toolbar[4]->setVisible(!AlwaysOnTop);
        m_toolbar[5]->setVisible(AlwaysOnTop);
    }
    m_actions["mnuAlwaysOnTop"]->setChecked(AlwaysOnTop);
    SetTopMost(this, AlwaysOnTop);
}

void frmMain::InstallHotkey() {
    if (const std::optional<ShowHotkey> hotkey = LoadShowHotkey(m_app.settings))
        m_hotkey.Register(hotkey->VirtualKey, hotkey->Modifiers);
}

void frmMain::HideOrMinimize() {
    if (HasTrayIcon && HasTrayIcon())
        hide();
    else if (!isMinimized())
        showMinimized();
}
