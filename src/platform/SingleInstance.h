#pragma once
#include <QString>

// The single-instance test: a lock on a file in the data directory that the operating system drops
// when the process ends in any way, so a killed instance never blocks the next start.
class SingleInstance {
public:
    enum class Result {
        Held,          // this process now holds the lock: no other instance runs on this data directory
        HeldElsewhere, // another instance holds it
        Unavailable,   // no lock could be had at all; `reason()` says why
    };

    explicit SingleInstance(const QString& lockPath);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Result acquire();
    const QString& path() const { return m_path; }
    // Why the lock was unavailable, in the system's words.
    const QString& reason() const { return m_reason; }

private:
    QString m_path;
    QString m_reason;
    qintptr m_handle = -1;
};
