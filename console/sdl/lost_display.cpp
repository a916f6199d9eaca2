#include "console/sdl/lost_display.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace console::sdl {

namespace {
// Xlib's handlers take no context of their own.
std::atomic<bool> reported{false};

// Xlib ends the process itself if this returns, so it never does.
[[noreturn]] int handle_lost_display(Display* display) {
    if (!reported.exchange(true)) {
        std::fprintf(stderr, "marrowgloam: lost the connection to the X display %s\n",
                     DisplayString(display));
        // The other threads may still be inside Xlib or SDL: nothing of theirs is torn down.
        std::_Exit(1);
    }
    for (;;) pause();
}

}  // namespace

void install_lost_display_handler() {
    XSetIOErrorHandler(handle_lost_display);
}

}  // namespace console::sdl
