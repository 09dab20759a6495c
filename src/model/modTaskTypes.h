#pragma once
// tasktypes.txt: one task type a line.
#include "base/Failure.h"
#include "localisation/LangStrings.h"
#include "model/Database.h"

// Creates the file with the pack's three defaults when it is missing, then reads it.
MaybeFailure LoadTaskTypes(Database& db, const LangStrings& lang);
// The failure, naming the file, when it could not be saved.
MaybeFailure SaveTaskTypes(Database& db);
// Removes type n (from 1); later types move down.
void RemoveTaskType(Database& db, int n);
// Appends a type exactly as typed (an empty text or a repeat is a type too).
void AddTaskType(Database& db, const QString& text);
// Replaces the text of type n (from 1); tasks keep the text they have.
void ChangeTaskType(Database& db, int n, const QString& text);
// The line of a list of `count` types selected after a refill when line `previous` (from 0, -1 for
// none) was selected before: the same position, the last line when that is past the end, the first
// when none was selected; -1 for an empty list.
int TypeSelectionAfterRefill(int previous, int count);
