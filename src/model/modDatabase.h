#pragma once
// Loading the whole database at start-up, what is said when it is damaged, and removing the done
// tasks of every list. The data themselves and the list-key helpers are in Database.h.
#include "base/Failure.h"
#include "localisation/LangStrings.h"
#include "model/Database.h"
#include "model/ListChange.h"

struct LoadedDatabase {
    int ListToShow = 0;       // 0: none
    QString KeyToSelect;      // empty: no node selected by loading
    MaybeFailure SaveFailure; // the default tree of a first start could not be saved
};
// Loads the tree and every list file and tells which list to show first. A failure means the
// database is damaged: the caller reports it and ends the program without writing anything.
MaybeFailure LoadDatabase(Database& db, const LangStrings& lang, LoadedDatabase& result);
// The prompt of the damaged-database message.
QString DamagedDatabasePrompt(const SettingsFile& settings);

// Removes every done task of every list and saves the lists that changed, in list order. The notice
// says how many were removed; none when no list exists.
ListChange RemoveFinishedTasks(Database& db, const LangStrings& lang);
