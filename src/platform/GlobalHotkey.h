#pragma once
// One system-wide key combination that calls the program back from wherever it is. The desktop
// delivers the key press through the application's native event filter (X11, Windows) or the desktop
// portal's global shortcuts (Wayland), so an application object must exist; without a desktop that
// offers global keys (a Wayland desktop without that portal, a test platform) registering fails and
// the hotkey simply does nothing.
#include <functional>
#include <memory>

class GlobalHotkey {
public:
    // The modifier flags as the settings store them (the sum of those held down).
    enum Modifier { Alt = 1, Control = 2, Shift = 4, Win = 8 };

    // Whether the desktop can deliver a global key to the program at all; the settings window says so
    // when it cannot.
    static bool DesktopOffersGlobalKeys();

    GlobalHotkey();
    ~GlobalHotkey();
    GlobalHotkey(const GlobalHotkey&) = delete;
    GlobalHotkey& operator=(const GlobalHotkey&) = delete;

    // Registers the key (a Windows virtual-key code) with the modifier sum, replacing any earlier
    // combination. False when no modifier is given (a bare key is never taken), the key is unknown, the
    // combination is taken by another program or the desktop offers no global keys; nothing stays registered
    // then.
    bool Register(int virtualKey, int modifiers);
    void Unregister();
    bool isRegistered() const;

    // Runs on every press of the registered combination.
    std::function<void()> onActivated;

private:
    struct Native;
    std::unique_ptr<Native> d;
};
