#pragma once
// Start at log-on: an entry that starts the executable hidden (the quoted executable path followed by
// " minimized"), either for the current user or for every user of the computer. Failures are reported
// by the result only; the callers go on.
#include <QByteArray>
#include <QString>

enum class AutostartScope { CurrentUser, AllUsers };

// Writes (or rewrites) the entry of one scope. False when it could not be written. On the freedesktop
// platforms an executable whose path holds "%" or "\" is started through a symbolic link of a plain
// name beside the entry, which the common autostart readers can find.
bool InstallAutostart(AutostartScope scope, const QString& executable);
// Removes the entry of one scope. True when none is left; a missing entry is no failure.
bool RemoveAutostart(AutostartScope scope);

#ifndef Q_OS_WIN
// Freedesktop autostart: a Desktop Entry file in the user's or the system's autostart folder.
// The user's folder is $XDG_CONFIG_HOME/autostart (~/.config/autostart by default); every user's is
// /etc/xdg/autostart, or the first folder of $XDG_CONFIG_DIRS/autostart when that list does not name
// /etc/xdg.
QString AutostartEntryPath(AutostartScope scope);
// The file's content; empty when the path cannot be written in a Desktop Entry (control characters).
QByteArray DesktopEntryText(const QString& executable);
#endif
