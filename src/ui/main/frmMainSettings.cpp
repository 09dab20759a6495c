// The main window's commands that open the settings window, the guided tour and About, and what the
// settings window's OK changes in the main window.
#include "model/modTaskLists.h"
#include "ui/InterfaceFont.h"
#include "ui/dialogs/frmSettings.h"
#include "ui/info/frmAbout.h"
#include "ui/info/frmWizard.h"
#include "ui/main/frmMain.h"
#include <QAction>
#include <QApplication>
#include <QTreeView>

void frmMain::connectSettingsCommands() {
    connect(m_act.Settings, &QAction::triggered, this, &frmMain::cmdSettings);
    connect(m_act.Wizard, &QAction::triggered, this, &frmMain::cmdWizard);
    connect(m_act.About, &QAction::triggered, this, [this] { cmdAbout(true); });
}

void frmMain::cmdSettings() {
    RunModal([this] {
        frmSettings window(m_app, m_windows.Font, m_messages, settingsHooks, this);
        if (window.exec() == QDialog::Accepted)
            ApplyStoredSettings(window.stored());
    });
}

void frmMain::ApplyStoredSettings(const StoredSettings& stored) {
    SetTaskViewBackground(stored.ForceWhiteBackground ? QColor(Qt::white)
                                                      : QApplication::palette(m_tasks).color(QPalette::Base));
    if (stored.GrayChanged)
        for (const QString& key : m_app.db.Tree.preorder()) {
            UpdateListGrey(m_app.db, ListNumberFromKey(key));
            paintNode(ListNumberFromKey(key));
        }
    if (stored.ScriptChanged) {
        ApplyInterfaceFont(this, m_windows.Font);
        if (settingsHooks.ApplyFontToTray)
            settingsHooks.ApplyFontToTray();
    }
    AutoExpandOnClick = stored.AutoExpandOnClick;
    if (stored.RefillTaskView)
        ShowTaskList(m_app.db.CurrentList, SelectionMode::ByTask);
}

void frmMain::cmdWizard() {
    // One tour at a time: a second request brings the open one to the front.
    frmWizard* tour = findChild<frmWizard*>(QString(), Qt::FindDirectChildrenOnly);
    if (!tour) {
        tour = new frmWizard(m_app, m_windows.Font, this);
        connect(tour, &QDialog::finished, tour, &QObject::deleteLater);
        tour->ShowHelp = [this] { m_act.Help->trigger(); };
        tour->MailToSupport = [this] { m_act.EmailSupport->trigger(); };
    }
    tour->show();
    tour->raise();
    tour->activateWindow();
}

void frmMain::cmdAbout(bool modal) {
    // One About window at a time: a request while one is open brings it to the front.
    if (auto* open = findChild<frmAbout*>(QString(), Qt::FindDirectChildrenOnly); open && open->isVisible()) {
        open->raise();
        open->activateWindow();
        return;
    }
    const auto make = [this](frmAbout& about) {
        about.MailToSupport = [this] { m_act.EmailSupport->trigger(); };
        about.OpenWebSite = [this] { m_act.Website->trigger(); };
    };
    if (modal) {
        RunModal([this, &make] {
            frmAbout about(m_app, m_windows.Font, this);
            make(about);
            about.exec();
        });
        return;
    }
    auto* about = new frmAbout(m_app, m_windows.Font, this);
    make(*about);
    about->ShowModeless();
}
