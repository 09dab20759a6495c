/*
 * Keeps the start-at-log-on entry and [General] RunOnStartup in step through the platform's
 * Autostart calls. Every path first removes the entry from both scopes, so at most one scope holds
 * it afterwards. ApplyRunOnStartup reads the stored choice and hands it to EnableAutostart or
 * DisableAutostart, which also write it back. PlaceAutostartEntry only places the entry and leaves
 * the file alone.
 */
#include "settings/StartAtLogon.h"
#include "platform/Autostart.h"
#include "settings/modSettings.h"

namespace {
void removeBoth() {
    RemoveAutostart(AutostartScope::CurrentUser);
    RemoveAutostart(AutostartScope::AllUsers);
}
} // namespace

void DisableAutostart(SettingsFile& settings) {
    settings.WriteSetting("General", "RunOnStartup", QStringLiteral("0"));
    removeBoth();
}

void EnableAutostart(SettingsFile& settings, bool allUsers, const QString& executable) {
    // Removing both scopes first means switching from 1 to 2 leaves no current-user entry behind.
    removeBoth();
    settings.WriteSetting("General", "RunOnStartup", QString(allUsers ? "2" : "1"));
    InstallAutostart(allUsers ? AutostartScope::AllUsers : AutostartScope::CurrentUser, executable);
}

void PlaceAutostartEntry(int choice, const QString& executable) {
    removeBoth();
    if (choice == 1 || choice == 2)
        InstallAutostart(choice == 2 ? AutostartScope::AllUsers : AutostartScope::CurrentUser, executable);
}

void ApplyRunOnStartup(SettingsFile& settings, const QString& executable) {
    // For example, "2" re-installs the every-user entry and writes "2" again, while any value
    // other than 1 or 2 is rewritten as "0".
    const int choice = WholeNumber(settings.ReadSetting("General", "RunOnStartup"));
    if (choice == 1 || choice == 2)
        EnableAutostart(settings, choice == 2, executable);
    else
        DisableAutostart(settings);
}
