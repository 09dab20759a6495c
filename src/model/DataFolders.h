#pragma once
// The data folders at start-up, once the instance lock is held.
#include "base/Failure.h"
#include "base/Paths.h"
#include <vector>

// A data folder that cannot be used, so that every save into it would fail: the prompt of the message
// that tells the user, and the failure behind it.
struct FolderFailure {
    QString Prompt;
    Failure Cause;
};

// Creates the database and failsafe folders when they are missing; returns, once each, a folder that
// cannot be created or a file that stands where a folder should be; removes the temporary files that
// an atomic write leaves beside its target when the process dies between creating and renaming one.
// Only temporary files of our own files are touched.
std::vector<FolderFailure> PrepareDataFolders(const Paths& paths);

// The bytes of the database's own files (the tree, the task types, the lists; nothing else that lies in
// its folder): about what reading the database brings into memory.
qint64 DatabaseBytes(const Paths& paths);
