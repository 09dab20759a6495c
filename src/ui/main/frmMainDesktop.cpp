// The main window and the desktop: always on top, the global hotkey, hiding into the notification
// area.
#include "settings/modSettings.h"
#include "ui/desktop/TopMost.h"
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
    const SettingsFile& s = m_app.settings;
    if (IsSwitchOn(s.ReadSetting("General", "HotkeyUsed")))
        m_hotkey.Register(WholeNumber(s.ReadSetting("General", "HotkeyKey")),
                          WholeNumber(s.ReadSetting("General", "HotkeyMod")));
}

void frmMain::HideOrMinimize() {
    if (HasTrayIcon && HasTrayIcon())
        hide();
    else if (!isMinimized())
        showMinimized();
}
