// Presses a window's close button the way a window manager does: a WM_DELETE_WINDOW message.
//   close_window <window id>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {
// Looks up the atom for a name. The 0 for only_if_exists lets the server create the atom if it is
// missing. A failed reply comes back null and yields XCB_ATOM_NONE, so no error is raised here.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <window id>\n", argv[0]);
        return 2;
    }
    // Base 0 takes decimal, 0x hex or leading-0 octal ids, so "0x1a00003" and its decimal form
    // both work. Text that is not a number converts to 0.
    const auto window = xcb_window_t(std::strtoul(argv[1], nullptr, 0));
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    // Format 32 makes the payload five 32-bit values, read through data32.
    event.format = 32;
    event.window = window;
    event.type = atom(c, "WM_PROTOCOLS");
    event.data.data32[0] = atom(c, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    const xcb_void_cookie_t sent =
        xcb_send_event_checked(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    // The checked request blocks until the server answers. An unknown window id comes back as an
    // error and gives exit status 1; the error must be freed by the caller.
    xcb_generic_error_t* error = xcb_request_check(c, sent);
    const int status = error ? 1 : 0;
    std::free(error);
    xcb_disconnect(c);
    return status;
}
