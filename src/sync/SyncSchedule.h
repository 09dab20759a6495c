#pragma once
// When the lists sync: at start, on demand, a minute after a change to a list that syncs, and every
// so many minutes; one sync at a time, and a change made while one runs is synced after it. Plain
// data on times given by the caller, so that a test need not wait a minute.
#include <QDateTime>

class SyncSchedule {
public:
    static constexpr int SecondsAfterChange = 60;

    // A sync every `minutes` minutes (0: none but the others).
    void setEveryMinutes(int minutes) { m_everyMinutes = minutes; }
    // As soon as possible (the command, the start, a new tie).
    void requestNow() { m_now = true; }
    // A list that syncs changed at `at`: its sync comes a minute later, or later still when one was due
    // sooner for an earlier change (a burst of edits is one sync).
    void listChanged(const QDateTime& at);
    // Whether a sync should start at `at`.
    bool due(const QDateTime& at) const;
    // A sync starts: what it was due for is taken.
    void started(const QDateTime& at);
    void finished() { m_running = false; }
    bool running() const { return m_running; }
    // When the next timed sync comes (nothing planned: invalid).
    QDateTime nextTimed() const;

private:
    int m_everyMinutes = 0;
    bool m_now = false;
    bool m_running = false;
    QDateTime m_afterChange; // invalid: no change waits
    QDateTime m_lastStart;   // invalid: none yet
};
