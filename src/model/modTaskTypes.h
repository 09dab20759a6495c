#pragma once
// tasktypes.txt: one task type a line.
#include "localisation/LangStrings.h"
#include "model/Database.h"

// Creates the file with the pack's three defaults when it is missing, then reads it.
MaybeFailure LoadTaskTypes(Database& db, const LangStrings& lang);
// The failure, naming the file, when it could not be saved.
MaybeFailure SaveTaskTypes(Database& db);
// Removes type n (from 1); later types move down.
void RemoveTaskType(Database& db, int n);
