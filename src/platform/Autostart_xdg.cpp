#include "platform/Autostart.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
const QString kEntryName = QStringLiteral("DevuzudIrir.desktop");
// Beside the entry, where the autostart readers never look for entries (they take *.desktop only).
const QString kLauncherName = QStringLiteral("DevuzudIrir-launcher");

// GLib and systemd's autostart generator look for the executable before undoing the escapes of the
// Exec key, so a path holding "%" or "\" is never found, although the entry is valid.
bool unusableInExec(const QString& path) {
    return path.contains(QLatin1Char('%')) || path.contains(QLatin1Char('\\'));
}

QString launcherPath(AutostartScope scope) {
    return QFileInfo(AutostartEntryPath(scope)).absolutePath() + QLatin1Char('/') + kLauncherName;
}

// An absolute folder from an environment value, or the default.
QString configHome() {
    const QString value = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return value;
    return QDir::homePath() + QStringLiteral("/.config");
}

QString systemConfigDir() {
    const QString standard = QStringLiteral("/etc/xdg");
    QStringList dirs;
    for (const QString& d :
         qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(d))
            dirs.append(QDir::cleanPath(d));
    if (dirs.isEmpty() || dirs.contains(standard))
        return standard;
    return dirs.first();
}

// The executable as one argument of the Exec key: quoted with the characters that are special inside
// quotes escaped, a percent sign doubled (it starts a field code otherwise), then the escapes of every
// string value, which a reader undoes first.
QString execArgument(const QString& path) {
    QString quoted;
    for (QChar c : path) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        else if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    QString out;
    for (QChar c : quoted) {
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else
            out += c;
    }
    return out;
}
} // namespace

QString AutostartEntryPath(AutostartScope scope) {
    const QString base = scope == AutostartScope::AllUsers ? systemConfigDir() : configHome();
    return base + QStringLiteral("/autostart/") + kEntryName;
}

QByteArray DesktopEntryText(const QString& executable) {
    if (executable.isEmpty())
        return {};
    for (QChar c : executable)
        if (c.category() == QChar::Other_Control && c != QLatin1Char('\n') && c != QLatin1Char('\t') &&
            c != QLatin1Char('\r'))
            return {};
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Version=1.0\n"
                                        "Name=Devuzud Irir\n"
                                        "Comment=To-do lists, started in the notification area\n"
                                        "Exec=") +
                         execArgument(executable) +
                         QStringLiteral(" minimized\n"
                                        "Terminal=false\n"
                                        "X-GNOME-Autostart-enabled=true\n");
    return text.toUtf8();
}

bool InstallAutostart(AutostartScope scope, const QString& executable) {
    const QString path = AutostartEntryPath(scope);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // Such a path is started through a link of a plain name beside the entry.
    QString program = executable;
    const QString launcher = launcherPath(scope);
    QFile::remove(launcher);
    if (unusableInExec(executable) && !unusableInExec(launcher)) {
        if (!QFile::link(executable, launcher))
            return false;
        program = launcher;
    }
    const QByteArray text = DesktopEntryText(program);
    if (text.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(text) != text.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool RemoveAutostart(AutostartScope scope) {
    const QString path = AutostartEntryPath(scope);
    QFile::remove(launcherPath(scope));
    QFile::remove(path);
    return !QFileInfo::exists(path);
}
