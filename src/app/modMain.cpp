#include "app/modMain.h"
#include "app/StartupFrame.h"
#include "model/modDatabase.h"
#include "ui/Icons.h"
#include "ui/WindowPlacement.h"
#include "ui/main/frmMain.h"
#include "ui/reminders/frmReminder.h"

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
    program->window = std::make_unique<frmMain>(app, messages, clock);
    frmMain& w = *program->window;
    w.ApplyLanguagePack(app.pack);
    app.StartedHidden = CommandLineSaysMinimized(arguments);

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
    // The global hotkey is installed here once the desktop integration exists.
    w.HideShowPanels();
    w.LayoutPass();
    if (!app.StartedHidden)
        w.show();
    if (!app.db.Tree.isEmpty()) {
        if (w.SelectedListKey().isEmpty())
            w.SelectListByKey(app.db.Tree.roots().first());
        w.ShowListByKey(w.SelectedListKey());
    }
    w.FixTaskButtons();
    w.CheckTreeButtons();
    // The tray icon is added here once the desktop integration exists.
    frmMain* window = program->window.get();
    w.onReminderFired = [&app, &messages, &clock, window](const FiredReminder& fired) {
        OpenReminderWindow(app, messages, clock, *window, fired,
                           [window] { return window->isAlwaysOnTop(); });
    };
    w.StartReminderTimer();
    app.IsStarting = false;
    return program;
}
