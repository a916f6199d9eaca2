/*
 * Draws the screen shown at the start of each turn: it clears the console, prints a title block of
 * space-padded lines, then a three-row compass for the current location and a help hint. Each
 * compass letter appears only if the location's exit text contains that direction's word.
 * print_text reserves room on the current line before each piece, so the pieces of one row stay
 * together.
 */
#include <string>

#include "console/console.h"
#include "game/game.h"
#include "game/screen_output.h"

namespace game {

namespace {

constexpr std::string_view left_arm = "*---------------------------------* ";
constexpr std::string_view right_arm = " *------------------------------------*";
// 36 + 1 + 3 + 1 + 39 = 80 columns, which puts the + at column 39, the same column as N and S
// after their 38 spaces.
static_assert(left_arm.size() == 36 && right_arm.size() == 39);

void print_text(console::Console& console, std::string_view text) {
    console.fit_item_on_line(static_cast<int>(text.size()));
    console.print_item(text, false);
}

bool is_open(std::string_view exits, std::string_view word) {
    return console::find_substring(exits, word) != 0;
}

}  // namespace

void draw_turn_screen(console::Console& console, const GameState& state) {
    using console::spaces;
    console.clear_screen();
    print_line(console, "");
    print_line(console, "");
    print_line(console, spaces(76));
    print_line(console, spaces(78));
    print_line(console, spaces(67));
    print_line(console, spaces(33) + "Marrowgloam" + spaces(24));
    print_line(console, spaces(66));
    print_line(console, spaces(33) + "Written by" + spaces(25));
    print_line(console, spaces(33) + "Quillendorf" + spaces(25));
    print_line(console, "");
    print_line(console, "");
    print_line(console, "");

    // Locations count from 1, so location 1 reads entry 0; a closed west or east exit still prints
    // a space so the + keeps its column.
    const std::string_view exits = state.exits_text[state.location - 1];
    print_text(console, spaces(38));
    if (is_open(exits, "NORTH")) print_text(console, "N");
    print_line(console, "");

    print_text(console, left_arm);
    print_text(console, is_open(exits, "WEST") ? "W" : " ");
    print_text(console, " + ");
    print_text(console, is_open(exits, "EAST") ? "E" : " ");
    print_text(console, right_arm);
    print_line(console, "");

    print_text(console, spaces(38));
    if (is_open(exits, "SOUTH")) print_text(console, "S");
    print_line(console, "");

    print_line(console, "");
    print_line(console, "If you are stuck just type HELP.");
    print_line(console, "");
}

}  // namespace game
