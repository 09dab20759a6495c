#pragma once
// The start-up steps that involve no window: paths, the single-instance test, the data folders, the
// settings file, the interrupted-save question, the database and the task types.
#include "app/Clock.h"
#include "app/MessageSeam.h"
#include "app/Paths.h"
#include "app/SingleInstance.h"
#include "localisation/LangStrings.h"
#include "localisation/modLanguage.h"
#include "model/Database.h"
#include "model/modDatabase.h"
#include "settings/SettingsFile.h"
#include "settings/modSettings.h"
#include <QStringList>
#include <memory>

// The task view's sort, as read at start-up.
struct ViewOptions {
    int SortColumn = 1; // 1 task, 2 priority, 3 type, 4 due date
    bool SortAscending = true;
    bool UnfinishedFirst = false;
};

// What the running program keeps for its whole life; the application owns one and passes it down.
struct AppState {
    explicit AppState(const Paths& p, MessageSeam& m)
        : paths(p), settings(p.SettingsPath), db(paths, settings, m) {}

    Paths paths;
    SettingsFile settings;
    LangStrings lang;
    LanguagePack pack; // kept for the main window's captions and tooltips
    Database db;
    ViewOptions view;
    ColorSettings colors;
    LoadedDatabase loaded;
    bool IsStarting = true;
    bool IsExiting = false;
    bool StartedHidden = true;
    int OpenDialogCount = 0;
    QDate LastRefreshDate;
    int LastChildListIcon = 2;
    // The task editor's memory between its openings.
    QString LastTaskType;
    bool AddAnotherTask = false;
    bool PasteTaskText = false;
    int LastRootListIcon = 0;
};

// The word "minimized", in any letter case, anywhere on the command line.
bool CommandLineSaysMinimized(const QStringList& arguments);
// The sort column from [General] Sort: 1 to 4, anything else 1.
int SortColumnFromSetting(const QString& value);

enum class StartOutcome {
    Running,    // this is the one instance; the database is loaded
    HandedOver, // another instance runs: the marker is left for it and this process ends
    Damaged,    // a damaged database was reported; the program ends without writing anything
};

// The single-instance test: true with the lock held in `instance`; otherwise the restore marker is
// left for the running instance.
bool TakeInstanceLock(const Paths& paths, std::unique_ptr<SingleInstance>& instance);
// Runs the frame in order. `instance` receives the held lock (or holds it already), which must live as
// long as the program.
StartOutcome RunStartupFrame(AppState& app, MessageSeam& messages, const Clock& clock,
                             std::unique_ptr<SingleInstance>& instance);
