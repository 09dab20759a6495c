/*
 * Keeps each list's sync UIDs in a side file under SyncDir, with one "UID, tab, fingerprint" line
 * per task in list order. The fingerprint is the first 16 hex digits of the SHA-1 of the task's
 * UTF-8 text. Writing replaces the file atomically and then flushes the folder. Keeping and
 * forgetting act only while the file exists, since its presence marks the list as syncing.
 * Attaching reads the file back and hands out UIDs by fingerprint, in file order.
 */
#include "model/TaskIdentities.h"
#include "base/TextFile.h"
#include "model/Database.h"
#include "model/FolderFlush.h"
#include <QCryptographicHash>
#include <QFileInfo>
#include <QHash>
#include <deque>

namespace {
// Equal texts give equal fingerprints, so duplicate tasks are told apart only by their order.
QString fingerprint(const Task& t) {
    return QString::fromLatin1(
        QCryptographicHash::hash(t.Text.utf8(), QCryptographicHash::Sha1).toHex().left(16));
}
} // namespace

QString TaskIdentitiesPath(const Paths& paths, int list) {
    return paths.SyncDir + ListKey(list) + QStringLiteral(".uids");
}

bool ListSyncs(const Paths& paths, int list) {
    return QFileInfo::exists(TaskIdentitiesPath(paths, list));
}

MaybeFailure WriteTaskIdentities(const Paths& paths, int list, const TaskList& tasks) {
    if (auto failure = CreateFolder(paths.SyncDir))
        return failure;
    TextFileWriter out;
    for (const Task& t : tasks)
        out.line(t.SyncUid + QLatin1Char('\t') + fingerprint(t));
    if (auto failure = WriteFileAtomically(TaskIdentitiesPath(paths, list), out.take()))
        return failure;
    return FlushFolder(paths.SyncDir);
}

MaybeFailure KeepTaskIdentities(const Paths& paths, int list, const TaskList& tasks) {
    if (!ListSyncs(paths, list))
        return std::nullopt;
    return WriteTaskIdentities(paths, list, tasks);
}

void AttachTaskIdentities(const Paths& paths, int list, TaskList& tasks) {
    QStringList lines;
    if (!ListSyncs(paths, list) || ReadTextLines(TaskIdentitiesPath(paths, list), lines))
        return;
    // The lines of each fingerprint in file order; each line gives its UID to one task at most, and
    // never to a task before a line already used.
    QHash<QString, std::deque<int>> byPrint;
    QStringList uids;
    for (const QString& line : lines) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // A line with no tab, or starting with one, still takes an index (empty UID) so indexes
        // stay line positions.
        uids.append(tab > 0 ? line.left(tab) : QString());
        if (tab > 0)
            byPrint[line.mid(tab + 1)].push_back(int(uids.size()) - 1);
    }
    int used = -1;
    for (Task& t : tasks) {
        auto it = byPrint.find(fingerprint(t));
        // A task with no matching line keeps whatever SyncUid it already had.
        if (it == byPrint.end())
            continue;
        std::deque<int>& at = it.value();
        while (!at.empty() && at.front() <= used)
            at.pop_front();
        if (at.empty())
            continue;
        used = at.front();
        at.pop_front();
        t.SyncUid = uids[used];
    }
}

MaybeFailure ForgetTaskIdentities(const Paths& paths, int list) {
    if (!ListSyncs(paths, list))
        return std::nullopt;
    if (auto failure = RemoveFile(TaskIdentitiesPath(paths, list)))
        return failure;
    return FlushFolder(paths.SyncDir);
}
