#pragma once
// How a window tells the user that the core could not save a change: one error message a failure.
#include "base/Failure.h"
#include "base/MessageSeam.h"
#include "model/DataFolders.h"
#include <vector>

void ShowSaveFailure(MessageSeam& messages, const MaybeFailure& failure);
void ShowSaveFailures(MessageSeam& messages, const std::vector<Failure>& failures);
// Data folders that cannot take a save, told before anything is saved.
void ShowFolderFailures(MessageSeam& messages, const std::vector<FolderFailure>& failures);
