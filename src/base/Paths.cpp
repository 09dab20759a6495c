#include "base/Paths.h"
#include <QDir>

Paths Paths::fromAppDir(const QString& dir) {
    Paths p;
    p.AppDir = QDir::fromNativeSeparators(dir);
    if (!p.AppDir.endsWith(QLatin1Char('/')))
        p.AppDir += QLatin1Char('/');
    p.DatabaseDir = p.AppDir + QStringLiteral("database/");
    p.FailSafeDir = p.AppDir + QStringLiteral("failsafe/");
    p.SettingsPath = p.AppDir + QStringLiteral("settings.ini");
    p.PrintExportPath = p.AppDir + QStringLiteral("_$printexport.html");
    p.RestoreMarkerFile = p.AppDir + QStringLiteral("LACrestoreAR$");
    p.LanguagePack = p.AppDir + QStringLiteral("lang/englishlite.lng");
    return p;
}
