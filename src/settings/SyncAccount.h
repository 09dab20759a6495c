#pragma once
// [Sync] in settings.ini: the server account the lists sync with and how often. The password is never
// here: it lives in the desktop's secret store, or in memory for the run.
#include "base/Failure.h"
#include "settings/SettingsFile.h"
#include <QUrl>

struct SyncAccount {
    QString Server; // the address the user typed (https, or http to this machine)
    QString User;
    int EveryMinutes = 15; // a sync every so many minutes; 0: only at start, on changes and on demand

    bool configured() const { return !Server.trimmed().isEmpty() && !User.isEmpty(); }
    bool operator==(const SyncAccount&) const = default;
};

// The longest interval the window offers: a day.
constexpr int MaxSyncEveryMinutes = 1440;

SyncAccount LoadSyncAccount(const SettingsFile& settings);
MaybeFailure SaveSyncAccount(SettingsFile& settings, const SyncAccount& account);
// The server's address as typed, as a URL: https when no scheme was written.
QUrl SyncServerUrl(const QString& typed);
