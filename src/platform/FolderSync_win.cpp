// Windows build: NTFS journals its folder entries, and a replace made with MoveFileEx is durable once
// the call returns, so there is nothing left to flush.
#include "platform/FolderSync.h"

bool SyncFolder(const QString&, QString*) {
    return true;
}
