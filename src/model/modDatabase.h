#pragma once
// Loading the whole database at start-up, and removing the done tasks of every list.
#include "localisation/LangStrings.h"
#include "model/Database.h"

struct LoadedDatabase {
    int ListToShow = 0;  // 0: none
    QString KeyToSelect; // empty: no node selected by loading
};
// Loads the tree and every list file and tells which list to show first. A failure means the
// database is damaged: the caller reports it and ends the program without writing anything.
MaybeFailure LoadDatabase(Database& db, const LangStrings& lang, LoadedDatabase& result);
// Removes every done task of every list and saves the lists that changed; tells the user how many
// were removed. Returns the numbers of the lists that changed.
QVector<int> RemoveFinishedTasks(Database& db, const LangStrings& lang);
