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
    std::function<void()> meanwhile;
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
        if (meanwhile)
            meanwhile();
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return next != Next::Wait; });
        if (next == Next::FillQtList) {
            lock.unlock();
            QFontDatabase::families();
        }
    }
    void tell(Next what) {
        {
            std::lock_guard lock(mutex);
            if (next == Next::Wait)
                next = what;
        }
        changed.notify_all();
    }
};

FontWarmUp::FontWarmUp(std::function<void()> meanwhile) : m_worker(std::make_unique<Worker>()) {
    m_worker->meanwhile = std::move(meanwhile);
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
