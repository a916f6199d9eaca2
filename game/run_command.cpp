/*
 * Runs one turn's command: shows the prompt, reads a timed line, then tries every command rule in
 * order, acting on each one whose spellings and condition match. A successful move ends the turn
 * early. Help, inventory, text screens and takes let later rules act on the same line, while an
 * ending does not come back.
 */
#include <algorithm>
#include <type_traits>
#include <variant>

#include "console/console.h"
#include "game/command_line.h"
#include "game/command_rules.h"
#include "game/ending_screens.h"
#include "game/game.h"
#include "game/location_table.h"
#include "game/screen_output.h"

namespace game {

namespace {

bool accepts(const CommandRule& rule, std::string_view command_line) {
    return std::any_of(rule.spellings.begin(), rule.spellings.end(), [&](std::string_view s) {
        // Empty spellings are skipped, so an unused slot never matches; each kept spelling is put
        // through command_form, so it is compared in the same form as the stored line.
        return !s.empty() && console::string_equals(command_line, command_form(s));
    });
}

bool holds(const Condition& condition, const GameState& state) {
    if (condition.location != any_location && state.location != condition.location) return false;
    return std::all_of(condition.flags.begin(), condition.flags.end(), [&](const FlagTest& test) {
        // A null flag marks an unused test and passes; every other test needs its flag to equal
        // the value exactly.
        return test.flag == nullptr || state.*test.flag == test.value;
    });
}

enum class AfterRule { TryNext, EndTurn };

AfterRule act(console::Console& console, GameState& state, const Action& action) {
    return std::visit(
        [&](const auto& a) -> AfterRule {
            using Kind = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<Kind, Quit>) {
                console.end_program_with_prompt();
            } else if constexpr (std::is_same_v<Kind, HelpScreen>) {
                show_help_screen(console);
            } else if constexpr (std::is_same_v<Kind, InventoryScreen>) {
                show_inventory_screen(console, state);
            } else if constexpr (std::is_same_v<Kind, Move>) {
                const int to = target(location_at(state.location), a.direction);
                // A closed way (target 0) falls through to TryNext: the location stays, and the
                // remaining rules still see the line. Example: "S" at location 1 finds south = 0,
                // so nothing moves.
                if (to != no_move) {
                    state.location = to;
                    return AfterRule::EndTurn;
                }
            } else if constexpr (std::is_same_v<Kind, TextScreen>) {
                show_text_screen(console, a.lines);
            } else if constexpr (std::is_same_v<Kind, Take>) {
                state.*a.flag = 1;
                print_line(console, a.confirmation);
            } else if constexpr (std::is_same_v<Kind, Ending>) {
                console.clear_screen();
                show_ending_screen(console, ending_screen(a.screen));
            }
            return AfterRule::TryNext;
        },
        action);
}

}  // namespace

void run_command(console::Console& console, GameState& state) {
    console.print_item("> ", false);
    state.command_line = command_form(read_timed_command(console, state));
    for (const CommandRule& rule : command_rules) {
        if (!accepts(rule, state.command_line) || !holds(rule.condition, state)) continue;
        // Only EndTurn stops the loop; for "N" at location 1 the Move rule sets location 2 and
        // returns, so no later rule is tried.
        if (act(console, state, rule.action) == AfterRule::EndTurn) return;
    }
}

}  // namespace game
