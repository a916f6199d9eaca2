// Marrowgloam in a real window. Takes no arguments, and reads no environment or files of its
// own.
#include "console/sdl/run_in_window.h"
#include "game/game.h"

int main() {
    return console::sdl::run_in_window(game::run_game);
}
