#pragma once
// The program's state for its whole life.
#include "base/Paths.h"
#include "localisation/LangStrings.h"
#include "localisation/modLanguage.h"
#include "model/Database.h"
#include "model/TaskRows.h"
#include "model/modDatabase.h"
#include "settings/SettingsFile.h"
#include "settings/modSettings.h"
#include <QDate>

// What the running program keeps for its whole life; the application owns one and passes it down.
struct AppState {
    explicit AppState(const Paths& p) : paths(p), settings(p.SettingsPath), db(paths, settings) {}

    Paths paths;
    SettingsFile settings;
    LangStrings lang;
    LanguagePack pack; // kept for the main window's captions and tooltips
    Database db;
    RowOptions view; // sort and colours as read at start-up; Today and Locale are set per refill
    LoadedDatabase loaded;
    bool IsStarting = true;
    bool IsExiting = false;
    bool StartedHidden = true;
    int OpenDialogCount = 0;
    QDate LastRefreshDate;
    int LastChildListIcon = 2;
    // The task editor's memory between its openings.
    QString LastTaskType;
    int LastRootListIcon = 0;
    // The interface font and its script (0..6), from [General] Font and Charset at start-up; the
    // script changes at once in the settings window, the font only at the next start.
    QString InterfaceFont;
    int FontScript = 0;
};
