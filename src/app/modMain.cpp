#include "app/modMain.h"
#include "app/ReminderWindows.h"
#include "app/StartupFrame.h"
#include "base/MessageSeam.h"
#include "localisation/LangIds.h"
#include "localisation/QtTranslations.h"
#include "model/TaskCounts.h"
#include "model/TrayRules.h"
#include "model/modDatabase.h"
#include "platform/DesktopNotifications.h"
#include "platform/DesktopSession.h"
#include "settings/StartAtLogon.h"
#include "settings/WindowSettings.h"
#include "ui/AfterFirstFrame.h"
#include "ui/Icons.h"
#include "ui/InterfaceFont.h"
#include "ui/ScreenFit.h"
#include "ui/ScreenReaderNames.h"
#include "ui/WindowPlacement.h"
#include "ui/desktop/frmPopupMenus.h"
#include "ui/main/frmMain.h"
#include <QAction>
#include <QApplication>
#include <QMenu>

Program::~Program() = default;

namespace {
// The tray menu's items: the captions and pictures of the main menu's items of the same names, and
// what each one runs.
void WireTray(frmPopupMenus& tray, frmMain& w) {
    const auto mainItem = [&w](const char* name) {
        return [&w, name] {
            QAction* a = w.menuItem(QString::fromLatin1(name));
            if (a && a->isEnabled())
                a->trigger();
        };
    };
    for (const QString& name : TrayMenuItems())
        if (const QAction* twin = w.menuItem(name); twin && name != QLatin1String("mnuShow"))
            tray.setItemLook(name, twin->text(), twin->icon());
    tray.ShowMain = [&w] { w.ShowFromTray(); };
    tray.RaiseMain = [&w] {
        w.show();
        w.raise();
        w.activateWindow();
        w.RaiseModalWindow();
    };
    tray.CanAddTask = [&w] {
        const QAction* add = w.actions().AddTask;
        return add && add->isEnabled();
    };
    tray.setItemCommand(QStringLiteral("mnuAddTask"), mainItem("mnuAddTask"));
    tray.setItemCommand(QStringLiteral("mnuHelp"), mainItem("mnuHelp"));
    // The same delayed exit as the File menu's, so that the tray menu has closed first.
    tray.setItemCommand(QStringLiteral("mnuExit"), mainItem("mnuExit"));
    tray.setItemCommand(QStringLiteral("mnuSettings"), [&w] { w.cmdSettings(); });
    tray.setItemCommand(QStringLiteral("mnuAbout"), [&w] { w.cmdAbout(false); });
}

// The desktop's notifications, connected when first needed: after the first frame, or by a reminder
// that fell due before it.
DesktopNotifications& Notices(Program& p) {
    if (!p.notices)
        p.notices = std::make_unique<DesktopNotifications>();
    return *p.notices;
}
} // namespace

std::unique_ptr<Program> Main(const QString& appDir, const QStringList& arguments, MessageSeam& messages,
                              const Clock& clock, std::unique_ptr<SingleInstance> heldLock) {
    return Main(Paths::fromAppDir(appDir), arguments, messages, clock, std::move(heldLock));
}

