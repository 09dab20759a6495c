/*
 * Helpers that keep the list numbers of a Database in step with its tree: a key is "list" plus a
 * number, the free number is the lowest one unused, and the task table holds one slot more than
 * the highest number, so slot n is list n.
 */
#include "model/Database.h"
#include "base/Numbers.h"

QString ListKey(int listNumber) {
    return QStringLiteral("list") + QString::number(listNumber);
}

int ListNumberFromKey(const QString& key) {
    // mid(4) drops the four-letter prefix, so "list12" gives 12; when no 16-bit number comes out,
    // 0 stands for no list.
    const auto n = ToInt16(NumericValue(key.mid(4)));
    return n ? *n : 0;
}

bool ListExists(const Database& db, int listNumber) {
    return db.Tree.contains(ListKey(listNumber));
}

QString GetListName(const Database& db, int listNumber) {
    const ListNode* n = db.Tree.find(ListKey(listNumber));
    return n ? n->Name : QString();
}

void EnsureListSlots(Database& db) {
    db.Lists.resize(static_cast<size_t>(std::max(db.HighestListNumber, 0)) + 1);
}

void RemoveTask(Database& db, int taskNumber, int listNumber) {
    TaskList& tasks = db.list(listNumber == 0 ? db.CurrentList : listNumber);
    if (taskNumber >= 1 && static_cast<size_t>(taskNumber) <= tasks.size())
        tasks.erase(tasks.begin() + (taskNumber - 1));
}

// Counts up from 1, so with lists 1, 2 and 4 in the tree the free number is 3.
void UpdateFreeListNumber(Database& db) {
    db.FreeListNumber = 1;
    while (db.Tree.contains(ListKey(db.FreeListNumber)))
        ++db.FreeListNumber;
}

void UpdateHighestListNumber(Database& db) {
    int highest = 0;
    for (const QString& key : db.Tree.preorder())
        highest = std::max(highest, ListNumberFromKey(key));
    db.HighestListNumber = highest;
    db.Lists.resize(static_cast<size_t>(highest) + 1);
}
