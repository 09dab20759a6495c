#pragma once
// The data folders at start-up, once the instance lock is held.
#include "base/MessageSeam.h"
#include "base/Paths.h"

// Creates the database and failsafe folders when they are missing; reports, once, a folder that
// cannot be created or a file that stands where a folder should be (every save would fail); removes
// the temporary files that an atomic write leaves beside its target when the process dies between
// creating and renaming one. Only temporary files of our own files are touched.
void PrepareDataFolders(const Paths& paths, MessageSeam& messages);
