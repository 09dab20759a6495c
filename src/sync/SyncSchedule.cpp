#include "sync/SyncSchedule.h"

void SyncSchedule::listChanged(const QDateTime& at) {
    if (!m_afterChange.isValid())
        m_afterChange = at.addSecs(SecondsAfterChange);
}

QDateTime SyncSchedule::nextTimed() const {
    QDateTime next = m_afterChange;
    if (m_everyMinutes > 0 && m_lastStart.isValid()) {
        const QDateTime periodic = m_lastStart.addSecs(qint64(m_everyMinutes) * 60);
        if (!next.isValid() || periodic < next)
            next = periodic;
    }
    return next;
}

bool SyncSchedule::due(const QDateTime& at) const {
    if (m_running)
        return false;
    if (m_now)
        return true;
    if (m_lastStart.isValid() && at < m_lastStart)
        return true; // the clock went back: the times planned from it mean nothing now
    const QDateTime next = nextTimed();
    return next.isValid() && next <= at;
}

void SyncSchedule::started(const QDateTime& at) {
    m_running = true;
    m_now = false;
    // A change made from now on is synced after this sync, as one made before it is in it.
    m_afterChange = {};
    m_lastStart = at;
}
