// What the robustness tests share: a game driven turn by turn on the in-memory console, as
// run_game drives it, and the countdown read back from a frame.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"
#include "console/memory_console.h"
#include "game/game_state.h"
#include "tests/game_fixture.h"

namespace robustness {

using game_test::padded;
using game_test::Stop;

// The eight item flags, as the inventory lists them.
inline constexpr std::array<game::ItemFlag, 8> item_flags{
    &game::GameState::has_ticket,    &game::GameState::has_popcorn,
    &game::GameState::has_eye_of_ra, &game::GameState::has_blood_knife,
    &game::GameState::has_doll,      &game::GameState::has_brain,
    &game::GameState::has_bell,      &game::GameState::has_soul};

// Keys that reach the event ring only.
inline constexpr std::array<int, 5> lone_modifiers{console::keys::shift, console::keys::control,
                                                   console::keys::alt, console::keys::caps_lock,
                                                   console::keys::num_lock};

// Start-up with two intro keys typed now: afterwards `state` is a fresh game whose countdown
// has just started.
void start_game(console::MemoryConsole& console, game::GameState& state);

// One turn as run_game plays it: turn screen, description box, command.
using game_test::run_one_command;

// `length` characters of row `row` from column `column` (both from 1).
std::string text_of(const console::Page& page, int row, int column, int length);
std::string row_of(const console::Page& page, int row);  // 80 characters
std::vector<std::string> lines_of(const console::Page& page);

bool shows_end_prompt(const console::MemoryConsole& console);  // on row 30
bool shows_time_out(const console::MemoryConsole& console);
bool shows_time_out(const console::Page& page);
int prompt_row(const std::vector<std::string>& lines);  // 0 when there is none

// Row 2, columns 32-42: where the countdown stands.
std::string countdown_field(const console::Page& page);
// The time left that a countdown text shows, in milliseconds, or nothing unless the text has
// the countdown's form: a space, the minutes right-aligned in three places, a colon, the seconds
// 0.000 to 59.999 right-aligned in six places ("ss.fff" or " s.fff").
std::optional<std::int64_t> countdown_ms(std::string_view text);
// The countdown as it should read with `ms` left.
std::string countdown_text(std::int64_t ms);

}  // namespace robustness
