// The game's routines. run_game owns the GameState; the others get it, and the console, passed.
#pragma once

#include <string>

#include "console/console.h"
#include "game/ending_screen.h"
#include "game/game_state.h"

namespace game {

// Start-up, the intro box and the turn loop. Never returns: the game ends inside a command.
[[noreturn]] void run_game(console::Console& console);

// Start-up steps 1 to 9: first values, screen, intro box, the two waits, the deadline.
void start_up(console::Console& console, GameState& state);

// Rows 1 to 18: title block, compass, hint. Leaves the cursor at row 19, column 1.
void draw_turn_screen(console::Console& console, const GameState& state);

// The description box from row 19 and the item line while its item lies there.
void describe_location(console::Console& console, const GameState& state);

// Prompt, timed input and the ordered rules. Returns after a move or after all rules were tried.
void run_command(console::Console& console, GameState& state);

// Reads one line under the countdown; ends the program with the time-out screen at zero.
std::string read_timed_command(console::Console& console, const GameState& state);

// Rule actions that show a screen and wait.
void show_help_screen(console::Console& console);
void show_inventory_screen(console::Console& console, const GameState& state);
[[noreturn]] void show_ending_screen(console::Console& console, const EndingScreen& screen);

}  // namespace game
