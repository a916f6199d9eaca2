// SDL wakes its event loop by sending an event to the window over a second X connection. One
// sent by the game thread as the window closes can reach the X server after the window is gone,
// and Xlib's default handler then ends the process with exit code 1 instead of 0.
#pragma once

namespace console::sdl {

// Installs an Xlib error handler that makes a BadWindow error of a SendEvent request harmless
// (nothing waits for such an event) and passes every other error to the handler that was there
// before. Call before SDL_Init.
void tolerate_late_wake_ups();

}  // namespace console::sdl
