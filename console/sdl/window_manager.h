// Whether a window manager looks after the window: without one, SDL's desktop full screen
// leaves the X window at its old size, so full screen is made by hand.
#pragma once

#include <SDL.h>

namespace console::sdl {

// True unless the window is on an X display that has no EWMH window manager.
bool has_window_manager(SDL_Window* window);

}  // namespace console::sdl
