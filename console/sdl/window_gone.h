// The game's X window can be destroyed outright by another program (`xdotool windowclose`), and
// SDL destroys it itself as the game ends while the game thread may still send it a wake-up.
// Every later request on it then fails, and Xlib's default error handler would end the process
// with exit code 1 and a dump on stderr. A window gone ends the game like a close instead.
#pragma once

#include <SDL.h>

namespace console::sdl {

// Installs an Xlib error handler that takes a BadWindow or BadDrawable error about the watched
// window as the window being gone, and passes every other error to the handler that was there
// before. Call before SDL_Init: SDL passes errors on to it and puts it back when it quits, so it
// still handles the errors that come as the displays close.
void install_x_error_handler();

// Names the game's window (its X id; 0 for none) and forgets that a window was gone. The error
// handler may run on any thread.
void watch_x_window(unsigned long x_window);
// The same for a window SDL opened; a window on no X display is never seen to go.
void watch_window(SDL_Window* window);

// True once an X error said that the watched window is gone.
bool watched_window_gone();

// True when `message` is the X server's notice that the watched window was destroyed (SDL
// passes it on as an SDL_SYSWMEVENT once those are enabled).
bool destroys_watched_window(const SDL_SysWMmsg& message);

}  // namespace console::sdl
