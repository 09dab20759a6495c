#pragma once
// Operations on several tasks of a list at once: moving them to another list and removing them. Each
// one saves the files it changed and says what changed.
#include "model/Database.h"
#include "model/ListChange.h"
#include <QVector>
#include <vector>

// Moves tasks `taskNumbers` (in the view's order) of list `from` to the end of list `to`, each keeping
// its identity (a reminder window follows its task). Both files are saved under one safety mark
// (SaveMove), so that a stop at any moment leaves the tasks in exactly one list after the next start.
// Numbers that name no task are skipped. When the files could not be saved the move is undone in
// memory too. The source is refilled from its first row.
ListChange MoveTasks(Database& db, int from, const QVector<int>& taskNumbers, int to);
// Removes tasks `taskNumbers` of a list, from the highest number down so that no removal shifts a
// number still to go, and saves the list. Numbers that name no task are skipped.
ListChange RemoveTasks(Database& db, int list, const QVector<int>& taskNumbers);
