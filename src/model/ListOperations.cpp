#include "model/ListOperations.h"
#include "base/TextFile.h"
#include "model/TaskIdentities.h"
#include "model/modFailSafe.h"
#include "model/modTaskLists.h"
#include "model/modTree.h"

Saved<QString> AddList(Database& db, const QString& name, qint16 icon, const QString& parentKey) {
    // A file left by a removal whose deletion failed would fill the new list at the next start.
    if (auto failure = DeleteListFile(db, db.FreeListNumber))
        return {QString(), failure};
    // Nor may the new list take the sync identities of a removed one.
    if (auto failure = ForgetTaskIdentities(db.paths, db.FreeListNumber))
        return {QString(), failure};
    db.HighestListNumber += 1;
    EnsureListSlots(db);
    const QString key = ListKey(db.FreeListNumber);
    db.Tree.append(key, OneLine(name), icon, parentKey);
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
    n->Name = OneLine(name);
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
    // tree.txt first, the files after it: until tree.txt is replaced nothing has changed on disk, and
    // once it is, files that no list names are strays, deleted here or at the next start. The last
    // lists leave an empty tree.txt until their files are gone, so that a stop in between never
    // brings the default list back with a removed list's tasks.
    const ListTree before = db.Tree;
    db.Tree.remove(key);
    const MaybeFailure saved =
        SaveDatabaseFile(db, QStringLiteral("tree.txt"), TextFileBytes(SerializeTree(db.Tree)));
    if (saved && saved->Step == SaveStep::Write) {
        db.Tree = before;
        return saved;
    }
    for (const QString& k : removed) {
        if (TaskList* tasks = db.findList(ListNumberFromKey(k)))
            tasks->clear();
    }
    UpdateFreeListNumber(db);
    UpdateHighestListNumber(db);
    // A tree.txt that may not last yet keeps the files until the next start.
    if (saved && saved->Step == SaveStep::FlushFolder)
        return saved;
    for (const QString& k : removed) {
        DeleteListFile(db, ListNumberFromKey(k)); // one that stays is a stray: gone at the next start
        ForgetTaskIdentities(db.paths, ListNumberFromKey(k)); // one that stays is forgotten by AddList
    }
    if (db.Tree.isEmpty())
        if (auto failure = SaveTree(db))
            return failure;
    return saved;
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
