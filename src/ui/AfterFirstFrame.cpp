#include "ui/AfterFirstFrame.h"
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {
// Without an exposure by then (a platform that reports none) the step runs anyway: a start must not
// be left without what the step brings (the notification-area icon, the hotkey).
constexpr int kNoExposureWaitMs = 500;

// Watches the window's native counterpart for its first exposure. A child of the widget, so that
// nothing runs after the widget is gone.
class FirstFrameWatch : public QObject {
public:
    FirstFrameWatch(QWidget* window, std::function<void()> step) : QObject(window), m_step(std::move(step)) {
        m_handle = window->windowHandle();
        if (m_handle && m_handle->isExposed())
            runSoon(); // its first frame is out already
        else if (m_handle)
            m_handle->installEventFilter(this);
        QTimer::singleShot(kNoExposureWaitMs, this, [this] { run(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // The widget paints and flushes while it handles this event: the step waits for that.
        if (watched == m_handle && e->type() == QEvent::Expose && m_handle->isExposed()) {
            m_handle->removeEventFilter(this);
            runSoon();
        }
        return false;
    }

private:
    void runSoon() {
        QMetaObject::invokeMethod(
            this, [this] { run(); }, Qt::QueuedConnection);
    }
    void run() {
        if (!m_step)
            return;
        const std::function<void()> step = std::move(m_step);
        m_step = nullptr;
        deleteLater();
        step();
    }

    QWindow* m_handle = nullptr;
    std::function<void()> m_step;
};
} // namespace

void AfterFirstFrame(QWidget* window, std::function<void()> step) {
    if (!step)
        return;
    if (!window || !window->isVisible() || window->isMinimized()) {
        step();
        return;
    }
    new FirstFrameWatch(window, std::move(step));
}
