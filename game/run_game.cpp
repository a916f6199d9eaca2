/*
 * Sets up a run and then loops forever over turns: each pass draws the turn screen, describes the
 * current location and handles one command, all sharing one GameState.
 */
#include "console/console.h"
#include "game/game.h"
#include "game/intro_box.h"
#include "game/location_table.h"
#include "game/screen_output.h"

namespace game {

namespace {
constexpr int green = 2;
constexpr int black = 0;
constexpr int minutes_allowed = 59;
constexpr int seconds_allowed = 59;
}  // namespace

void start_up(console::Console& console, GameState& state) {
    // Resets every field to its default, so start-up begins from the same values whatever state it
    // is handed.
    state = GameState{};
    console.set_screen_mode();
    console.set_text_color(green, black);
    console.clear_screen();
    // 59 * 60 + 59 = 3599 seconds; the deadline adds this to the clock once both keys are in.
    state.time_allowed = minutes_allowed * 60 + seconds_allowed;
    for (int k = 1; k <= location_count; ++k) {
        state.exits_text[k - 1] = location_at(k).exits_text;
    }
    print_line(console, "");
    print_line(console, "");
    for (std::string_view line : intro_box) print_line(console, line);
    // Two typed keys, each consumed; the countdown starts only after the second.
    wait_for_typed_key(console);
    wait_for_typed_key(console);
    state.deadline = console.seconds_since_midnight(0.001) + state.time_allowed;
}

void run_game(console::Console& console) {
    GameState state;
    start_up(console, state);
    for (;;) {
        draw_turn_screen(console, state);
        describe_location(console, state);
        run_command(console, state);
    }
}

}  // namespace game
