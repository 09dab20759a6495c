// The main window and the desktop: always on top, the global hotkey, hiding into the notification
// area.
#include "localisation/LangIds.h"
#include "settings/WindowSettings.h"
#include "ui/ScreenReaderNames.h"
#include "ui/TopMost.h"
#include "ui/main/frmMain.h"
#include <QAction>
#include <QMenu>
#include <QToolButton>

void frmMain::TriggerAlwaysOnTop() {
    // With the toolbar hidden the buttons are left alone; HideShowPanels picks the right one later.
    if (m_flags.toolbar) {
        m_toolbar[PinUpButton]->setVisible(!AlwaysOnTop);
        m_toolbar[PinDownButton]->setVisible(AlwaysOnTop);
    }
    m_act.AlwaysOnTop->setChecked(AlwaysOnTop);
    SetTopMost(this, AlwaysOnTop);
}

void frmMain::SetAlwaysOnTopOffered(bool offered) {
    // The choice stays as stored, so that it holds again in a session whose window manager keeps it.
    const QString why = offered ? QString() : m_app.lang(Str::AlwaysOnTopUnavailable);
    QAction* item = m_act.AlwaysOnTop;
    item->setEnabled(offered);
    item->setToolTip(why);
    item->setStatusTip(why);
    for (QToolButton* pin : {m_toolbar[PinUpButton], m_toolbar[PinDownButton]}) {
        pin->setEnabled(offered);
        if (!offered) {
            NamePictureButton(pin); // by what it is, before its tooltip says why it is off
            pin->setToolTip(why);
            pin->setAccessibleDescription(why);
        }
    }
    if (QMenu* menu = qobject_cast<QMenu*>(item->parent()))
        menu->setToolTipsVisible(!offered);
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
