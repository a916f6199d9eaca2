/*
 * Shows one ending: the screen's closing text, then its block of closing rows, then a wait for a
 * typed key and the end-of-program prompt.
 */
#include <array>
#include <string_view>

#include "game/game.h"
#include "game/screen_output.h"

namespace game {

namespace {

constexpr std::string_view credits_rule =
    "-----------------------------------------------------------------------------------";
static_assert(credits_rule.size() == 83, "the rule wraps: 80 hyphens, then 3");

constexpr std::array<std::string_view, 8> credits{{"", "", credits_rule, "Thank you for playing",
                                                   "", "-Marrowgloam-", "",
                                                   "Written by Quillendorf"}};
constexpr std::array<std::string_view, 3> game_over{{"", "Game Over...", ""}};
constexpr std::array<std::string_view, 1> blank_line{{""}};

// Maps a ClosingLines value to its fixed rows; the final empty span is returned only for a value
// outside the three enumerators.
std::span<const std::string_view> rows_of(ClosingLines block) {
    switch (block) {
        case ClosingLines::Credits:
            return credits;
        case ClosingLines::GameOver:
            return game_over;
        case ClosingLines::BlankLine:
            return blank_line;
    }
    return {};
}

}  // namespace

void show_ending_screen(console::Console& console, const EndingScreen& screen) {
    // The same colors that start_up sets (2 on 0).
    console.set_text_color(2, 0);
    console.clear_screen();
    print_lines(console, screen.closing_text);
    // Uses print_line, not print_lines, so the empty rows here print as blank rows; Credits starts
    // with two of them.
    for (std::string_view row : rows_of(screen.closing_lines)) print_line(console, row);
    // No discard first: the keys typed for the command end this wait at once, and the
    // end-of-program prompt holds the screen.
    wait_for_typed_key(console);
    console.end_program_with_prompt();
}

}  // namespace game
