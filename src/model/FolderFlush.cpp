/*
 * Turns a failed platform folder sync into a DeviceIO failure that names the folder and the
 * system's reason; success gives none.
 */
#include "model/FolderFlush.h"
#include "platform/FolderSync.h"

MaybeFailure FlushFolder(const QString& folder) {
    QString reason;
    if (SyncFolder(folder, &reason))
        return std::nullopt;
    return Failure{ErrorCode::DeviceIO, QStringLiteral("Device I/O error while flushing the folder ") +
                                            folder + QStringLiteral(" (") + reason + QLatin1Char(')')};
}
