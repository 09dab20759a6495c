#pragma once
// Operations on the tree of lists: numbers of new lists, adding, removing and moving lists. Each one
// that changes the tree saves tree.txt and returns the failure of that save, if any.
#include "base/Failure.h"
#include "model/Database.h"

// Adds a list under parentKey (empty: a root list) with the next free number and saves the tree.
// Value: the new list's key; empty, with nothing added, when a stray file of that number cannot be
// deleted.
Saved<QString> AddList(Database& db, const QString& name, qint16 icon, const QString& parentKey = {});
// Changes a list's name and icon, nothing else, and saves the tree (nothing is done for a list that
// does not exist).
MaybeFailure EditList(Database& db, const QString& key, const QString& name, qint16 icon);
// A list name must have something besides blanks; the name itself is kept as typed.
bool IsBlankListName(const QString& name);
// Whether a list has sub-lists (the remove question differs).
bool HasSubLists(const Database& db, const QString& key);
// Removes a list with all its sub-lists: their nodes and tasks, saving tree.txt, then their files.
// All or nothing on disk: when tree.txt cannot be saved the tree is as it was, in memory and on disk,
// and the failure is returned; a file that cannot be deleted afterwards is a stray that no list
// names, deleted by the next start or by the next list that takes its number. The caller asks first
// and shows what is selected afterwards.
MaybeFailure RemoveList(Database& db, const QString& key);
// Trades places with the previous (up) or next sibling and saves the tree (also when nothing moved).
// Value: whether it moved.
Saved<bool> MoveListUpDown(Database& db, const QString& key, bool up);
// Moves a list with its subtree to the end of target's children (empty target: the roots) and saves
// the tree. Refused, with nothing changed, when target is the list itself or inside its subtree; the
// tree is saved all the same. Value: whether it moved.
Saved<bool> MoveListUnder(Database& db, const QString& key, const QString& target);
// True when node is an ancestor of target.
bool IsInsideSubtree(const Database& db, const QString& target, const QString& node);
void ExpandAllLists(Database& db, bool expanded);
// Sets every list's grey state from its tasks (after the colouring switch changed).
void UpdateAllListsGrey(Database& db);
