#pragma once
// tree.txt: four lines a list (name, icon, key, parent key or "none"), in pre-order. Only the file:
// the structure is ListTree, the operations on lists are ListOperations.
#include "base/Failure.h"
#include "model/Database.h"

// Parses tree.txt's lines into a tree; a failure for every rule the file breaks.
MaybeFailure ParseTree(const QStringList& lines, ListTree& tree, int& highestListNumber);
QStringList SerializeTree(const ListTree& tree);
// Builds the tree from tree.txt, or the default first list (named defaultListName) when the file is
// missing; sizes the task table and sets HighestListNumber and FreeListNumber. A failure means the file
// is damaged; when the default tree could not be saved, that failure goes to `saveFailure`.
MaybeFailure LoadTree(Database& db, const QString& defaultListName, MaybeFailure* saveFailure = nullptr);
// Writes the whole tree (deletes tree.txt when no list is left). The failure when it could not be saved.
MaybeFailure SaveTree(Database& db);
