#include "model/ListOperations.h"
#include "model/modFailSafe.h"
#include "model/modTaskLists.h"
#include "model/modTree.h"

Saved<QString> AddList(Database& db, const QString& name, qint16 icon, const QString& parentKey) {
    db.HighestListNumber += 1;
    EnsureListSlots(db);
    const QString key = ListKey(db.FreeListNumber);
    db.Tree.append(key, name, icon, parentKey);
    if (!parentKey.isEmpty())
        db.Tree.find(parentKey)->Expanded = true;
    db.list(db.FreeListNumber).clear();
    db.Tree.find(key)->Grey = db.GrayDoneListsOn;
    UpdateFreeListNumber(db);
    return {key, SaveTree(db)};
}

MaybeFailure EditList(Database& db, const QString& key, const QString& name, qint16 icon) {
    ListNode* n = db.Tree.find(key);
    if (!n)
        return std::nullopt;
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

MaybeFailure RemoveList(Database& db, const QString& key) {
    if (!db.Tree.contains(key))
        return std::nullopt;
    QStringList removed = db.Tree.descendantsDeepestFirst(key);
    removed += key;
    // The files go before the nodes: a list file left behind by a failed deletion would otherwise
    // fill a later list that gets the same number at the next start.
    for (const QString& k : removed) {
        const int n = ListNumberFromKey(k);
        if (auto failure = DeleteListFile(db, n))
            return failure;
        if (n >= 0 && static_cast<size_t>(n) < db.Lists.size())
            db.list(n).clear();
    }
    db.Tree.remove(key);
    UpdateFreeListNumber(db);
    MaybeFailure failure = SaveTree(db);
    UpdateHighestListNumber(db);
    return failure;
}

Saved<bool> MoveListUpDown(Database& db, const QString& key, bool up) {
    const bool moved = db.Tree.moveUpDown(key, up);
    return {moved, SaveTree(db)};
}

Saved<bool> MoveListUnder(Database& db, const QString& key, const QString& target) {
    const bool moved = db.Tree.moveUnder(key, target);
    return {moved, SaveTree(db)};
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
