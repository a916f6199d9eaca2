/*
 * Draws the description box of the current location: a 72-character rule, the location's non-empty
 * description lines, a second rule, and then the item line while its item is still untaken.
 */
#include "game/game.h"
#include "game/location_table.h"
#include "game/screen_output.h"

namespace game {

namespace {
constexpr std::string_view rule_line =
    "________________________________________________________________________";
static_assert(rule_line.size() == 72);
}  // namespace

void describe_location(console::Console& console, const GameState& state) {
    const Location& here = location_at(state.location);
    print_line(console, rule_line);
    print_lines(console, here.description_lines);
    print_line(console, rule_line);
    if (!here.item_line.empty() && state.*here.item_flag == 0) print_line(console, here.item_line);
}

}  // namespace game
