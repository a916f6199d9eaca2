/*
 * Helpers shared by the game tests. play runs the whole game and run_one_command runs a single
 * turn. Both turn the console's ScriptEnded and ProgramEnd exceptions into Stop values and expect
 * exit code 0. state_at builds a state at a chosen location with the deadline set from the
 * console's clock. The remaining helpers read the screen back as text.
 */
#include "tests/game_fixture.h"

#include "game/game.h"
#include "game/location_table.h"

namespace game_test {

// Running out of script maps to WaitingForKeys, and a program end maps to ProgramEnded.
Stop play(console::MemoryConsole& console) {
    try {
        game::run_game(console);
    } catch (const console::ScriptEnded&) {
        return Stop::WaitingForKeys;
    } catch (const console::ProgramEnd& end) {
        EXPECT_EQ(end.exit_code, 0);
        return Stop::ProgramEnded;
    }
}

// Each location's exits text is copied into the state by index k-1, because locations are numbered
// from 1. The screen mode and colour are set before the clock is read. The deadline is the current
// time to the millisecond plus `seconds`.
game::GameState state_at(int location, console::MemoryConsole& console, double seconds) {
    game::GameState state;
    state.location = location;
    state.time_allowed = 3599;
    for (int k = 1; k <= game::location_count; ++k) {
        state.exits_text[k - 1] = game::location_at(k).exits_text;
    }
    console.set_screen_mode();
    console.set_text_color(2, 0);
    state.deadline = console.seconds_since_midnight(0.001) + seconds;
    return state;
}

// Draws the turn screen and the description first, as a turn does, then runs one command. Returned
// means run_command came back without either exception.
Stop run_one_command(console::MemoryConsole& console, game::GameState& state) {
    try {
        game::draw_turn_screen(console, state);
        game::describe_location(console, state);
        game::run_command(console, state);
    } catch (const console::ScriptEnded&) {
        return Stop::WaitingForKeys;
    } catch (const console::ProgramEnd& end) {
        EXPECT_EQ(end.exit_code, 0);
        return Stop::ProgramEnded;
    }
    return Stop::Returned;
}

// Only rows 20 to 29 are searched, and the first row that starts with "> " is taken.
int prompt_row(const console::MemoryConsole& console) {
    for (int row = 20; row <= 29; ++row) {
        if (console.row_text(row).starts_with("> ")) return row;
    }
    return 0;
}

// Text of 80 characters or more comes back unchanged.
std::string padded(std::string_view text) {
    std::string line(text);
    if (line.size() < 80) line.append(80 - line.size(), ' ');
    return line;
}

bool shows_turn_screen(const console::MemoryConsole& console) {
    return console.row_text(17) == padded("If you are stuck just type HELP.");
}

}  // namespace game_test
