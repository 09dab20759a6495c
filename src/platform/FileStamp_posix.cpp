/*
 * Builds a stamp from stat(): the size, the modification time in nanoseconds, and an identity
 * mixed from inode, device and change-time nanoseconds. A file that cannot be read with stat()
 * gives the default stamp.
 */
#include "platform/FileStamp.h"
#include <QFile>
#include <sys/stat.h>

FileStamp StampOf(const QString& path) {
    FileStamp st;
    struct stat sb {};
    if (::stat(QFile::encodeName(path).constData(), &sb) != 0)
        return st;
    st.exists = true;
    st.size = qint64(sb.st_size);
    st.modified = qint64(sb.st_mtim.tv_sec) * 1000000000 + sb.st_mtim.tv_nsec;
    st.identity = quint64(sb.st_ino) ^ (quint64(sb.st_dev) << 32) ^ (quint64(sb.st_ctim.tv_nsec) << 1);
    return st;
}
