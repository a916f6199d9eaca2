/*
 * Installs an Xlib error handler that swallows BadWindow errors of SendEvent requests and passes
 * every other error to the handler installed before it.
 */
#include "console/sdl/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <atomic>

namespace console::sdl {

namespace {
// Xlib's handlers take no context of their own.
std::atomic<XErrorHandler> previous_handler{nullptr};

int handle_x_error(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    const XErrorHandler previous = previous_handler.load();
    return previous != nullptr ? previous(display, error) : 0;
}

}  // namespace

void tolerate_late_wake_ups() {
    const XErrorHandler previous = XSetErrorHandler(handle_x_error);
    // The check keeps a repeat call from making the handler its own successor.
    if (previous != handle_x_error) previous_handler = previous;
}

}  // namespace console::sdl
