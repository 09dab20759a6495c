/*
 * Keeps each list's sync state as a compact JSON file in the sync folder, with a process-wide
 * cache in front of it. ReadSyncState first compares the file's current stamp with the cached one
 * and copies the cached state on a match; otherwise it parses the file and caches the result under
 * a fresh stamp. WriteSyncState writes the file atomically, caches the new state under the new
 * file's stamp, then flushes the folder. One mutex guards the cache for every caller.
 */
#include "sync/SyncState.h"
#include "base/TextFile.h"
#include "model/Database.h"
#include "model/FolderFlush.h"
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <unordered_map>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {
const QString kCollection = QStringLiteral("collection");
const QString kToken = QStringLiteral("syncToken");
const QString kItems = QStringLiteral("items");
const QString kUid = QStringLiteral("uid");
const QString kHref = QStringLiteral("href");
const QString kETag = QStringLiteral("etag");
const QString kICal = QStringLiteral("ical");
const QString kFields = QStringLiteral("fields");

// The last state read or written of each file, for as long as the file stays as it was: reading the
// text of every object again is most of what a sync with nothing to do would cost. A file replaced
// or changed by anyone (another process syncing) is told apart by its inode, size and times.
struct FileStamp {
    quint64 Device = 0, Inode = 0;
    // Size starts at -1, so a default stamp never equals one taken from a real file. Modified and
    // Changed are nanoseconds since the epoch: 12 s and 5 ns give 12000000005.
    qint64 Size = -1, Modified = 0, Changed = 0;
    bool operator==(const FileStamp&) const = default;
};

// Returns nothing when stat fails, for example on a missing file, and always returns nothing off
// Unix. With no stamp, a cached state is neither trusted nor kept.
std::optional<FileStamp> stampOf(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return FileStamp{quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
                     qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                     qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
#else
    Q_UNUSED(path);
    return std::nullopt; // no stamp to trust: the file is read each time
#endif
}

struct CachedState {
    FileStamp Stamp;
    SyncState State;
};

QMutex cacheLock;
// Keyed by the path's exact UTF-16 text, so two spellings of one file are two entries.
std::unordered_map<std::u16string, CachedState> cache;

// The stamp is taken outside the lock. With no stamp, any older entry for the path is dropped, so
// a later read goes to the file.
void remember(const QString& path, const SyncState& state) {
    const std::optional<FileStamp> stamp = stampOf(path);
    QMutexLocker lock(&cacheLock);
    if (stamp)
        cache[path.toStdU16String()] = {*stamp, state};
    else
        cache.erase(path.toStdU16String());
}
} // namespace

QString SyncStatePath(const Paths& paths, int list) {
    return paths.SyncDir + ListKey(list) + QStringLiteral(".state");
}

MaybeFailure ReadSyncState(const Paths& paths, int list, SyncState& state) {
    // Cleared first, so a missing file gives an empty state and a failure below leaves the state
    // empty.
    state = {};
    const QString path = SyncStatePath(paths, list);
    // A missing file is no failure: the list has never synced.
    if (!QFileInfo::exists(path))
        return std::nullopt;
    if (const std::optional<FileStamp> stamp = stampOf(path)) {
        QMutexLocker lock(&cacheLock);
        const auto it = cache.find(path.toStdU16String());
        // Only an exact match of device, inode, size and both times counts; any difference reads
        // the file again.
        if (it != cache.end() && it->second.Stamp == *stamp) {
            state = it->second.State;
            return std::nullopt;
        }
    }
    QByteArray bytes;
    if (auto failure = ReadBytes(path, bytes))
        return failure;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    // Anything but a JSON object, including an empty or cut-off file, is reported as damaged data
    // with the parser's message.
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
        // Entries without a uid are dropped. Missing keys read as empty strings, so an item
        // without fields keeps Fields empty and the engine reads its text.
        if (!item.Uid.isEmpty())
            state.Items.push_back(std::move(item));
    }
    // Cached, so the next read of an unchanged file skips parsing.
    remember(path, state);
    return std::nullopt;
}

MaybeFailure WriteSyncState(const Paths& paths, int list, const SyncState& state) {
    // The object text is bytes in memory but a JSON string on disk, converted through UTF-8 in
    // both directions.
    QJsonArray items;
    for (const SyncedItem& i : state.Items)
        items.append(QJsonObject{{kUid, i.Uid},
                                 {kHref, i.Href},
                                 {kETag, i.ETag},
                                 {kICal, QString::fromUtf8(i.ICal)},
                                 {kFields, i.Fields}});
    const QJsonObject root{{kCollection, state.Collection}, {kToken, state.SyncToken}, {kItems, items}};
    // The folder is made here when it is missing.
    if (auto failure = CreateFolder(paths.SyncDir))
        return failure;
    if (auto failure = WriteFileAtomically(SyncStatePath(paths, list),
                                           QJsonDocument(root).toJson(QJsonDocument::Compact)))
        return failure;
    // Cached after the atomic replace, so the cache describes the new file. The result of the
    // folder flush is this call's result.
    remember(SyncStatePath(paths, list), state);
    return FlushFolder(paths.SyncDir);
}
