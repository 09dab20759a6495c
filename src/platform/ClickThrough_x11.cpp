// X11: the button presses are read in the application's native event filter, which sees every event
// before Qt's modality check. Qt takes the pointer through XInput 2 where the server offers it, so a
// press comes either as a core event or as an XInput 2 one.
#include "platform/ClickThrough.h"
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

struct ClickThrough::Native : QAbstractNativeEventFilter {
    explicit Native(ClickThrough& o) : owner(o) {
        const auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        auto* x11 = gui ? gui->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (xcb_connection_t* c = x11 ? x11->connection() : nullptr) {
            const xcb_query_extension_reply_t* xi = xcb_get_extension_data(c, &xcb_input_id);
            if (xi && xi->present)
                inputOpcode = xi->major_opcode;
        }
    }
    ClickThrough& owner;
    int inputOpcode = -1; // the XInput extension's, when the server has it

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t" || !owner.onBlockedPress || !QGuiApplication::modalWindow())
            return false;
        const auto* event = static_cast<xcb_generic_event_t*>(message);
        const int type = event->response_type & 0x7f;
        if (type == XCB_BUTTON_PRESS) {
            const auto* press = reinterpret_cast<const xcb_button_press_event_t*>(event);
            return owner.onBlockedPress(quintptr(press->event), int(press->detail));
        }
        if (type == XCB_GE_GENERIC) {
            const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
            if (int(generic->extension) != inputOpcode || generic->event_type != XCB_INPUT_BUTTON_PRESS)
                return false;
            const auto* press = reinterpret_cast<const xcb_input_button_press_event_t*>(event);
            return owner.onBlockedPress(quintptr(press->event), int(press->detail));
        }
        return false;
    }
};

ClickThrough::ClickThrough() : d(std::make_unique<Native>(*this)) {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installNativeEventFilter(d.get());
}

ClickThrough::~ClickThrough() {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(d.get());
}
