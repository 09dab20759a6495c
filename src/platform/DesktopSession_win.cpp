// Windows: the window manager always honours the topmost band.
#include "platform/DesktopSession.h"

bool IsWaylandSession() {
    return false;
}

bool DesktopOffersAlwaysOnTop() {
    return true;
}
