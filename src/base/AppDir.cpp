/*
 * Picks the data directory and finds the running executable's folder without a QCoreApplication;
 * ChooseAppDir takes the folder that ExecutableDir returns.
 */
#include "base/AppDir.h"
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString ChooseAppDir(const QString& executableDir) {
    const QFileInfo info(executableDir);
    const bool installed =
        QFileInfo::exists(QDir(executableDir).filePath(QLatin1String(InstalledCopyMarker)));
    if (!installed && info.isDir() && info.isWritable())
        return executableDir;
    // Reached for an installed copy or an unwritable folder; mkpath creates the location so that
    // later writes find it there.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(data);
    return data;
}

QString ExecutableDir(const char* argv0) {
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    if (self.exists())
        return QFileInfo(self.canonicalFilePath()).absolutePath();
    return QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath();
}
