#pragma once
// The whole database in memory (loading it and the operations on it are in the mod* files beside
// this one, each named for its file or its subject): the tree of lists, every list's tasks and the task
// types, together with what the database code needs around it (paths, settings). It shows nothing: what fails
// is returned to the caller, which decides what the user sees.
#include "base/Failure.h"
#include "base/Paths.h"
#include "base/TextFile.h"
#include "model/ListTree.h"
#include "model/Task.h"
#include "settings/SettingsFile.h"
#include <QStringList>
#include <functional>

struct Database {
    Database(const Paths& p, SettingsFile& s) : paths(p), settings(s) {}

    const Paths& paths;
    SettingsFile& settings;

    ListTree Tree;
    TaskListTable Lists = TaskListTable(1); // slots 0..HighestListNumber
    int HighestListNumber = 0;
    int FreeListNumber = 1;
    int CurrentList = 0; // 0: no list shown
    QStringList TaskTypes;
    bool GrayDoneListsOn = false; // [General] ColorDoneTasklistsGray, as loaded at start-up
    quint64 NextUid = 1;

    // Gives a task that has none its identity for this run.
    void assignUid(Task& t) {
        if (t.Uid == 0)
            t.Uid = NextUid++;
    }

    // How many bytes of list files, as far as the files read so far tell, must be left to read for a
    // second thread to read beside the first: fewer would not repay its start. Tests lower it.
    qint64 SecondReaderFromBytes = 4 << 20;
    // How database files are written; tests replace it to cut a save short.
    std::function<MaybeFailure(const QString& path, const QByteArray& bytes)> WriteFile = WriteFileAtomically;

    TaskList& list(int n) { return Lists[static_cast<size_t>(n)]; }
    const TaskList& list(int n) const { return Lists[static_cast<size_t>(n)]; }
    // List `n` (from 1), or none when there is no such slot: numbers come from keys, files and
    // windows that may be stale.
    TaskList* findList(int n) { return n >= 1 && size_t(n) < Lists.size() ? &list(n) : nullptr; }
    const TaskList* findList(int n) const { return const_cast<Database*>(this)->findList(n); }
    // Task `task` (from 1) of list `n`, or none when either is out of range.
    Task* findTask(int n, int task) {
        TaskList* tasks = findList(n);
        return tasks && task >= 1 && size_t(task) <= tasks->size() ? &(*tasks)[size_t(task) - 1] : nullptr;
    }
    const Task* findTask(int n, int task) const { return const_cast<Database*>(this)->findTask(n, task); }
};

// What an operation that changes the data and saves a file gives back: its own result, and the
// failure of the save when there was one (the change stays in memory then).
template <typename T> struct Saved {
    T Value{};
    MaybeFailure Failure;
};

// "list" followed by the list number.
QString ListKey(int listNumber);
// The number after the first four characters of a key (a move mark "*" after it is ignored); 0 when
// there is none or it does not fit 16 bits.
int ListNumberFromKey(const QString& key);
bool ListExists(const Database& db, int listNumber);
QString GetListName(const Database& db, int listNumber);
// Gives every slot 0..HighestListNumber a list, keeping the existing ones.
void EnsureListSlots(Database& db);
// The lowest list number no list uses.
void UpdateFreeListNumber(Database& db);
// The highest list number in use (0 for no list); the task table is resized to it.
void UpdateHighestListNumber(Database& db);
// Removes task `taskNumber` (from 1) of a list; list 0 means the current list. Saves nothing.
void RemoveTask(Database& db, int taskNumber, int listNumber);
