#include "model/modTree.h"
#include "base/FileChecks.h"
#include "base/Numbers.h"
#include "model/modFailSafe.h"

namespace {
Failure damaged(qsizetype line, const QString& what) {
    return {ErrorCode::BadData, QStringLiteral("tree.txt, line %1: %2").arg(line).arg(what)};
}
} // namespace

MaybeFailure ParseTree(const QStringList& lines, ListTree& tree, int& highestListNumber) {
    tree.clear();
    highestListNumber = 0;
    if (lines.size() % 4 != 0)
        return Failure{ErrorCode::InputPastEnd,
                       QStringLiteral("Input past end of file: tree.txt ends inside a list (%1 lines)")
                           .arg(lines.size())};
    for (qsizetype i = 0; i < lines.size(); i += 4) {
        const QString& name = lines[i];
        const QString& iconLine = lines[i + 1];
        const QString& key = lines[i + 2];
        const QString& parent = lines[i + 3];
        const auto iconValue = StrictNumber(iconLine);
        if (!iconValue)
            return Failure{
                ErrorCode::TypeMismatch,
                QStringLiteral("Type mismatch: tree.txt, line %1: the icon is not a number").arg(i + 2)};
        const auto icon = ToInt16(*iconValue);
        if (!icon)
            return Failure{ErrorCode::Overflow, QStringLiteral("Overflow: tree.txt, line %1").arg(i + 2)};
        if (key.size() < 4)
            return damaged(i + 3, QStringLiteral("the key is shorter than four characters"));
        // Every slot of the task table and every file name comes from the number, so a key must be
        // exactly "list" and a number that fits; anything else would share or lose a list's tasks.
        const int number = ListNumberFromKey(key);
        if (number < 1 || key != ListKey(number))
            return damaged(i + 3, QStringLiteral("the key is not a list key"));
        if (tree.contains(key))
            return damaged(i + 3, QStringLiteral("the key is used twice"));
        const bool root = parent == QLatin1String("none");
        if (!root && !tree.contains(parent))
            return damaged(i + 4, QStringLiteral("the parent list comes later or does not exist"));
        tree.append(key, name, *icon, root ? QString() : parent);
        highestListNumber = std::max(highestListNumber, number);
    }
    return std::nullopt;
}

QStringList SerializeTree(const ListTree& tree) {
    QStringList out;
    for (const QString& key : tree.preorder()) {
        const ListNode* n = tree.find(key);
        out << OneLine(n->Name) << QString::number(n->Icon) << n->Key
            << (n->Parent.isEmpty() ? QStringLiteral("none") : n->Parent);
    }
    return out;
}

MaybeFailure LoadTree(Database& db, const QString& defaultListName, MaybeFailure* saveFailure) {
    db.Tree.clear();
    const QString file = db.paths.DatabaseDir + QStringLiteral("tree.txt");
    // Anything at the name that is not a readable regular file (a FIFO, a folder) is a damaged database.
    if (EntryExists(file)) {
        QStringList lines;
        if (auto f = ReadTextLines(file, lines))
            return f;
        if (auto f = ParseTree(lines, db.Tree, db.HighestListNumber))
            return f;
        db.Lists.assign(static_cast<size_t>(db.HighestListNumber) + 1, TaskList());
    } else {
        db.HighestListNumber = 1;
        db.FreeListNumber = 1;
        db.Lists.assign(2, TaskList());
        db.Tree.append(ListKey(1), defaultListName, 3);
        MaybeFailure saved = SaveTree(db);
        if (saveFailure)
            *saveFailure = std::move(saved);
    }
    UpdateFreeListNumber(db);
    return std::nullopt;
}

MaybeFailure SaveTree(Database& db) {
    if (db.Tree.isEmpty()) {
        // A tree.txt that stays would bring the removed lists back at the next start.
        return DeleteDatabaseFile(db, QStringLiteral("tree.txt"));
    }
    return SaveDatabaseFile(db, QStringLiteral("tree.txt"), TextFileBytes(SerializeTree(db.Tree)));
}
