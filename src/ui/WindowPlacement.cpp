#include "ui/WindowPlacement.h"
#include "base/modFunctions.h"
#include "settings/WindowSettings.h"
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
QSize screenSize() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize(1024, 768);
}
} // namespace

PlacementResult ComputePlacement(const SettingsFile& settings, const QString& name, QSize current,
                                 QSize screen) {
    PlacementResult r;
    const StoredPlacement stored = LoadPlacement(settings, name);
    if (!stored.Recorded) {
        r.centre = true;
        return r;
    }
    r.maximize = stored.WasMaximized;
    r.size = QSize(stored.Width.value_or(current.width()), stored.Height.value_or(current.height()));
    if (!stored.X || *stored.X < 0 || stored.Y <= 0) {
        r.centre = true;
        return r;
    }
    const QSize size = r.size;
    const double y = RoundHalfEven(stored.Y);
    const int left = int(std::min<double>(RoundHalfEven(*stored.X), screen.width() - size.width()));
    const int top = y < screen.height() - size.height() ? int(y) : screen.height() - size.height() - 66;
    r.topLeft = QPoint(left, top);
    return r;
}

void CenterWindow(QWidget* window) {
    const QSize screen = screenSize();
    const QSize size = window->frameGeometry().size();
    window->move((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2);
}

void RestoreWindowPlacement(SettingsFile& settings, QWidget* window) {
    const PlacementResult r =
        ComputePlacement(settings, window->objectName(), window->frameGeometry().size(), screenSize());
    if (r.size.isValid()) {
        // The stored size is the outer one; the frame is whatever the window system adds.
        const QSize frame = window->frameGeometry().size() - window->size();
        window->resize(r.size - frame);
    }
    if (r.centre)
        CenterWindow(window);
    else
        window->move(r.topLeft);
    if (r.maximize)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void SaveWindowPlacement(SettingsFile& settings, QWidget* window, bool positionOnly) {
    const bool maximized = window->isMaximized();
    SavePlacement(settings, window->objectName(),
                  maximized ? window->normalGeometry() : window->frameGeometry(), maximized, positionOnly);
}
