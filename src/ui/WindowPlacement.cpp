#include "ui/WindowPlacement.h"
#include "base/Numbers.h"
#include "settings/WindowSettings.h"
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
QSize screenSize() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize(1024, 768);
}

QRect availableArea() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}
} // namespace

PlacementResult ComputePlacement(const SettingsFile& settings, const QString& name, QSize current,
                                 QRect available) {
    PlacementResult r;
    const QSize screen = available.size();
    const StoredPlacement stored = LoadPlacement(settings, name);
    if (!stored.Recorded) {
        r.centre = true;
        return r;
    }
    r.maximize = stored.WasMaximized;
    // A hand-edited size larger than the screen's free area would hide the window's edges and buttons.
    r.size = QSize(stored.Width.value_or(current.width()), stored.Height.value_or(current.height()))
                 .boundedTo(screen);
    if (!stored.X || *stored.X < 0 || stored.Y <= 0) {
        r.centre = true;
        return r;
    }
    const QSize size = r.size;
    const double y = RoundHalfEven(stored.Y);
    const int left = int(std::min<double>(RoundHalfEven(*stored.X), screen.width() - size.width()));
    const int top = y < screen.height() - size.height() ? int(y) : screen.height() - size.height() - 66;
    // Never above or left of the free area: the title bar, the only handle to move it, stays reachable.
    r.topLeft = available.topLeft() + QPoint(std::max(left, 0), std::max(top, 0));
    return r;
}

void CenterWindow(QWidget* window) {
    const QSize screen = screenSize();
    const QSize size = window->frameGeometry().size();
    window->move((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2);
}

void RestoreWindowPlacement(SettingsFile& settings, QWidget* window) {
    const PlacementResult r =
        ComputePlacement(settings, window->objectName(), window->size(), availableArea());
    // The size stored and restored is the inner one: the frame is the window manager's, and it is not
    // known before the window is shown, so restoring an outer size would grow the window by the frame
    // at every start.
    if (r.size.isValid())
        window->resize(r.size);
    if (r.centre)
        CenterWindow(window);
    else
        window->move(r.topLeft);
    if (r.maximize)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void SaveWindowPlacement(SettingsFile& settings, QWidget* window, bool positionOnly) {
    const bool maximized = window->isMaximized();
    // The frame's corner (where move() puts it back) with the inner size.
    SavePlacement(settings, window->objectName(),
                  maximized ? window->normalGeometry()
                            : QRect(window->frameGeometry().topLeft(), window->size()),
                  maximized, positionOnly);
}
