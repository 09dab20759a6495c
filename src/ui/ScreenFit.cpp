#include "ui/ScreenFit.h"
#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {
// The frame's widths as the window system knows them now: the widget's own copy is brought up to date
// only when it moves, not when the window manager frames it where it stands.
QMargins frameOf(const QWidget* w) {
    const QWindow* handle = w->windowHandle();
    return handle && handle->handle() ? handle->frameMargins() : QMargins();
}
} // namespace

void FitToScreen(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen || window->isMaximized() || window->isFullScreen() || window->isMinimized())
        return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = frameOf(window);
    const QSize margins(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QRect inside = window->geometry();
    const QSize inner = inside.size().boundedTo(area.size() - margins).expandedTo(window->minimumSize());
    const QSize outer = inner + margins;
    const QPoint outerAt = inside.topLeft() - QPoint(frame.left(), frame.top());
    const int left = std::max(area.left(), std::min(outerAt.x(), area.right() + 1 - outer.width()));
    const int top = std::max(area.top(), std::min(outerAt.y(), area.bottom() + 1 - outer.height()));
    // The place of the window inside its frame: moving by the frame's corner would rely on the widget's
    // copy of the frame, which may not have seen the frame yet.
    const QRect wanted(QPoint(left + frame.left(), top + frame.top()), inner);
    if (wanted != inside)
        window->setGeometry(wanted);
}

namespace {
// How long after a window is shown, and again after the window manager has framed it, its moves,
// resizes and exposures are checked: only a framed window's outer edges are known, and a busy window
// manager may frame a window, and answer a move asked for before that, long after the show.
constexpr qint64 SettleMs = 2000;
// The window manager answers a show and a placing in a burst of moves and resizes, the first of them
// still with the window's place from before it was placed; it is fitted once they have stopped, as it
// then stands.
constexpr int QuietMs = 200;
const char* const SettleProperty = "dzFitUntil";
const char* const FramedProperty = "dzFramed";
const QString FitTimerName = QStringLiteral("dzFitTimer");

void fitIfShown(QWidget* w) {
    if (w && w->isVisible())
        FitToScreen(w);
}

// The window of the program an event to `watched` is about, when it is one that is kept on the screen.
QWidget* fittedWindow(QObject* watched, QEvent::Type type) {
    QWidget* w = nullptr;
    if (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize) {
        if (watched->isWidgetType())
            w = static_cast<QWidget*>(watched);
    } else if (type == QEvent::Expose) {
        if (auto* window = qobject_cast<QWindow*>(watched); window && window->handle())
            w = QWidget::find(window->winId());
    }
    if (!w || !w->isWindow())
        return nullptr;
    const Qt::WindowType kind = w->windowType();
    return kind == Qt::Window || kind == Qt::Dialog ? w : nullptr;
}

class ScreenFitter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        QWidget* w = fittedWindow(watched, event->type());
        if (!w)
            return false;
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (event->type() == QEvent::Show) {
            w->setProperty(SettleProperty, now + SettleMs);
            w->setProperty(FramedProperty, false);
            // At once, so that the window maps in its place: the frame is not known yet.
            QTimer::singleShot(0, w, [p = QPointer<QWidget>(w)] { fitIfShown(p); });
            return false;
        }
        // A window manager frames a window before it maps it, and so before it is exposed.
        if (event->type() == QEvent::Expose && !w->property(FramedProperty).toBool() &&
            !frameOf(w).isNull()) {
            w->setProperty(FramedProperty, true);
            w->setProperty(SettleProperty, now + SettleMs);
        }
        if (now > w->property(SettleProperty).toLongLong())
            return false; // moved or resized by the user later on: theirs to place
        fitWhenQuiet(w);
        return false;
    }

private:
    // Fits the window once no move, resize or exposure has come for a while.
    static void fitWhenQuiet(QWidget* w) {
        auto* timer = w->findChild<QTimer*>(FitTimerName, Qt::FindDirectChildrenOnly);
        if (!timer) {
            timer = new QTimer(w);
            timer->setObjectName(FitTimerName);
            timer->setSingleShot(true);
            timer->setInterval(QuietMs);
            QObject::connect(timer, &QTimer::timeout, w, [w] { fitIfShown(w); });
        }
        timer->start();
    }
};
} // namespace

void KeepWindowsOnScreen() {
    static ScreenFitter* fitter = nullptr;
    if (fitter || !qApp)
        return;
    fitter = new ScreenFitter(qApp);
    qApp->installEventFilter(fitter);
}
