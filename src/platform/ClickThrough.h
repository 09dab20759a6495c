#pragma once
// Mouse presses on the program's own windows that a modal window would swallow. While a modal window
// is open Qt hands mouse events only to it, so the icon in the notification area (an ordinary window of
// the program under an XEmbed tray) would go dead; the presses are read from the window system before
// Qt drops them. Where the icon's clicks do not pass through Qt's windows (Windows, a StatusNotifier
// host) nothing is watched and nothing is needed.
#include <QtGlobal>
#include <functional>
#include <memory>

class ClickThrough {
public:
    ClickThrough();
    ~ClickThrough();
    ClickThrough(const ClickThrough&) = delete;
    ClickThrough& operator=(const ClickThrough&) = delete;

    // Asked for each mouse press while a modal window is open, with the native window pressed on and
    // the button (1 left, 2 middle, 3 right); true takes the press away from Qt.
    std::function<bool(quintptr window, int button)> onBlockedPress;

private:
    struct Native;
    std::unique_ptr<Native> d;
};
