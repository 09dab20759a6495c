#include "ui/ScreenFit.h"
#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

void FitToScreen(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen || window->isMaximized() || window->isFullScreen() || window->isMinimized())
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    const QSize margins = frame.size() - window->size();
    const QSize inner = window->size().boundedTo(area.size() - margins).expandedTo(window->minimumSize());
    if (inner != window->size())
        window->resize(inner);
    const QSize outer = inner + margins;
    const int left = std::max(area.left(), std::min(frame.left(), area.right() + 1 - outer.width()));
    const int top = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - outer.height()));
    if (QPoint(left, top) != frame.topLeft())
        window->move(left, top);
}

namespace {
// How long after a window is shown its moves and resizes are checked: the window manager puts its
// frame around a window only after it is shown, and only then are the outer edges known.
constexpr qint64 SettleMs = 2000;
const char* const SettleProperty = "dzFitUntil";

class ScreenFitter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize) ||
            !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        const Qt::WindowType kind = w->windowType();
        if (!w->isWindow() || (kind != Qt::Window && kind != Qt::Dialog))
            return false;
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (type == QEvent::Show)
            w->setProperty(SettleProperty, now + SettleMs);
        else if (now > w->property(SettleProperty).toLongLong())
            return false; // moved or resized by the user later on: theirs to place
        QTimer::singleShot(0, w, [p = QPointer<QWidget>(w)] {
            if (p && p->isVisible())
                FitToScreen(p);
        });
        return false;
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