std::unique_ptr<Program> Main(const Paths& paths, const QStringList& arguments, MessageSeam& messages,
                              const Clock& clock, std::unique_ptr<SingleInstance> heldLock) {
    auto program = std::make_unique<Program>();
    program->instance = std::move(heldLock);
    program->app = std::make_unique<AppState>(paths);
    AppState& app = *program->app;
    program->windows = std::make_unique<WindowState>();
    WindowState& windows = *program->windows;
    // The window exists, hidden, before the pack is applied to it, and both happen before the
    // interrupted-save question and the loading of the database.
    const auto loadWindow = [&](const LanguagePack& pack) {
        program->qtTranslations = QtTranslationsFor(pack.Strings(Str::PackLanguage));
        if (program->qtTranslations)
            QCoreApplication::installTranslator(program->qtTranslations.get());
        // The window takes its pictures as it is built: the theme that supplies them comes first.
        UseFallbackIconTheme();
        ResolveCommandIcons();
        // The interface font is read ahead, so that the window's parts take it as they are made rather
        // than all over again once built. The start-up reads it again after the interrupted-save
        // question, and a difference is applied then.
        const StartupView view = LoadStartupView(app.settings);
        windows.Font = {view.InterfaceFont, view.FontScript};
        program->window = std::make_unique<frmMain>(app, windows, messages, clock);
        program->window->ApplyLanguagePack(pack);
    };
    switch (RunStartupFrame(app, windows, messages, clock, program->instance, loadWindow)) {
    case StartOutcome::HandedOver:
        program->exitCode = 0;
        return program;
    case StartOutcome::Damaged:
        program->window.reset();
        program->exitCode = 2;
        return program;
    case StartOutcome::NoLock:
        program->exitCode = 3;
        return program;
    case StartOutcome::Running:
        break;
    }
    KeepWindowsOnScreen();
    QApplication::setWindowIcon(CommandIcon(QStringLiteral("APP")));
    frmMain& w = *program->window;
    InstallScreenReaderNames(&w);
    windows.StartedHidden = CommandLineSaysMinimized(arguments);
    program->tray = std::make_unique<frmPopupMenus>(&w, app, windows);
    frmPopupMenus* tray = program->tray.get();
    WireTray(*tray, w);
    w.HasTrayIcon = [tray] { return tray->isTrayAvailable(); };
    w.onCountsRefreshed = [tray](const TaskCounts& counts) { tray->UpdateTrayIcon(counts.Today); };
    w.onRemoveTrayIcon = [tray] { tray->RemoveTrayIcon(); };
    // What the settings window's OK changes outside its file: the hotkey and the log-on entry.
    w.settingsHooks.UnregisterShowHotkey = [&w] { w.Hotkey().Unregister(); };
    w.settingsHooks.RegisterShowHotkey = [&w](int virtualKey, int modifiers) {
        return w.Hotkey().Register(virtualKey, modifiers);
    };
    w.settingsHooks.DesktopOffersGlobalKeys = [] { return GlobalHotkey::DesktopOffersGlobalKeys(); };
    w.settingsHooks.ApplyFontToTray = [tray, &windows] {
        ApplyInterfaceFont(tray->trayMenu(), windows.Font);
    };
    w.settingsHooks.ApplyFontToTray();
    w.settingsHooks.RewriteAutostart = [](int runOnStartup) {
        PlaceAutostartEntry(runOnStartup, QCoreApplication::applicationFilePath());
    };

    w.FillTree();
    if (app.loaded.ListToShow > 0) {
        w.ShowTaskList(app.loaded.ListToShow, SelectionMode::FirstRow);
        if (!app.loaded.KeyToSelect.isEmpty())
            w.SelectListByKey(app.loaded.KeyToSelect);
    }
    w.RefreshCounts();
    w.CheckTreeButtons();
    w.FixTaskButtons();
    RestoreWindowPlacement(app.settings, &w);
    w.LoadSettings();
    ApplyInterfaceFont(&w, windows.Font);
    w.HideShowPanels();
    w.LayoutPass();
    if (!windows.StartedHidden)
        w.show();
    else if (!tray->isTrayAvailable())
        w.showMinimized(); // without a notification area a hidden window could not come back
    if (!app.db.Tree.isEmpty()) {
        if (w.SelectedListKey().isEmpty())
            w.SelectListByKey(app.db.Tree.roots().first());
        w.ShowListByKey(w.SelectedListKey());
    }
    w.FixTaskButtons();
    w.CheckTreeButtons();
    w.TriggerAlwaysOnTop();
    w.SetAlwaysOnTopOffered(DesktopOffersAlwaysOnTop());
    w.onReminderFired = [&w, &app, &clock, p = program.get()](const FiredReminder& fired) {
        OpenReminderWindow(w, app, clock, fired, {}, &Notices(*p));
    };
    w.StartReminderTimer();
    windows.IsStarting = false;
    // The rest waits for the window's first frame; with the window hidden it runs at once, the icon
    // being the way back to it.
    AfterFirstFrame(&w, [p = program.get(), &clock] {
        // An exit that came first has taken the icon and the hotkey away: they stay away.
        if (!p->windows->IsExiting) {
            p->window->InstallHotkey();
            p->tray->AddTrayIcon(CountTasks(p->app->db, clock.today()).Today);
            Notices(*p);
        }
        p->startFinished = true;
    });
    return program;
}
