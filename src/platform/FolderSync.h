#pragma once
#include <QString>

// Makes the entries of a folder durable: after a file was renamed into it, created or deleted, the
// change itself survives a power cut, whatever the file system. False, with the system's reason,
// when the folder could not be flushed; a file system that cannot flush folders at all counts as
// flushed.
bool SyncFolder(const QString& folder, QString* reason = nullptr);
