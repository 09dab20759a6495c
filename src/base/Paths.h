#pragma once
#include <QString>

// The files and folders of one data directory; set once at start-up, never changed afterwards.
struct Paths {
    QString AppDir; // always ends with the directory separator
    QString DatabaseDir;
    QString FailSafeDir;
    QString SettingsPath;
    QString PrintExportPath;
    QString RestoreMarkerFile;
    QString LanguagePack;

    static Paths fromAppDir(const QString& dir);
};
