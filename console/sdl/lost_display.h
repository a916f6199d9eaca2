// When the X server goes away, every thread inside Xlib meets the lost connection, the display
// thread in its event wait and the game thread in its wake-up alike. Xlib's default handler
// prints its notice and calls exit on each of them: two lines, and exit run on two threads at
// once. The game says it once, in its own voice, and ends.
#pragma once

namespace console::sdl {

// Installs Xlib's handler for a lost connection to the X display. The first thread to meet it
// prints "marrowgloam: lost the connection to the X display NAME" on stderr and ends the process
// at once with exit code 1, running no exit handlers or destructors; any other thread that meets
// it waits there for that end. Call before SDL_Init.
void install_lost_display_handler();

}  // namespace console::sdl
