/*
 * Runs the warm-up on one thread, coordinated through a single mutex. The thread calls FcInit,
 * sets configured and wakes waiters, and runs side work until told to move on. It then waits for
 * either FillQtList or Stop. On FillQtList it fills Qt's family list and resumes unfinished side
 * work until Stop; on Stop it returns without touching Qt.
 */
#include "platform/FontWarmUp.h"
#include <QFontDatabase>
#include <QStringList>
#include <condition_variable>
#include <fontconfig/fontconfig.h>
#include <mutex>
#include <thread>

struct FontWarmUp::Worker {
    std::mutex mutex;
    std::condition_variable changed;
    enum class Next { Wait, FillQtList, Stop } next = Next::Wait;
    bool configured = false;
    SideWork sideWork;
    std::thread thread;

    void run() {
        // Parsing the configuration and its caches is most of the cost; fontconfig keeps the result
        // for the whole process, so Qt's own call later finds it done.
        FcInit();
        {
            std::lock_guard lock(mutex);
            configured = true;
        }
        changed.notify_all();
        // The first yield turns true on FillQtList or on Stop, so side work pauses as soon as the
        // application is ready.
        const bool sideDone = !sideWork || sideWork([this] { return told() != Next::Wait; });
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return next != Next::Wait; });
        if (next == Next::FillQtList) {
            // The lock is released before filling the list, so tell() and told() on other threads
            // do not block meanwhile.
            lock.unlock();
            QFontDatabase::families();
            if (!sideDone)
                sideWork([this] { return told() == Next::Stop; });
        }
    }
    Next told() {
        std::lock_guard lock(mutex);
        return next;
    }
    void tell(Next what) {
        {
            std::lock_guard lock(mutex);
            // Stop is never overwritten, so a late applicationReady() cannot undo finish().
            if (next != Next::Stop)
                next = what;
        }
        changed.notify_all();
    }
};

FontWarmUp::FontWarmUp(SideWork sideWork) : m_worker(std::make_unique<Worker>()) {
    m_worker->sideWork = std::move(sideWork);
    m_worker->thread = std::thread([w = m_worker.get()] { w->run(); });
}

FontWarmUp::~FontWarmUp() {
    finish();
}

void FontWarmUp::applicationReady() {
    m_worker->tell(Worker::Next::FillQtList);
}

void FontWarmUp::waitForConfiguration() {
    std::unique_lock lock(m_worker->mutex);
    m_worker->changed.wait(lock, [w = m_worker.get()] { return w->configured; });
}

void FontWarmUp::finish() {
    m_worker->tell(Worker::Next::Stop);
    if (m_worker->thread.joinable())
        m_worker->thread.join();
}
