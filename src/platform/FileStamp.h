#pragma once
#include <QString>

// What tells whether a file changed since it was last read: its size, its modification time to the
// nanosecond where the system keeps it, and its identity on the file system (a file replaced by a
// rename is another file, even with the same size and time).
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds where the system has them
    quint64 identity = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const QString& path);
