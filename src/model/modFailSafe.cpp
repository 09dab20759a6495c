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

void AskRestoreInterruptedSave(const Paths& paths, SettingsFile& settings, MessageSeam& messages,
                               const LangStrings& lang) {
    if (NumericValue(settings.ReadSetting(QStringLiteral("FailSafe"), QStringLiteral("Failed"))) != 1.0)
        return;
    const QString name = settings.ReadSetting(QStringLiteral("FailSafe"), QStringLiteral("FailedFile"));
    const QString text = lang(158) + QStringLiteral(" (") + name + QStringLiteral(")");
    if (messages.ask(MsgIcon::Warning, MsgButtons::YesNo, AppTitle, text) == MsgAnswer::Yes) {
        const QString copy = paths.FailSafeDir + name;
        if (isPlainName(name) && FileExists(copy)) {
            const QString file = paths.DatabaseDir + name;
            if (auto failure = CopyFileDurably(copy, file))
                ShowError(messages, QStringLiteral("The safety copy could not be restored."), *failure);
        } else {
            messages.inform(MsgIcon::Error, AppTitle, lang(159));
        }
    }
    FailSafeEnd(paths, settings, name);
}

bool SaveDatabaseFile(Database& db, const QString& name, const QStringList& lines) {
    const auto report = [&](const Failure& failure) {
        ShowError(db.messages,
                  QStringLiteral("Your change could not be saved to the file ") + name +
                      QStringLiteral(". It stays in memory while the program runs; the file on disk is "
                                     "unchanged."),
                  failure);
        return false;
    };
    if (auto failure = FailSafeBegin(db.paths, db.settings, name))
        return report(*failure);
    if (auto failure = db.WriteLines(db.paths.DatabaseDir + name, lines))
        return report(*failure); // the copy and the mark stay: the next start offers the copy
    FailSafeEnd(db.paths, db.settings, name);
    return true;
}
