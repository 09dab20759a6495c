#pragma once
// A sync's outcome for one list of the database, applied like any other change to tasks.
#include "model/Database.h"
#include "model/ListChange.h"
#include "sync/SyncEngine.h"

// Puts the tasks the plan made in place of list `list`'s and saves the list and its identities. New
// tasks get their run-time identity here. Nothing for a number that names no list.
ListChange ApplySyncPlan(Database& db, int list, const SyncPlan& plan);
