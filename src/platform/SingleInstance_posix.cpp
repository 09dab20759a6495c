#include "platform/SingleInstance.h"
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

SingleInstance::SingleInstance(const QString& lockPath) : m_path(lockPath) {}

SingleInstance::~SingleInstance() {
    if (m_handle >= 0)
        ::close(int(m_handle));
}

SingleInstance::Result SingleInstance::acquire() {
    const QByteArray path = QFile::encodeName(m_path);
    // Never through a symbolic link: one planted at the name would have us create or open a file
    // elsewhere. The link is removed and the lock file made in its place (no copy of ours makes links,
    // so no other copy can hold a lock through it).
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno == ELOOP && ::unlink(path.constData()) == 0)
        fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    // A lock file left by another user (a run under sudo), an immutable one or a directory of that
    // name cannot be opened for writing; flock works on a read-only descriptor all the same.
    if (fd < 0) {
        const int writeError = errno;
        fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            // A file that could not be created says more than its absence.
            m_reason = QString::fromLocal8Bit(std::strerror(errno == ENOENT ? writeError : errno));
            return Result::Unavailable;
        }
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return Result::HeldElsewhere;
        m_reason = QString::fromLocal8Bit(std::strerror(error));
        return Result::Unavailable;
    }
    m_handle = fd;
    return Result::Held;
}
