// Plays the real game routines on the in-memory console and reads the screen back as text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/memory_console.h"
#include "game/game_state.h"

namespace game_test {

enum class Stop { WaitingForKeys, ProgramEnded, Returned };

// Runs the whole game from start-up until the script is spent or the program ends.
Stop play(console::MemoryConsole& console);

// A GameState as start-up leaves it, at `location`, with the deadline `seconds` away.
game::GameState state_at(int location, console::MemoryConsole& console, double seconds = 3599);

// Runs one call of run_command on a freshly drawn turn screen of `state`.
Stop run_one_command(console::MemoryConsole& console, game::GameState& state);

// The row on which the prompt "> " stands below the description box (0 when none).
int prompt_row(const console::MemoryConsole& console);

std::string padded(std::string_view text);  // to 80 characters

// A turn screen is up: its hint stands on row 17.
bool shows_turn_screen(const console::MemoryConsole& console);

}  // namespace game_test
