#include "model/modFailSafe.h"
#include "base/FileChecks.h"
#include "base/Numbers.h"
#include "base/TextFile.h"
#include "model/Database.h"
#include "model/FolderFlush.h"
#include <QFileInfo>

namespace {
const QString kSection = QStringLiteral("FailSafe");
const QString kFailed = QStringLiteral("Failed");
const QString kFailedFile = QStringLiteral("FailedFile");
// Set only while tasks move between two lists: the source list's file, rewritten after FailedFile.
const QString kMovedFrom = QStringLiteral("MovedFrom");

// A name from a hand-edited mark may not lead out of the data folders.
bool isPlainName(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QLatin1String("..") && name != QLatin1String(".");
}

Failure concerning(Failure failure, const QString& name, SaveStep step = SaveStep::Write) {
    failure.File = name;
    failure.Step = step;
    return failure;
}
} // namespace

MaybeFailure FailSafeBegin(const Paths& paths, SettingsFile& settings, const QString& name) {
    const QString file = paths.DatabaseDir + name;
    if (!FileExists(file))
        return std::nullopt;
    if (auto failure = CopyFileDurably(file, paths.FailSafeDir + name))
        return failure;
    if (auto failure = FlushFolder(paths.FailSafeDir))
        return failure;
    // The name and the flag in one replacement of settings.ini: a set flag always names a copy that
    // exists, whenever the process dies.
    return settings.WriteKeys(
        kSection, {{kFailed, QStringLiteral("1")}, {kFailedFile, name}, {kMovedFrom, std::nullopt}});
}

MaybeFailure FailSafeEnd(const Paths& paths, SettingsFile& settings, const QString& name) {
    // The mark before the copy: a set flag never names a copy that is gone.
    if (auto failure = settings.WriteKeys(
            kSection,
            {{kFailed, QStringLiteral("0")}, {kFailedFile, std::nullopt}, {kMovedFrom, std::nullopt}}))
        return failure;
    // With the mark cleared, a copy left behind means nothing and is replaced by the next save that
    // needs one, so failing to drop it is not worth a message.
    if (isPlainName(name) && !RemoveFile(paths.FailSafeDir + name))
        FlushFolder(paths.FailSafeDir);
    return std::nullopt;
}

std::optional<QString> InterruptedSave(const SettingsFile& settings) {
    if (NumericValue(settings.ReadSetting(kSection, kFailed)) != 1.0)
        return std::nullopt;
    return settings.ReadSetting(kSection, kFailedFile);
}

RestoreOutcome FinishInterruptedSave(const Paths& paths, SettingsFile& settings, const QString& name,
                                     bool restore) {
    RestoreOutcome out;
    if (restore) {
        const QString copy = paths.FailSafeDir + name;
        if (isPlainName(name) && FileExists(copy)) {
            out.Failure = CopyFileDurably(copy, paths.DatabaseDir + name);
            if (!out.Failure)
                out.Failure = FlushFolder(paths.DatabaseDir);
            // The copy and the mark stay, so that the question comes again at the next start.
            if (out.Failure)
                return out;
        } else {
            out.NoCopy = true;
        }
    }
    out.MarkFailure = FailSafeEnd(paths, settings, name);
    return out;
}

MaybeFailure DeleteDatabaseFile(Database& db, const QString& name) {
    const QString file = db.paths.DatabaseDir + name;
    if (!QFileInfo::exists(file))
        return std::nullopt;
    if (auto failure = RemoveFile(file))
        return concerning(*failure, name);
    if (auto failure = FlushFolder(db.paths.DatabaseDir))
        return concerning(*failure, name);
    return std::nullopt;
}

MaybeFailure SaveDatabaseFile(Database& db, const QString& name, const QByteArray& bytes) {
    if (auto failure = FailSafeBegin(db.paths, db.settings, name))
        return concerning(*failure, name);
    // On failure the copy and the mark stay: the next start offers the copy.
    if (auto failure = db.WriteFile(db.paths.DatabaseDir + name, bytes))
        return concerning(*failure, name);
    // The new file is in place but may not survive a power cut: the copy and the mark stay.
    if (auto failure = FlushFolder(db.paths.DatabaseDir))
        return concerning(*failure, name, SaveStep::FlushFolder);
    if (auto failure = FailSafeEnd(db.paths, db.settings, name))
        return concerning(*failure, name, SaveStep::ClearMark);
    return std::nullopt;
}

