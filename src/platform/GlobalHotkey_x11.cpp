// X11: the combination is grabbed on every root window, once for each state of CapsLock and NumLock
// (X reports them as modifiers), and the key presses are read through the application's native event
// filter. A native Wayland client has no X connection: the desktop portal's global shortcuts stand in
// where the desktop offers them.
#include "platform/DesktopSession.h"
#include "platform/GlobalHotkey.h"
#include "platform/GlobalShortcutsPortal.h"
#include "platform/VirtualKeys.h"
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QVector>
#include <X11/keysym.h>
#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace {
// The key codes that produce a key symbol on the present keyboard map.
QVector<xcb_keycode_t> KeycodesOf(xcb_key_symbols_t* symbols, xcb_keysym_t keysym) {
    QVector<xcb_keycode_t> out;
    if (xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, keysym)) {
        for (xcb_keycode_t* c = codes; *c != XCB_NO_SYMBOL; ++c)
            if (!out.contains(*c))
                out.append(*c);
        std::free(codes);
    }
    return out;
}

// The modifier bit that NumLock sets; Mod2 on nearly every keyboard map.
quint16 NumLockMask(xcb_connection_t* c, xcb_key_symbols_t* symbols) {
    const QVector<xcb_keycode_t> numLock = KeycodesOf(symbols, XK_Num_Lock);
    quint16 mask = 0;
    xcb_get_modifier_mapping_reply_t* reply =
        xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr);
    if (reply) {
        const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(reply);
        const int perModifier = reply->keycodes_per_modifier;
        for (int m = 0; m < 8 && !mask; ++m)
            for (int i = 0; i < perModifier; ++i)
                if (codes[m * perModifier + i] != XCB_NO_SYMBOL &&
                    numLock.contains(codes[m * perModifier + i]))
                    mask = quint16(1u << m);
        std::free(reply);
    }
    return mask ? mask : quint16(XCB_MOD_MASK_2);
}
} // namespace

struct GlobalHotkey::Native : QAbstractNativeEventFilter {
    explicit Native(GlobalHotkey& o) : owner(o) {}

    GlobalHotkey& owner;
    xcb_connection_t* connection = nullptr;
    QVector<xcb_window_t> roots;
    QVector<xcb_keycode_t> keycodes;
    quint16 modifiers = 0;
    quint16 ignored = 0; // CapsLock and NumLock
    bool filtering = false;
    std::unique_ptr<GlobalShortcutsPortal> portal; // only while bound through the portal

    QVector<quint16> variants() const {
        return {modifiers, quint16(modifiers | XCB_MOD_MASK_LOCK), quint16(modifiers | ignored),
                quint16(modifiers | XCB_MOD_MASK_LOCK | ignored)};
    }

    void ungrab() {
        // The connection belongs to the application object and goes with it.
        if (connection && QCoreApplication::instance()) {
            for (xcb_window_t root : roots)
                for (xcb_keycode_t code : keycodes)
                    for (quint16 mods : variants())
                        xcb_ungrab_key(connection, code, root, mods);
            xcb_flush(connection);
        }
        keycodes.clear();
        roots.clear();
        portal.reset();
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (keycodes.isEmpty() || eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_KEY_PRESS)
            return false;
        const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
        if (!roots.contains(key->event) || !keycodes.contains(key->detail))
            return false;
        // The low byte holds the modifiers; the buttons above it do not matter.
        const quint16 held = quint16(key->state & 0xff & ~(XCB_MOD_MASK_LOCK | ignored));
        if (held != modifiers)
            return false;
        if (owner.onActivated)
            owner.onActivated();
        return true;
    }
};

namespace {
xcb_connection_t* X11Connection() {
    const auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = gui ? gui->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}
} // namespace

bool GlobalHotkey::DesktopOffersGlobalKeys() {
    return X11Connection() || (IsWaylandSession() && GlobalShortcutsPortal::Offered());
}

GlobalHotkey::GlobalHotkey() : d(std::make_unique<Native>(*this)) {}

GlobalHotkey::~GlobalHotkey() {
    Unregister();
    if (d->filtering && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(d.get());
}

bool GlobalHotkey::isRegistered() const {
    return !d->keycodes.isEmpty() || d->portal;
}

void GlobalHotkey::Unregister() {
    d->ungrab();
}

bool GlobalHotkey::Register(int virtualKey, int modifiers) {
    Unregister();
    // A bare key would be taken from every program on the desktop.
    if ((modifiers & (Alt | Control | Shift | Win)) == 0)
        return false;
    xcb_connection_t* c = X11Connection();
    const quint32 keysym = KeysymFromVirtualKey(virtualKey);
    if (keysym == 0)
        return false;
    if (!c) {
        if (!IsWaylandSession())
            return false;
        // The desktop binds the key (and may let the user confirm or change it) after this returns.
        auto portal = std::make_unique<GlobalShortcutsPortal>();
        if (!portal->Bind(GlobalShortcutsPortal::Trigger(virtualKey, modifiers),
                          QCoreApplication::applicationName()))
            return false;
        QObject::connect(portal.get(), &GlobalShortcutsPortal::activated, [this] {
            if (onActivated)
                onActivated();
        });
        d->portal = std::move(portal);
        return true;
    }

    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(c);
    if (!symbols)
        return false;
    d->connection = c;
    d->keycodes = KeycodesOf(symbols, keysym);
    d->modifiers = X11ModifierMask(modifiers);
    d->ignored = NumLockMask(c, symbols);
    xcb_key_symbols_free(symbols);
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it))
        d->roots.append(it.data->root);

    // Checked requests: a combination another program holds comes back as an error here instead of
    // reaching the application's error handler.
    QVector<xcb_void_cookie_t> cookies;
    for (xcb_window_t root : d->roots)
        for (xcb_keycode_t code : d->keycodes)
            for (quint16 mods : d->variants())
                cookies.append(
                    xcb_grab_key_checked(c, 1, root, mods, code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    bool failed = d->keycodes.isEmpty();
    for (const xcb_void_cookie_t& cookie : cookies)
        if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
            failed = true;
            std::free(error);
        }
    if (failed) {
        // Releases what was granted, so that no half of the combination stays taken.
        d->ungrab();
        return false;
    }
    if (!d->filtering) {
        QCoreApplication::instance()->installNativeEventFilter(d.get());
        d->filtering = true;
    }
    return true;
}
