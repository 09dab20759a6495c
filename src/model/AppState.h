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
    QDate LastRefreshDate; // the day the task view was last refilled for the date
};
