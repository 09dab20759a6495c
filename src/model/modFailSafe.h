#pragma once
// Safety copies: before a database file is rewritten its present content is copied to the failsafe
// folder and a mark naming it is set in the settings; both are on disk before the file is touched.
#include "base/Paths.h"
#include "base/modFunctions.h"
#include "localisation/LangStrings.h"
#include "settings/SettingsFile.h"

// Takes the copy and sets the mark when the file exists. A failure means nothing may be written.
MaybeFailure FailSafeBegin(const Paths& paths, SettingsFile& settings, const QString& name);
// Clears the mark, then drops the copy. A failure when the mark could not be cleared (the copy then
// stays too).
MaybeFailure FailSafeEnd(const Paths& paths, SettingsFile& settings, const QString& name);
// At start-up, before any database file is read: offers the safety copy of a save that was cut short.
// A restore that cannot be written keeps the copy and the mark for the next start.
void AskRestoreInterruptedSave(const Paths& paths, SettingsFile& settings, MessageSeam& messages,
                               const LangStrings& lang);
// The guarded rewrite of one database file: copy and mark, the atomic write, then copy and mark
// dropped. On failure the user is told and the file on disk is left as it was.
struct Database;
bool SaveDatabaseFile(Database& db, const QString& name, const QStringList& lines);
// Deletes a database file when there is one and flushes the folder, so that the deletion lasts.
MaybeFailure DeleteDatabaseFile(Database& db, const QString& name);
// Tells the user that a change could not be saved to the file `name`; returns false.
bool ReportSaveFailure(Database& db, const QString& name, const Failure& failure);
