// Windows build: a named mutex per data directory; the system releases it when the process ends.
#include "platform/SingleInstance.h"
#include <QCryptographicHash>
#include <windows.h>

SingleInstance::SingleInstance(const QString& lockPath) : m_path(lockPath) {}

SingleInstance::~SingleInstance() {
    if (m_handle != -1)
        CloseHandle(reinterpret_cast<HANDLE>(m_handle));
}

SingleInstance::Result SingleInstance::acquire() {
    // Windows paths ignore case, so the path is lowercased before hashing; the hex SHA-1 keeps the
    // name short and free of backslashes.
    const QByteArray id =
        QCryptographicHash::hash(m_path.toLower().toUtf8(), QCryptographicHash::Sha1).toHex();
    const QString name = QStringLiteral("Local\\DevuzudIrir-") + QString::fromLatin1(id);
    HANDLE h = CreateMutexW(nullptr, FALSE, reinterpret_cast<LPCWSTR>(name.utf16()));
    if (!h) {
        m_reason = QStringLiteral("CreateMutex failed with error %1").arg(GetLastError());
        return Result::Unavailable;
    }
    // CreateMutexW also succeeds on an existing mutex, setting this error; closing our handle
    // leaves the other instance's mutex intact.
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(h);
        return Result::HeldElsewhere;
    }
    // Held until the destructor; the Local prefix limits the test to the current logon session.
    m_handle = reinterpret_cast<qintptr>(h);
    return Result::Held;
}
