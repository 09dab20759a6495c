/*
 * Tests what stands at a path: FileExists wants a regular file that opens for reading, EntryExists
 * accepts anything, even a dangling link.
 */
#include "base/FileChecks.h"
#include <QFile>
#include <QFileInfo>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

bool FileExists(const QString& path) {
#ifdef Q_OS_UNIX
    // Only a regular file is opened: opening a FIFO to test it would block for ever.
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    // Opening tests read permission; O_NONBLOCK keeps the open from waiting, and the descriptor is
    // closed at once since only success matters.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
#else
    if (QFileInfo(path).isDir())
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    f.close();
    return true;
#endif
}

bool EntryExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}
