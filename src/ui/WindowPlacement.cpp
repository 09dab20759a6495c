#include "ui/WindowPlacement.h"
#include "base/modFunctions.h"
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
    const auto pos = [&](const QString& key) { return settings.ReadSetting("WindowPos", name + key); };
    if (NumericValue(settings.ReadSetting("WindowPos", "Format")) == 0.0) {
        r.centre = true;
        return r;
    }
    r.maximize = NumericValue(pos("WasMaximized")) == 1.0;
    QSize size = current;
    const double w = NumericValue(settings.ReadSetting("WindowSize", name + "Width"));
    const double h = NumericValue(settings.ReadSetting("WindowSize", name + "Height"));
    if (w > 0 && w < 100000)
        size.setWidth(int(RoundHalfEven(w)));
    if (h > 0 && h < 100000)
        size.setHeight(int(RoundHalfEven(h)));
    r.size = size;
    const QString x = pos("X");
    const double xv = NumericValue(x);
    if (x.isEmpty() || xv < 0) {
        r.centre = true;
        return r;
    }
    const double yv = NumericValue(pos("Y"));
    if (yv <= 0) {
        r.centre = true;
        return r;
    }
    const int left = int(std::min<double>(RoundHalfEven(xv), screen.width() - size.width()));
    const int top = RoundHalfEven(yv) < screen.height() - size.height()
                        ? int(RoundHalfEven(yv))
                        : screen.height() - size.height() - 66;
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
    const QString name = window->objectName();
    const QRect outer = window->isMaximized() ? window->normalGeometry() : window->frameGeometry();
    settings.WriteSetting("WindowPos", name + "X", QString::number(outer.left()));
    settings.WriteSetting("WindowPos", name + "Y", QString::number(outer.top()));
    if (positionOnly)
        return;
    if (window->isMaximized()) {
        settings.WriteSetting("WindowPos", name + "WasMaximized", QStringLiteral("1"));
    } else {
        settings.WriteSetting("WindowPos", name + "WasMaximized", QStringLiteral("0"));
        settings.WriteSetting("WindowSize", name + "Width", QString::number(outer.width()));
        settings.WriteSetting("WindowSize", name + "Height", QString::number(outer.height()));
    }
    settings.WriteSetting("WindowPos", "Format", QStringLiteral("1"));
}
