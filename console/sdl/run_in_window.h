// The real window: SDL's video and event loop on the calling (main) thread, the game on a
// thread of its own. The back end does not know the game; the executable passes it in.
#pragma once

#include "console/console.h"

namespace console::sdl {

// The game's entry point; it ends by throwing ProgramEnd out of a console call.
using GameEntry = void (*)(Console&);

// Opens the 640x480 window and runs `game` in it until the program ends; returns the process's
// exit code. Closing the window, Break (Ctrl+Pause) or Ctrl+Scroll Lock end it at once with 0.
// When no window can be opened (no display), prints one line on stderr and returns 1 before the
// game starts. A connection to the X display lost later ends the process with one line on stderr
// and exit code 1.
int run_in_window(GameEntry game);

}  // namespace console::sdl
