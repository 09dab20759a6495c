#include "model/ListOperations.h"
#include "model/modTaskLists.h"
#include "model/modTree.h"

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

QString AddList(Database& db, const QString& name, qint16 icon, const QString& parentKey) {
    db.HighestListNumber += 1;
    EnsureListSlots(db);
    const QString key = ListKey(db.FreeListNumber);
    db.Tree.append(key, name, icon, parentKey);
    if (!parentKey.isEmpty())
        db.Tree.find(parentKey)->Expanded = true;
    db.list(db.FreeListNumber).clear();
    db.Tree.find(key)->Grey = db.GrayDoneListsOn;
    UpdateFreeListNumber(db);
    SaveTree(db);
    return key;
}

bool EditList(Database& db, const QString& key, const QString& name, qint16 icon) {
    ListNode* n = db.Tree.find(key);
    if (!n)
        return false;
    n->Name = name;
    n->Icon = icon;
    return SaveTree(db);
}

bool IsBlankListName(const QString& name) {
    return name.trimmed().isEmpty();
}

bool HasSubLists(const Database& db, const QString& key) {
    const ListNode* n = db.Tree.find(key);
    return n && !n->Children.isEmpty();
}

void RemoveList(Database& db, const QString& key) {
    if (!db.Tree.contains(key))
        return;
    QStringList removed{key};
    removed += db.Tree.descendantsDeepestFirst(key);
    for (const QString& k : removed) {
        const int n = ListNumberFromKey(k);
        DeleteListFile(db, n);
        if (n >= 0 && static_cast<size_t>(n) < db.Lists.size())
            db.list(n).clear();
    }
    db.Tree.remove(key);
    UpdateFreeListNumber(db);
    SaveTree(db);
    UpdateHighestListNumber(db);
}

bool MoveListUpDown(Database& db, const QString& key, bool up) {
    const bool moved = db.Tree.moveUpDown(key, up);
    SaveTree(db);
    return moved;
}

bool MoveListUnder(Database& db, const QString& key, const QString& target) {
    if (!db.Tree.moveUnder(key, target))
        return false;
    SaveTree(db);
    return true;
}

bool IsInsideSubtree(const Database& db, const QString& target, const QString& node) {
    return db.Tree.isInsideSubtree(target, node);
}

void ExpandAllLists(Database& db, bool expanded) {
    db.Tree.setAllExpanded(expanded);
}

void UpdateAllListsGrey(Database& db) {
    for (const QString& key : db.Tree.preorder())
        UpdateListGrey(db, ListNumberFromKey(key));
}
