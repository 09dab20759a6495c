#pragma once
// Safety copies: before a database file is rewritten its present content is copied to the failsafe
// folder and a mark naming it is set in the settings; both are on disk before the file is touched.
#include "base/Paths.h"
#include "base/Failure.h"
#include "settings/SettingsFile.h"

// Takes the copy and sets the mark when the file exists. A failure means nothing may be written.
MaybeFailure FailSafeBegin(const Paths& paths, SettingsFile& settings, const QString& name);
// Clears the mark, then drops the copy. A failure when the mark could not be cleared (the copy then
// stays too).
MaybeFailure FailSafeEnd(const Paths& paths, SettingsFile& settings, const QString& name);
// The file whose last rewrite was cut short (the name in the mark, empty when a mark has no name);
// nothing when no mark is set.
std::optional<QString> InterruptedSave(const SettingsFile& settings);
struct RestoreOutcome {
    bool NoCopy = false;      // a restore was asked for but there is no safety copy to restore
    MaybeFailure Failure;     // the copy could not be put back: the copy and the mark are kept
    MaybeFailure MarkFailure; // the mark could not be cleared
};
// Ends an interrupted save: puts the safety copy back over the file when `restore`, then clears the
// mark and drops the copy. A restore that cannot be written keeps the copy and the mark for the next
// start. A name that would lead out of the data folders is never used.
RestoreOutcome FinishInterruptedSave(const Paths& paths, SettingsFile& settings, const QString& name,
                                     bool restore);
// The guarded rewrite of one database file: copy and mark, the atomic write, then copy and mark
// dropped. On failure the file on disk is left as it was and the failure, naming the file, is returned.
struct Database;
MaybeFailure SaveDatabaseFile(Database& db, const QString& name, const QByteArray& bytes);
// Deletes a database file when there is one and flushes the folder, so that the deletion lasts.
// The failure names the file.
MaybeFailure DeleteDatabaseFile(Database& db, const QString& name);
// Tasks moved from one list to another: both files rewritten under one mark that names them both
// (FailedFile the target, MovedFrom the source), after a safety copy of each (an empty copy for a file
// that did not exist). The target is written first. A failure with SaveStep::Write means both files
// on disk are as they were (a failed source write puts the target back); a stop at any moment leaves
// the mark, and the next start puts both files back without a question, so that the tasks stand in
// exactly one list. `sourceBytes` empty: the source list is left without tasks and its file deleted.
MaybeFailure SaveMove(Database& db, const QString& target, const QByteArray& targetBytes,
                      const QString& source, const std::optional<QByteArray>& sourceBytes);
// The source list's file of a move that was cut short; nothing when the mark is not a move's.
std::optional<QString> InterruptedMoveSource(const SettingsFile& settings);
// Puts both files of a move that was cut short back from their copies, then clears the mark.
RestoreOutcome FinishInterruptedMove(const Paths& paths, SettingsFile& settings, const QString& target,
                                     const QString& source);
