/*
 * Reads and writes the [Sync] keys of the settings file, and turns a typed server address into a
 * URL. Loading keeps the default interval of 15 for a blank EveryMinutes and clamps any other
 * value into the range the window offers. Saving writes all three keys in one WriteKeys call, so
 * the file gets either all of them or none.
 */
#include "settings/SyncAccount.h"
#include "base/Numbers.h"
#include <algorithm>

namespace {
const QString Section = QStringLiteral("Sync");
const QString Server = QStringLiteral("Server");
const QString User = QStringLiteral("User");
const QString Every = QStringLiteral("EveryMinutes");
} // namespace

SyncAccount LoadSyncAccount(const SettingsFile& settings) {
    SyncAccount account;
    account.Server = settings.ReadSetting(Section, Server);
    account.User = settings.ReadSetting(Section, User);
    const QString every = settings.ReadSetting(Section, Every);
    // Only non-blank text replaces the default. For example, "2000" becomes 1440, and "-5" becomes
    // 0.
    if (!every.trimmed().isEmpty())
        account.EveryMinutes =
            int(std::clamp(RoundHalfEven(NumericValue(every)), 0.0, double(MaxSyncEveryMinutes)));
    return account;
}

MaybeFailure SaveSyncAccount(SettingsFile& settings, const SyncAccount& account) {
    // Server is stored trimmed, as configured() tests it, while User is stored exactly as typed.
    return settings.WriteKeys(Section, {{Server, account.Server.trimmed()},
                                        {User, account.User},
                                        {Every, QString::number(account.EveryMinutes)}});
}

QUrl SyncServerUrl(const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    return QUrl(text.contains(QLatin1String("://")) ? text : QStringLiteral("https://") + text);
}