namespace {
// The safety copy of a file that a move rewrites; an empty copy stands for a file that did not exist.
MaybeFailure takeMoveCopy(const Paths& paths, const QString& name) {
    const QString file = paths.DatabaseDir + name;
    if (FileExists(file))
        return CopyFileDurably(file, paths.FailSafeDir + name);
    return WriteFileAtomically(paths.FailSafeDir + name, QByteArray());
}

// Puts a file back as its move copy has it: an empty copy removes the file. Without a copy the file
// stays as it is.
MaybeFailure putBack(const Paths& paths, const QString& name) {
    const QString copy = paths.FailSafeDir + name;
    if (!isPlainName(name) || !FileExists(copy))
        return std::nullopt;
    if (QFileInfo(copy).size() == 0)
        return RemoveFile(paths.DatabaseDir + name);
    return CopyFileDurably(copy, paths.DatabaseDir + name);
}

MaybeFailure endMove(const Paths& paths, SettingsFile& settings, const QString& target,
                     const QString& source) {
    if (auto failure = FailSafeEnd(paths, settings, target))
        return failure;
    if (isPlainName(source) && !RemoveFile(paths.FailSafeDir + source))
        FlushFolder(paths.FailSafeDir);
    return std::nullopt;
}
} // namespace

std::optional<QString> InterruptedMoveSource(const SettingsFile& settings) {
    if (!InterruptedSave(settings))
        return std::nullopt;
    const QString source = settings.ReadSetting(kSection, kMovedFrom);
    if (source.isEmpty())
        return std::nullopt;
    return source;
}

RestoreOutcome FinishInterruptedMove(const Paths& paths, SettingsFile& settings, const QString& target,
                                     const QString& source) {
    RestoreOutcome out;
    for (const QString& name : {target, source}) {
        out.Failure = putBack(paths, name);
        if (!out.Failure)
            out.Failure = FlushFolder(paths.DatabaseDir);
        // The copies and the mark stay: the next start tries again.
        if (out.Failure)
            return out;
    }
    out.MarkFailure = endMove(paths, settings, target, source);
    return out;
}

MaybeFailure SaveMove(Database& db, const QString& target, const QByteArray& targetBytes,
                      const QString& source, const std::optional<QByteArray>& sourceBytes) {
    const Paths& paths = db.paths;
    MaybeFailure copied = takeMoveCopy(paths, target);
    if (!copied)
        copied = takeMoveCopy(paths, source);
    if (!copied)
        copied = FlushFolder(paths.FailSafeDir);
    // Both names and the flag in one replacement of settings.ini.
    if (!copied)
        copied = db.settings.WriteKeys(
            kSection, {{kFailed, QStringLiteral("1")}, {kFailedFile, target}, {kMovedFrom, source}});
    if (copied)
        return concerning(*copied, target);

    if (auto failure = db.WriteFile(paths.DatabaseDir + target, targetBytes)) {
        endMove(paths, db.settings, target, source);
        return concerning(*failure, target);
    }
    // From here on a stop leaves the mark, and the next start puts both files back.
    if (auto failure = FlushFolder(paths.DatabaseDir))
        return concerning(*failure, target, SaveStep::FlushFolder);
    MaybeFailure sourceFailure = sourceBytes ? db.WriteFile(paths.DatabaseDir + source, *sourceBytes)
                                             : RemoveFile(paths.DatabaseDir + source);
    if (sourceFailure) {
        // The target goes back at once, so that the tasks stand in their old list only; when even that
        // fails the mark stays and the next start does it.
        if (!putBack(paths, target) && !FlushFolder(paths.DatabaseDir))
            endMove(paths, db.settings, target, source);
        return concerning(*sourceFailure, source);
    }
    if (auto failure = FlushFolder(paths.DatabaseDir))
        return concerning(*failure, source, SaveStep::FlushFolder);
    if (auto failure = endMove(paths, db.settings, target, source))
        return concerning(*failure, source, SaveStep::ClearMark);
    return std::nullopt;
}
