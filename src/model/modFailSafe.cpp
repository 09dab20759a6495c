#include "model/modFailSafe.h"
#include "base/TextFile.h"
#include "model/Database.h"
#include <QFile>

namespace {
// A name from a hand-edited mark may not lead out of the data folders.
bool isPlainName(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QLatin1String("..") && name != QLatin1String(".");
}
} // namespace

MaybeFailure FailSafeBegin(const Paths& paths, SettingsFile& settings, const QString& name) {
    const QString file = paths.DatabaseDir + name;
    if (!FileExists(file))
        return std::nullopt;
    if (auto failure = CopyFileDurably(file, paths.FailSafeDir + name))
        return failure;
    if (!settings.WriteSetting(QStringLiteral("FailSafe"), QStringLiteral("Failed"), QStringLiteral("1")) ||
        !settings.WriteSetting(QStringLiteral("FailSafe"), QStringLiteral("FailedFile"), name))
        return Failure{ErrorCode::PathAccess, QStringLiteral("Unable to write settings: ") + settings.path()};
    return std::nullopt;
}

void FailSafeEnd(const Paths& paths, SettingsFile& settings, const QString& name) {
    const QString copy = paths.FailSafeDir + name;
    if (isPlainName(name) && QFile::exists(copy))
        QFile::remove(copy);
    settings.WriteSetting(QStringLiteral("FailSafe"), QStringLiteral("Failed"), QStringLiteral("0"));
    settings.WriteSetting(QStringLiteral("FailSafe"), QStringLiteral("FailedFile"), std::nullopt);
}

std::optional<QString> InterruptedSave(const SettingsFile& settings) {
    if (NumericValue(settings.ReadSetting(QStringLiteral("FailSafe"), QStringLiteral("Failed"))) != 1.0)
        return std::nullopt;
    return settings.ReadSetting(QStringLiteral("FailSafe"), QStringLiteral("FailedFile"));
}

RestoreOutcome FinishInterruptedSave(const Paths& paths, SettingsFile& settings, const QString& name,
                                     bool restore) {
    RestoreOutcome out;
    if (restore) {
        const QString copy = paths.FailSafeDir + name;
        if (isPlainName(name) && FileExists(copy))
            out.Failure = CopyFileDurably(copy, paths.DatabaseDir + name);
        else
            out.NoCopy = true;
    }
    FailSafeEnd(paths, settings, name);
    return out;
}

MaybeFailure SaveDatabaseFile(Database& db, const QString& name, const QStringList& lines) {
    MaybeFailure failure = FailSafeBegin(db.paths, db.settings, name);
    if (!failure) {
        failure = db.WriteLines(db.paths.DatabaseDir + name, lines);
        if (!failure)
            FailSafeEnd(db.paths, db.settings, name);
        // else the copy and the mark stay: the next start offers the copy
    }
    if (failure)
        failure->File = name;
    return failure;
}
