#pragma once
#include <QString>

// The single-instance test: a lock on a file in the data directory that the operating system drops
// when the process ends in any way, so a killed instance never blocks the next start.
class SingleInstance {
public:
    explicit SingleInstance(const QString& lockPath);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process now holds the lock (no other instance runs on this data directory).
    bool acquire();

private:
    QString m_path;
    qintptr m_handle = -1;
};
