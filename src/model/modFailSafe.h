#pragma once
// Safety copies: before a database file is rewritten its present content is copied to the failsafe
// folder and a mark naming it is set in the settings; both are on disk before the file is touched.
#include "base/Paths.h"
#include "base/modFunctions.h"
#include "localisation/LangStrings.h"
#include "settings/SettingsFile.h"

// Takes the copy and sets the mark when the file exists. A failure means nothing may be written.
MaybeFailure FailSafeBegin(const Paths& paths, SettingsFile& settings, const QString& name);
// Drops the copy and clears the mark.
void FailSafeEnd(const Paths& paths, SettingsFile& settings, const QString& name);
// At start-up, before any database file is read: offers the safety copy of a save that was cut short.
void AskRestoreInterruptedSave(const Paths& paths, SettingsFile& settings, MessageSeam& messages,
                               const LangStrings& lang);
// The guarded rewrite of one database file: copy and mark, the atomic write, then copy and mark
// dropped. On failure the user is told and the file on disk is left as it was.
struct Database;
bool SaveDatabaseFile(Database& db, const QString& name, const QStringList& lines);
