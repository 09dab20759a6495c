#include "sync/SyncState.h"
#include "base/TextFile.h"
#include "model/Database.h"
#include "model/FolderFlush.h"
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString kCollection = QStringLiteral("collection");
const QString kToken = QStringLiteral("syncToken");
const QString kItems = QStringLiteral("items");
const QString kUid = QStringLiteral("uid");
const QString kHref = QStringLiteral("href");
const QString kETag = QStringLiteral("etag");
const QString kICal = QStringLiteral("ical");
const QString kFields = QStringLiteral("fields");
} // namespace

QString SyncStatePath(const Paths& paths, int list) {
    return paths.SyncDir + ListKey(list) + QStringLiteral(".state");
}

MaybeFailure ReadSyncState(const Paths& paths, int list, SyncState& state) {
    state = {};
    const QString path = SyncStatePath(paths, list);
    if (!QFileInfo::exists(path))
        return std::nullopt;
    QByteArray bytes;
    if (auto failure = ReadBytes(path, bytes))
        return failure;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (!doc.isObject())
        return Failure{ErrorCode::BadData, QStringLiteral("Damaged sync state ") + path +
                                               QStringLiteral(": ") + error.errorString()};
    const QJsonObject root = doc.object();
    state.Collection = root.value(kCollection).toString();
    state.SyncToken = root.value(kToken).toString();
    for (const QJsonValue& v : root.value(kItems).toArray()) {
        const QJsonObject o = v.toObject();
        SyncedItem item{o.value(kUid).toString(), o.value(kHref).toString(), o.value(kETag).toString(),
                        o.value(kICal).toString().toUtf8(), o.value(kFields).toString()};
        if (!item.Uid.isEmpty())
            state.Items.push_back(std::move(item));
    }
    return std::nullopt;
}

MaybeFailure WriteSyncState(const Paths& paths, int list, const SyncState& state) {
    QJsonArray items;
    for (const SyncedItem& i : state.Items)
        items.append(QJsonObject{{kUid, i.Uid},
                                 {kHref, i.Href},
                                 {kETag, i.ETag},
                                 {kICal, QString::fromUtf8(i.ICal)},
                                 {kFields, i.Fields}});
    const QJsonObject root{{kCollection, state.Collection}, {kToken, state.SyncToken}, {kItems, items}};
    if (auto failure = CreateFolder(paths.SyncDir))
        return failure;
    if (auto failure = WriteFileAtomically(SyncStatePath(paths, list),
                                           QJsonDocument(root).toJson(QJsonDocument::Compact)))
        return failure;
    return FlushFolder(paths.SyncDir);
}
