#pragma once
// List files: one file a list, named by its key, holding its task blocks.
#include "base/Failure.h"
#include "model/Database.h"

// The fixed line that ends every task block.
extern const QString NotesEndLine;

// Parses a list file's lines. A failure when the file ends inside a block or a number overflows.
MaybeFailure ParseTaskList(const QStringList& lines, TaskList& tasks);
// The same over a list file's bytes, decoded as DecodeText and split as SplitLines would.
MaybeFailure ParseListFile(QByteArrayView bytes, TaskList& tasks);
QStringList SerializeTaskList(const TaskList& tasks);
// The bytes of the list file: the lines of SerializeTaskList as the text file writer writes them.
QByteArray ListFileBytes(const TaskList& tasks);
// True when some task is not done, or there is none.
bool HasUnfinishedOrEmpty(const TaskList& tasks);
// Reads the file of every list of the tree, and sets the lists' grey state. A large database is read
// by two threads.
MaybeFailure LoadAllTaskLists(Database& db);
// Writes list n's file (deletes it when the list is empty) and updates the list's grey state. The
// failure of the write or the deletion, naming the file, when it could not be saved.
MaybeFailure SaveTaskList(Database& db, int n);
// Rewrites the sync identities of list n's tasks after its file was saved, when the list syncs.
void KeepListIdentities(Database& db, int n);
// Deletes list n's file when there is one. A failure, naming the file, when it stays.
MaybeFailure DeleteListFile(Database& db, int n);
// The grey state a list should have now.
void UpdateListGrey(Database& db, int n);
// Deletes the list files that no list of the tree names: left by a removal stopped after tree.txt
// was saved, they would otherwise fill the next list that takes their number.
void RemoveStrayListFiles(Database& db);
