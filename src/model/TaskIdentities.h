#pragma once
// Where the sync identities of a list's tasks are kept: a file of ours beside the database, one line a
// task in list order (its UID and a fingerprint of its text). Only lists that sync have one; the
// list files stay as they are, so that the Windows build reads and writes them as ever.
#include "base/Failure.h"
#include "base/Paths.h"
#include "model/Task.h"

// The identities file of list `list`.
QString TaskIdentitiesPath(const Paths& paths, int list);
// Whether list `list` syncs: it has an identities file.
bool ListSyncs(const Paths& paths, int list);
// Writes the identities of the tasks, replacing the file only once the new one is on disk.
MaybeFailure WriteTaskIdentities(const Paths& paths, int list, const TaskList& tasks);
// The same, only for a list that syncs: called after each save of a list.
MaybeFailure KeepTaskIdentities(const Paths& paths, int list, const TaskList& tasks);
// Gives the tasks the identities the file holds. The file is matched by fingerprint, in order, so a
// list file changed by another program (tasks removed, added, edited) costs only the identities of
// the tasks it changed; those are found again by the sync through their content.
void AttachTaskIdentities(const Paths& paths, int list, TaskList& tasks);
// Removes the file of a list that no longer syncs (or no longer exists).
MaybeFailure ForgetTaskIdentities(const Paths& paths, int list);
