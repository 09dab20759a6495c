// X11 and Wayland: told by the platform plugin that Qt loaded.
#include "platform/DesktopSession.h"
#include <QGuiApplication>

bool IsWaylandSession() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool DesktopOffersAlwaysOnTop() {
    return !IsWaylandSession();
}
