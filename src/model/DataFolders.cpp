/*
 * Prepares the database and fail-safe folders at start-up and measures the database on disk.
 * PrepareDataFolders creates each missing folder or reports a file standing in its place,
 * collecting a message and a Failure for each problem. It then deletes leftover temporary files
 * whose target is one of the program's own files in the app, database and fail-safe folders. The
 * same database-file test serves the cleanup and DatabaseBytes.
 */
#include "model/DataFolders.h"
#include "base/TextFile.h"
#include <QDir>
#include <QFileInfo>
#include <functional>

namespace {
QString withoutSlash(const QString& dir) {
    return dir.endsWith(QLatin1Char('/')) ? dir.chopped(1) : dir;
}

bool isDatabaseFile(const QString& name) {
    if (name == QLatin1String("tree.txt") || name == QLatin1String("tasktypes.txt"))
        return true;
    // "list" alone is rejected; "list12" passes, while "list1a" fails in the loop below.
    if (!name.startsWith(QLatin1String("list")) || name.size() == 4)
        return false;
    for (qsizetype i = 4; i < name.size(); ++i)
        if (name[i] < QLatin1Char('0') || name[i] > QLatin1Char('9'))
            return false;
    return true;
}

bool isAppDirFile(const QString& name) {
    return name == QLatin1String("settings.ini") || name == QLatin1String("LACrestoreAR$") ||
           name == QLatin1String("_$printexport.html");
}

void removeTemporaryFiles(const QString& dir, const std::function<bool(const QString&)>& ours) {
    const QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        // A name for which TargetOfTemporaryFile gives nothing is left alone, and so is one whose
        // target is not a file of that folder's kind.
        const QString target = TargetOfTemporaryFile(name);
        // Nothing to report when one stays: it only takes room, and the next start tries again.
        if (!target.isEmpty() && ours(target))
            RemoveFile(QDir(dir).filePath(name));
    }
}
} // namespace

std::vector<FolderFailure> PrepareDataFolders(const Paths& paths) {
    std::vector<FolderFailure> failures;
    // The cleanup below runs even when a folder could not be created or is a file.
    for (const QString& dir : {withoutSlash(paths.DatabaseDir), withoutSlash(paths.FailSafeDir)}) {
        const QFileInfo info(dir);
        if (!info.exists()) {
            if (auto failure = CreateFolder(dir))
                failures.push_back(
                    {QStringLiteral("The folder ") + QDir::toNativeSeparators(dir) +
                         QStringLiteral(" could not be created. No change can be saved until it exists."),
                     *failure});
        } else if (!info.isDir()) {
            failures.push_back(
                {QStringLiteral("The folder ") + QDir::toNativeSeparators(dir) +
                     QStringLiteral(" cannot be used: a file of that name stands in its place. No change can "
                                    "be saved until that file is moved away."),
                 Failure{ErrorCode::PathNotFound, QStringLiteral("Path not found: ") +
                                                      QDir::toNativeSeparators(dir) +
                                                      QStringLiteral(" is a file, not a folder")}});
        }
    }
    removeTemporaryFiles(paths.AppDir, isAppDirFile);
    removeTemporaryFiles(paths.DatabaseDir, isDatabaseFile);
    removeTemporaryFiles(paths.FailSafeDir, isDatabaseFile);
    return failures;
}

qint64 DatabaseBytes(const Paths& paths) {
    qint64 bytes = 0;
    // Only plain files directly in the folder are summed, and of these only database files;
    // temporary files and other files are left out.
    for (const QFileInfo& file : QDir(paths.DatabaseDir).entryInfoList(QDir::Files, QDir::NoSort))
        if (isDatabaseFile(file.fileName()))
            bytes += file.size();
    return bytes;
}
