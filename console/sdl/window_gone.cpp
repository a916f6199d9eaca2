/*
 * Tracks whether the game's X window has been destroyed, from two sources: an Xlib error handler
 * that marks BadWindow or BadDrawable errors about the watched window, and DestroyNotify messages
 * that SDL passes on. The watched id and the gone mark are atomics because the handler may run on
 * any thread; watching a window clears the mark.
 */
#include "console/sdl/window_gone.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>

namespace console::sdl {

namespace {
// Xlib's handlers take no context of their own.
std::atomic<XErrorHandler> previous_handler{nullptr};
// 0 means no window is watched; then no error or destroy notice matches.
std::atomic<unsigned long> watched{0};
std::atomic<bool> gone{false};

int handle_x_error(Display* display, XErrorEvent* error) {
    const unsigned long window = watched.load();
    if (window != 0 && error->resourceid == window &&
        (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        gone = true;
        return 0;
    }
    const XErrorHandler previous = previous_handler.load();
    return previous != nullptr ? previous(display, error) : 0;
}

}  // namespace

void install_x_error_handler() {
    const XErrorHandler previous = XSetErrorHandler(handle_x_error);
    // Guards against a repeat call making the handler its own successor.
    if (previous != handle_x_error) previous_handler = previous;
}

void watch_x_window(unsigned long x_window) {
    watched = x_window;
    gone = false;
}

void watch_window(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    const bool on_x = SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
    watch_x_window(on_x ? info.info.x11.window : 0);
}

bool watched_window_gone() {
    return gone;
}

bool destroys_watched_window(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11) return false;
    const XEvent& event = message.msg.x11.event;
    const unsigned long window = watched.load();
    return event.type == DestroyNotify && window != 0 && event.xdestroywindow.window == window;
}

}  // namespace console::sdl
