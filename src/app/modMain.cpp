#include "app/modMain.h"
#include "app/StartupFrame.h"
#include "model/TaskCounts.h"
#include "model/modDatabase.h"
#include "ui/Icons.h"
#include "ui/WindowPlacement.h"
#include "ui/desktop/frmPopupMenus.h"
#include "ui/main/frmMain.h"
#include "ui/reminders/frmReminder.h"
#include <QApplication>

Program::~Program() = default;

std::unique_ptr<Program> Main(const QString& appDir, const QStringList& arguments, MessageSeam& messages,
                              const Clock& clock, std::unique_ptr<SingleInstance> heldLock) {
    auto program = std::make_unique<Program>();
    program->instance = std::move(heldLock);
    program->app = std::make_unique<AppState>(Paths::fromAppDir(appDir), messages);
    AppState& app = *program->app;
    switch (RunStartupFrame(app, messages, clock, program->instance)) {
    case StartOutcome::HandedOver:
        program->exitCode = 0;
        return program;
    case StartOutcome::Damaged:
        program->exitCode = 2;
        return program;
    case StartOutcome::Running:
        break;
    }
    UseFallbackIconTheme();
    QApplication::setWindowIcon(CommandIcon(QStringLiteral("APP")));
    program->window = std::make_unique<frmMain>(app, messages, clock);
    frmMain& w = *program->window;
    w.ApplyLanguagePack(app.pack);
    app.StartedHidden = CommandLineSaysMinimized(arguments);
    // The tray menu takes its captions from the main menu.
    program->tray = std::make_unique<frmPopupMenus>(w, app);
    frmPopupMenus* tray = program->tray.get();
    w.HasTrayIcon = [tray] { return tray->isTrayAvailable(); };
    w.onCountsRefreshed = [tray](const TaskCounts& counts) { tray->UpdateTrayIcon(counts.Today); };
    w.onRemoveTrayIcon = [tray] { tray->RemoveTrayIcon(); };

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
    w.InstallHotkey();
    w.HideShowPanels();
    w.LayoutPass();
    if (!app.StartedHidden)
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
    tray->AddTrayIcon(CountTasks(app.db, clock.today()).Today);
    frmMain* window = program->window.get();
    w.onReminderFired = [&app, &messages, &clock, window](const FiredReminder& fired) {
        OpenReminderWindow(app, messages, clock, *window, fired,
                           [window] { return window->isAlwaysOnTop(); });
    };
    w.StartReminderTimer();
    app.IsStarting = false;
    return program;
}
