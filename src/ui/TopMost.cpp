#include "ui/TopMost.h"
#include <QWidget>
#include <QWindow>

void SetTopMost(QWidget* window, bool on) {
    if (!window)
        return;
    const Qt::WindowFlags flags = window->windowFlags().setFlag(Qt::WindowStaysOnTopHint, on);
    if (flags == window->windowFlags())
        return;
    // setWindowFlags would hide the window and create it anew; the widget's record and the native
    // window are told separately instead. A window not created yet takes the flags when it is.
    window->overrideWindowFlags(flags);
    if (QWindow* native = window->windowHandle())
        native->setFlags(flags);
}
