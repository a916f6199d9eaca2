#include <array>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "game/game.h"
#include "game/screen_output.h"

namespace game {

namespace {

constexpr int passes_per_second = 30;
constexpr int countdown_row = 2;
constexpr int countdown_column = 32;
constexpr std::string_view countdown_pattern = " ###:##.###";
constexpr std::int64_t day_ms = 86'400'000;

constexpr std::array<std::string_view, 3> time_out_text{{
    "You get lost within the maze of rooms and displays, wandering from one dark",
    "exhibit to the next until security finds you and escorts you off the lot,",
    "empty-handed. Better luck next time...",
}};

// Whole milliseconds left. The clock starts again from 0 at midnight while the deadline may lie
// past it, so only the difference modulo a day is known. It is taken into the day that ends an
// hour beyond the time allowed: a game across midnight counts on, a deadline that passed up to
// some 22 hours ago times out, and a clock set back an hour (daylight saving) gives that hour
// more and nothing beyond it.
std::int64_t milliseconds_left(double deadline, double now, int time_allowed) {
    const std::int64_t latest = (time_allowed + 3600LL) * 1000;
    const std::int64_t left = static_cast<std::int64_t>(deadline * 1000 + 0.5) -
                              static_cast<std::int64_t>(now * 1000 + 0.5);
    return latest - ((latest - left) % day_ms + day_ms) % day_ms;
}

// Letters and the space, and the marks that four spellings hold: the echo shows them as typed,
// and the rules compare lines without them (command_form).
bool is_accepted(int key_code) {
    return (key_code >= 'A' && key_code <= 'Z') || (key_code >= 'a' && key_code <= 'z') ||
           key_code == ' ' || key_code == '?' || key_code == '\'' || key_code == ',';
}

void empty_key_queues(console::Console& console) {
    for (;;) {
        const int event = console.read_key_event();
        console.read_typed_key();
        if (event == 0 && console.read_typed_key().empty()) return;
    }
}

[[noreturn]] void show_time_out(console::Console& console) {
    console.clear_screen();
    print_lines(console, time_out_text);
    console.present_screen();
    console.end_program_with_prompt();
}

}  // namespace

std::string read_timed_command(console::Console& console, const GameState& state) {
    const int echo_column = console.cursor_column();
    const int echo_row = console.cursor_row();
    console.copy_screen_page(0, 1);
    empty_key_queues(console);
    std::string typed_text;

    for (;;) {
        console.pace_loop(passes_per_second);
        console.copy_screen_page(1, 0);
        console.move_cursor(echo_row, echo_column);
        print_line(console, typed_text);

        const int key_code = console.read_key_event();
        if (key_code == 8) {
            typed_text = console::left_part(typed_text, static_cast<int>(typed_text.size()) - 1);
        } else if (is_accepted(key_code)) {
            typed_text = console::upper_case(typed_text + console::char_from_code(key_code));
        }

        const std::int64_t left = milliseconds_left(
            state.deadline, console.seconds_since_midnight(0.001), state.time_allowed);
        const std::int64_t minutes_left = left / 60'000;
        const double seconds_left = static_cast<double>(left - minutes_left * 60'000) / 1000.0;
        console.move_cursor(countdown_row, countdown_column);
        print_line(console,
                   console::format_with_pattern(countdown_pattern,
                                                {static_cast<double>(minutes_left), seconds_left}));

        if (left <= 0) show_time_out(console);
        console.present_screen();
        if (key_code == 13) break;
    }
    console.enable_auto_present();
    return typed_text;
}

}  // namespace game
