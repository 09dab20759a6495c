#include "model/modFailSafe.h"
#include "base/TextFile.h"
#include "model/Database.h"
#include "platform/FolderSync.h"
#include <QFileInfo>

namespace {
const QString kSection = QStringLiteral("FailSafe");
const QString kFailed = QStringLiteral("Failed");
const QString kFailedFile = QStringLiteral("FailedFile");

// A name from a hand-edited mark may not lead out of the data folders.
bool isPlainName(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QLatin1String("..") && name != QLatin1String(".");
}

MaybeFailure syncFolder(const QString& folder) {
    QString reason;
    if (SyncFolder(folder, &reason))
        return std::nullopt;
    return Failure{ErrorCode::DeviceIO, QStringLiteral("Device I/O error while flushing the folder ") +
                                            folder + QStringLiteral(" (") + reason + QLatin1Char(')')};
}
} // namespace

MaybeFailure FailSafeBegin(const Paths& paths, SettingsFile& settings, const QString& name) {
    const QString file = paths.DatabaseDir + name;
    if (!FileExists(file))
        return std::nullopt;
    if (auto failure = CopyFileDurably(file, paths.FailSafeDir + name))
        return failure;
    if (auto failure = syncFolder(paths.FailSafeDir))
        return failure;
    // The name and the flag in one replacement of settings.ini: a set flag always names a copy that
    // exists, whenever the process dies.
    return settings.WriteKeys(kSection, {{kFailed, QStringLiteral("1")}, {kFailedFile, name}});
}

MaybeFailure FailSafeEnd(const Paths& paths, SettingsFile& settings, const QString& name) {
    // The mark before the copy: a set flag never names a copy that is gone.
    if (auto failure =
            settings.WriteKeys(kSection, {{kFailed, QStringLiteral("0")}, {kFailedFile, std::nullopt}}))
        return failure;
    // With the mark cleared, a copy left behind means nothing and is replaced by the next save that
    // needs one, so failing to drop it is not worth a message.
    if (isPlainName(name) && !RemoveFile(paths.FailSafeDir + name))
        syncFolder(paths.FailSafeDir);
    return std::nullopt;
}

void AskRestoreInterruptedSave(const Paths& paths, SettingsFile& settings, MessageSeam& messages,
                               const LangStrings& lang) {
    if (NumericValue(settings.ReadSetting(kSection, kFailed)) != 1.0)
        return;
    const QString name = settings.ReadSetting(kSection, kFailedFile);
    // A flag without a name (left by an older version that wrote the flag first) has nothing to offer.
    if (!name.isEmpty()) {
        const QString text = lang(158) + QStringLiteral(" (") + name + QStringLiteral(")");
        if (messages.ask(MsgIcon::Warning, MsgButtons::YesNo, AppTitle, text) == MsgAnswer::Yes) {
            const QString copy = paths.FailSafeDir + name;
            if (isPlainName(name) && FileExists(copy)) {
                MaybeFailure failure = CopyFileDurably(copy, paths.DatabaseDir + name);
                if (!failure)
                    failure = syncFolder(paths.DatabaseDir);
                if (failure) {
                    // The copy and the mark stay, so that the question comes again at the next start.
                    ShowError(messages,
                              QStringLiteral("The safety copy of ") + name +
                                  QStringLiteral(" could not be put back. It is kept, and the question comes "
                                                 "again at the next start."),
                              *failure);
                    return;
                }
            } else {
                messages.inform(MsgIcon::Error, AppTitle, lang(159));
            }
        }
    }
    if (auto failure = FailSafeEnd(paths, settings, name))
        ShowError(messages, QStringLiteral("Unable to write settings."), *failure);
}

bool ReportSaveFailure(Database& db, const QString& name, const Failure& failure) {
    ShowError(
        db.messages,
        QStringLiteral("Your change could not be saved to the file ") + name +
            QStringLiteral(". It stays in memory while the program runs; the file on disk is unchanged."),
        failure);
    return false;
}

MaybeFailure DeleteDatabaseFile(Database& db, const QString& name) {
    const QString file = db.paths.DatabaseDir + name;
    if (!QFileInfo::exists(file))
        return std::nullopt;
    if (auto failure = RemoveFile(file))
        return failure;
    return syncFolder(db.paths.DatabaseDir);
}

bool SaveDatabaseFile(Database& db, const QString& name, const QStringList& lines) {
    const auto report = [&](const Failure& failure) { return ReportSaveFailure(db, name, failure); };
    if (auto failure = FailSafeBegin(db.paths, db.settings, name))
        return report(*failure);
    // On failure the copy and the mark stay: the next start offers the copy.
    if (auto failure = db.WriteLines(db.paths.DatabaseDir + name, lines))
        return report(*failure);
    if (auto failure = syncFolder(db.paths.DatabaseDir)) {
        // The new file is in place but may not survive a power cut: the copy and the mark stay.
        ShowError(
            db.messages,
            QStringLiteral("Your change was written to the file ") + name +
                QStringLiteral(", but the folder could not be flushed to disk. The safety copy is kept."),
            *failure);
        return false;
    }
    if (auto failure = FailSafeEnd(db.paths, db.settings, name))
        ShowError(db.messages,
                  QStringLiteral("Your change was saved to the file ") + name +
                      QStringLiteral(", but settings.ini could not be updated: the next start offers the "
                                     "older safety copy. Answer No there to keep this change."),
                  *failure);
    return true;
}
