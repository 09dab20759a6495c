// Windows: RegisterHotKey for the thread, whose WM_HOTKEY messages reach the application's native
// event filter through the event dispatcher (they belong to no window).
#include "platform/GlobalHotkey.h"
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <windows.h>

namespace {
// The program's only hotkey.
constexpr int kHotkeyId = 1;
} // namespace

struct GlobalHotkey::Native : QAbstractNativeEventFilter {
    explicit Native(GlobalHotkey& o) : owner(o) {}

    GlobalHotkey& owner;
    bool registered = false;
    bool filtering = false;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override {
        if (!registered || (eventType != "windows_dispatcher_MSG" && eventType != "windows_generic_MSG"))
            return false;
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->message != WM_HOTKEY || msg->hwnd != nullptr || msg->wParam != WPARAM(kHotkeyId))
            return false;
        if (result)
            *result = 0;
        if (owner.onActivated)
            owner.onActivated();
        return true;
    }
};

GlobalHotkey::GlobalHotkey() : d(std::make_unique<Native>(*this)) {}

GlobalHotkey::~GlobalHotkey() {
    Unregister();
    if (d->filtering && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(d.get());
}

bool GlobalHotkey::isRegistered() const {
    return d->registered;
}

void GlobalHotkey::Unregister() {
    if (d->registered)
        UnregisterHotKey(nullptr, kHotkeyId);
    d->registered = false;
}

bool GlobalHotkey::Register(int virtualKey, int modifiers) {
    Unregister();
    // Both values are 16-bit quantities for the system; anything else is no key.
    if (virtualKey <= 0 || virtualKey > 0xFE || !QCoreApplication::instance())
        return false;
    const UINT mods = UINT(modifiers) & (MOD_ALT | MOD_CONTROL | MOD_SHIFT | MOD_WIN);
    if (mods == 0) // a bare key would be taken from every program
        return false;
    if (!RegisterHotKey(nullptr, kHotkeyId, mods, UINT(virtualKey)))
        return false;
    d->registered = true;
    if (!d->filtering) {
        QCoreApplication::instance()->installNativeEventFilter(d.get());
        d->filtering = true;
    }
    return true;
}

bool GlobalHotkey::DesktopOffersGlobalKeys() {
    return true;
}
