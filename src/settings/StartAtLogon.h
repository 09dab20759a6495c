#pragma once
// Start at log-on as [General] RunOnStartup records it: 0 none, 1 the current user, 2 every user. At
// most one scope ever holds the entry. Failures are ignored: the setting says what was asked for.
#include "settings/SettingsFile.h"

// Removes the entry from both scopes and records 0.
void DisableAutostart(SettingsFile& settings);
// Removes both entries, records 1 or 2 and installs the entry of the chosen scope for `executable`.
void EnableAutostart(SettingsFile& settings, bool allUsers, const QString& executable);
// The entry for a choice (0 none, 1 the current user, 2 every user; anything else none), leaving the
// settings file alone: the settings window acts on the option the user chose even when the file
// cannot take it.
void PlaceAutostartEntry(int choice, const QString& executable);
// At every start: rewrites the entry that [General] RunOnStartup asks for, so that it follows the
// executable when it moves; any other value than 1 or 2 removes both.
void ApplyRunOnStartup(SettingsFile& settings, const QString& executable);
