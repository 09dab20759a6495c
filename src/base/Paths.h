#pragma once
#include <QString>

// The files and folders of one data directory; set once at start-up, never changed afterwards.
struct Paths {
    QString AppDir; // always ends with the directory separator
    QString DatabaseDir;
    QString FailSafeDir;
    QString SyncDir; // what syncing lists with a server keeps; made by the first sync
    QString SettingsPath;
    QString PrintExportPath;
    QString RestoreMarkerFile;
    QString LanguagePack; // beside the executable, which may differ from the data directory

    // The data directory's files; the language pack is read from programDir, the executable's own
    // directory, when one is given (an installed copy keeps its data elsewhere, never its pack).
    static Paths fromAppDir(const QString& dir, const QString& programDir = {});
};
