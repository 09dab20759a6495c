/*
 * Builds the paths of one data directory from a directory given in either separator style. The
 * directory is normalised once, so each derived path is a plain concatenation.
 */
#include "base/Paths.h"
#include <QDir>

namespace {
QString withSeparator(const QString& dir) {
    QString d = QDir::fromNativeSeparators(dir);
    // Appends only when missing, so "/data" and "/data/" both become "/data/".
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d;
}
} // namespace

Paths Paths::fromAppDir(const QString& dir, const QString& programDir) {
    Paths p;
    p.AppDir = withSeparator(dir);
    p.DatabaseDir = p.AppDir + QStringLiteral("database/");
    p.FailSafeDir = p.AppDir + QStringLiteral("failsafe/");
    p.SyncDir = p.AppDir + QStringLiteral("sync/");
    p.SettingsPath = p.AppDir + QStringLiteral("settings.ini");
    p.PrintExportPath = p.AppDir + QStringLiteral("_$printexport.html");
    p.RestoreMarkerFile = p.AppDir + QStringLiteral("LACrestoreAR$");
    // An empty programDir, the default, falls back to AppDir for the language pack.
    p.LanguagePack = (programDir.isEmpty() ? p.AppDir : withSeparator(programDir)) +
                     QStringLiteral("lang/englishlite.lng");
    return p;
}
