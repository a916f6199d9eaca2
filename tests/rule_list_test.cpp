// The command rules as one list: their order, spellings, conditions and actions, and that every
// spelling acts exactly where its condition holds, played through the real run_command.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/memory_console.h"
#include "game/command_line.h"
#include "game/command_rules.h"
#include "game/ending_screens.h"
#include "game/game.h"
#include "game/location.h"
#include "tests/game_fixture.h"

namespace {

using game::GameState;
using game_test::padded;
using game_test::run_one_command;
using game_test::Stop;

// Pairs a member pointer into GameState with the name the expected rule table prints for it, so
// one list serves both for describing conditions and for reading every flag of a state.
struct NamedFlag {
    game::ItemFlag flag;
    std::string_view name;
};

// The order here fixes slots 1 to 8 of snapshot, and these eight entries are why snapshot's array
// holds nine values. A flag that a rule uses but is absent here prints as "an unknown flag", so
// the rule comparison fails instead of the test stopping.
const NamedFlag item_flags[] = {
    {&GameState::has_ticket, "has_ticket"},       {&GameState::has_popcorn, "has_popcorn"},
    {&GameState::has_eye_of_ra, "has_eye_of_ra"}, {&GameState::has_blood_knife, "has_blood_knife"},
    {&GameState::has_doll, "has_doll"},           {&GameState::has_brain, "has_brain"},
    {&GameState::has_bell, "has_bell"},           {&GameState::has_soul, "has_soul"},
};

// Matches by member-pointer equality, a linear search over the eight entries.
std::string flag_name(game::ItemFlag flag) {
    for (const NamedFlag& f : item_flags) {
        if (f.flag == flag) return std::string(f.name);
    }
    return "an unknown flag";
}

// Each enumerator has a case; the return after the switch is reached only for a value outside
// them, giving a name no expected rule uses, so the comparison fails visibly.
std::string ending_name(game::EndingName name) {
    using game::EndingName;
    switch (name) {
        case EndingName::OutsideTheFence:
            return "OutsideTheFence";
        case EndingName::MuscleGuy:
            return "MuscleGuy";
        case EndingName::AlienFreed:
            return "AlienFreed";
        case EndingName::KillTroll:
            return "KillTroll";
        case EndingName::KillDracula:
            return "KillDracula";
        case EndingName::KillMummy:
            return "KillMummy";
        case EndingName::KillZombie:
            return "KillZombie";
        case EndingName::KillDeath:
            return "KillDeath";
        case EndingName::KillClown:
            return "KillClown";
        case EndingName::KillKid:
            return "KillKid";
        case EndingName::KillDrunk:
            return "KillDrunk";
        case EndingName::KillGhost:
            return "KillGhost";
    }
    return "an unknown ending";
}

// Lower-case names, as in "Move north" in the expected table; an out-of-range value yields
// "nowhere".
std::string direction_name(game::Direction direction) {
    switch (direction) {
        case game::Direction::North:
            return "north";
        case game::Direction::East:
            return "east";
        case game::Direction::South:
            return "south";
        case game::Direction::West:
            return "west";
    }
    return "nowhere";
}

// A rule's spellings sit in a fixed-size array whose unused slots are empty strings; this keeps
// the non-empty ones in order. It skips empties wherever they fall, which is why the spelling test
// separately checks that the used ones form a prefix.
std::vector<std::string_view> spellings_of(const game::CommandRule& rule) {
    std::vector<std::string_view> used;
    for (std::string_view s : rule.spellings) {
        if (!s.empty()) used.push_back(s);
    }
    return used;
}

// Unused flag-test slots carry a null member pointer; only the filled ones are returned, in array
// order, so describe_condition prints them in the order the rule holds them.
std::vector<game::FlagTest> flag_tests_of(const game::Condition& condition) {
    std::vector<game::FlagTest> used;
    for (const game::FlagTest& test : condition.flags) {
        if (test.flag != nullptr) used.push_back(test);
    }
    return used;
}

// Written the way the rule table reads: "EXIT ATTRACTION / HAND OVER ITEMS".
std::string describe_spellings(const game::CommandRule& rule) {
    // Example: spellings {"EXIT ATTRACTION", "HAND OVER ITEMS", "", ...} give "EXIT ATTRACTION",
    // then, with text no longer empty, " / HAND OVER ITEMS".
    std::string text;
    for (std::string_view s : spellings_of(rule)) {
        text += (text.empty() ? "" : " / ") + std::string(s);
    }
    return text;
}

// "has_blood_knife = 0 and location = 33", or "none".
std::string describe_condition(const game::Condition& condition) {
    std::string text;
    // Joins the tests with " and ", putting no separator before the first.
    const auto add = [&](const std::string& test) { text += (text.empty() ? "" : " and ") + test; };
    for (const game::FlagTest& test : flag_tests_of(condition)) {
        add(flag_name(test.flag) + " = " + std::to_string(test.value));
    }
    // The location test is appended after all flag tests, matching strings such as "has_doll = 0
    // and location = 29"; any_location adds nothing.
    if (condition.location != game::any_location) {
        add("location = " + std::to_string(condition.location));
    }
    // A rule with no flag tests and any location reads "none", as the quit, help, inventory and
    // movement rules do.
    return text.empty() ? "none" : text;
}

// std::visit needs an overload for every alternative of game::Action, so an action added to the
// variant without a case here stops this file from compiling rather than printing a wrong name.
std::string describe_action(const game::Action& action) {
    struct Describe {
        std::string operator()(const game::Quit&) const { return "Quit"; }
        std::string operator()(const game::HelpScreen&) const { return "HelpScreen"; }
        std::string operator()(const game::InventoryScreen&) const { return "InventoryScreen"; }
        std::string operator()(const game::Move& m) const {
            return "Move " + direction_name(m.direction);
        }
        std::string operator()(const game::TextScreen&) const { return "TextScreen"; }
        std::string operator()(const game::Take& t) const { return "Take " + flag_name(t.flag); }
        std::string operator()(const game::Ending& e) const {
            return "Ending " + ending_name(e.screen);
        }
    };
    return std::visit(Describe{}, action);
}

// The text forms the describe helpers must produce for one rule, written as literals so the table
// reads like the rule list itself.
struct ExpectedRule {
    std::string_view spellings;
    std::string_view condition;
    std::string_view action;
};

// Compared with game::command_rules index by index, so the order of the 73 entries is checked as
// well as their content.
const ExpectedRule expected_rules[] = {
    {"END / QUIT / EXIT / Q", "none", "Quit"},
    {"HELP / H / ?", "none", "HelpScreen"},
    {"INVENTORY / INV / ITEMS / I", "none", "InventoryScreen"},
    {"GO NORTH / NORTH / N", "none", "Move north"},
    {"GO EAST / EAST / E", "none", "Move east"},
    {"GO SOUTH / SOUTH / S", "none", "Move south"},
    {"GO WEST / WEST / W", "none", "Move west"},
    {"EXAMINE TICKET", "has_ticket = 1", "TextScreen"},
    {"EXAMINE POPCORN", "has_popcorn = 1", "TextScreen"},
    {"EXAMINE EYE OF RA", "has_eye_of_ra = 1", "TextScreen"},
    {"EXAMINE BLOOD KNIFE", "has_blood_knife = 1", "TextScreen"},
    {"EXAMINE DOLL", "has_doll = 1", "TextScreen"},
    {"EXAMINE TROLL", "location = 12", "TextScreen"},
    {"TALK TO TROLL", "location = 12", "TextScreen"},
    {"NO I HAVEN'T", "location = 12", "TextScreen"},
    {"KILL TROLL", "location = 12", "Ending KillTroll"},
    {"EXAMINE CLOWN", "location = 61", "TextScreen"},
    {"TALK TO CLOWN", "location = 61", "TextScreen"},
    {"WHAT MONEY", "location = 61", "TextScreen"},
    {"HOW MUCH", "location = 61", "TextScreen"},
    {"PUNCH CLOWN", "location = 61", "Ending OutsideTheFence"},
    {"KILL CLOWN", "location = 61", "Ending KillClown"},
    {"EXAMINE KID", "location = 18", "TextScreen"},
    {"TALK TO KID", "location = 18", "TextScreen"},
    {"KILL KID", "location = 18", "Ending KillKid"},
    {"EXAMINE DRUNK", "location = 18", "TextScreen"},
    {"TALK TO DRUNK", "location = 18", "TextScreen"},
    {"KILL DRUNK", "location = 18", "Ending KillDrunk"},
    {"EXAMINE DRACULA", "location = 20", "TextScreen"},
    {"TALK TO DRACULA", "location = 20", "TextScreen"},
    {"PRIZE TO COLLECT", "location = 20", "TextScreen"},
    {"KILL DRACULA", "location = 20", "Ending KillDracula"},
    {"EXAMINE MUMMY", "location = 42", "TextScreen"},
    {"TALK TO MUMMY", "location = 42", "TextScreen"},
    {"CURSE", "location = 42", "TextScreen"},
    {"KILL MUMMY", "location = 42", "Ending KillMummy"},
    {"EXAMINE ZOMBIE", "location = 30", "TextScreen"},
    {"TALK TO ZOMBIE", "location = 30", "TextScreen"},
    {"KILL ZOMBIE", "location = 30", "Ending KillZombie"},
    {"EXAMINE GHOST", "location = 43", "TextScreen"},
    {"TALK TO GHOST", "location = 43", "TextScreen"},
    {"ASK ABOUT THE SHIP", "location = 43", "TextScreen"},
    {"KILL GHOST", "location = 43", "Ending KillGhost"},
    {"EXAMINE DEATH", "location = 31", "TextScreen"},
    {"TALK TO DEATH", "location = 31", "TextScreen"},
    {"SERIOUSLY", "location = 31", "TextScreen"},
    {"KILL DEATH", "location = 31", "Ending KillDeath"},
    {"TAKE BLOOD KNIFE", "has_blood_knife = 0 and location = 33", "Take has_blood_knife"},
    {"TAKE EYE OF RA", "has_eye_of_ra = 0 and location = 10", "Take has_eye_of_ra"},
    {"TAKE DOLL", "has_doll = 0 and location = 29", "Take has_doll"},
    {"TAKE BRAIN", "has_brain = 0 and location = 18", "Take has_brain"},
    {"TAKE BELL", "has_bell = 0 and location = 12", "Take has_bell"},
    {"TAKE SOUL", "has_soul = 0 and location = 43", "Take has_soul"},
    {"EXAMINE BONES", "location = 5", "TextScreen"},
    {"READ PLAQUE", "location = 5", "TextScreen"},
    {"EXAMINE MUTATED ANIMAL", "location = 14", "TextScreen"},
    {"EXAMINE MUSCLE GUY", "location = 26", "TextScreen"},
    {"TALK TO MUSCLE GUY", "location = 26", "TextScreen"},
    {"NOT INTERESTED", "location = 26", "TextScreen"},
    {"YES, I AM INTERESTED", "location = 26", "TextScreen"},
    {"MUSCLE GUY", "location = 62", "Ending MuscleGuy"},
    {"EXAMINE BLOOD STAINS", "location = 41", "TextScreen"},
    {"EXAMINE SURGICAL TABLE", "location = 41", "TextScreen"},
    {"EXAMINE DANCING CYBORG", "location = 45", "TextScreen"},
    {"TALK TO DANCING CYBORG", "location = 45", "TextScreen"},
    {"EXAMINE ALIEN", "location = 48", "TextScreen"},
    {"TALK TO ALIEN", "location = 48", "TextScreen"},
    {"VISIONS", "location = 48", "TextScreen"},
    {"EXAMINE SCATTERED DISPLAY'S", "location = 47", "TextScreen"},
    {"FREE ALIEN", "location = 48", "Ending AlienFreed"},
    {"EXAMINE ADVENTURER", "location = 57", "TextScreen"},
    {"TALK TO ADVENTURER", "location = 57", "TextScreen"},
    {"EXIT ATTRACTION / HAND OVER ITEMS",
     "has_eye_of_ra = 1 and has_blood_knife = 1 and has_doll = 1 and has_brain = 1 and "
     "has_bell = 1 and has_soul = 1 and location = 62",
     "Ending OutsideTheFence"},
};

// Both sizes are asserted before the loop so expected_rules[i] is never read past its end.
TEST(RuleList, SeventyThreeRulesInTheirOrder) {
    ASSERT_EQ(game::command_rules.size(), 73u);
    ASSERT_EQ(std::size(expected_rules), 73u);
    for (std::size_t i = 0; i < game::command_rules.size(); ++i) {
        const game::CommandRule& rule = game::command_rules[i];
        const ExpectedRule& expected = expected_rules[i];
        // Rules are numbered from 1 in the trace, so a failure names the rule the way a person
        // counts it, along with its spellings.
        SCOPED_TRACE("rule " + std::to_string(i + 1) + " " + std::string(expected.spellings));
        EXPECT_EQ(describe_spellings(rule), expected.spellings);
        EXPECT_EQ(describe_condition(rule.condition), expected.condition);
        EXPECT_EQ(describe_action(rule.action), expected.action);
    }
}

TEST(RuleList, NinetySpellingsAllDifferentAndAsTheCommandLineHoldsThem) {
    std::vector<std::string_view> all;
    for (const game::CommandRule& rule : game::command_rules) {
        const std::vector<std::string_view> used = spellings_of(rule);
        // A rule whose every slot is empty could never be typed.
        EXPECT_FALSE(used.empty()) << "a rule without a spelling";
        // The used spellings come first, so none hides behind an unused one.
        EXPECT_TRUE(std::ranges::equal(used, std::span(rule.spellings).first(used.size())))
            << describe_spellings(rule);
        // Collects the spellings of every rule so count and uniqueness are checked across the
        // whole list.
        all.insert(all.end(), used.begin(), used.end());
    }
    EXPECT_EQ(all.size(), 90u);
    // A set drops duplicates, so its size equals the list's only when every spelling is distinct.
    EXPECT_EQ(std::set<std::string_view>(all.begin(), all.end()).size(), all.size())
        << "a spelling is used twice";
    // Holds each command_form seen so far.
    std::set<std::string> forms;
    for (std::string_view s : all) {
        // A command line is upper case and trimmed: any other spelling could never match.
        EXPECT_EQ(console::trim_left_spaces(console::trim_right_spaces(console::upper_case(s))), s);
        // Lines meet the spellings without the marks typed by habit: a spelling left empty
        // would never act, two spellings alike would be one line for two rules.
        const std::string form = game::command_form(s);
        EXPECT_FALSE(form.empty()) << s;
        // insert reports false in second when an equal form is already present, meaning two
        // spellings reduce to the same line.
        EXPECT_TRUE(forms.insert(form).second) << s << " is " << form << " like another spelling";
    }
}

// Converting through unsigned char keeps std::tolower defined for bytes above 127. Each spelling
// is typed in lower case, so an action taking place also shows the command line upper-cases what
// is typed.
std::string lower_case(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The state at `location` in which every flag test of `condition` holds.
GameState state_for(const game::Condition& condition, int location,
                    console::MemoryConsole& console) {
    // state_at from the fixture places the player at location; each flag the condition tests then
    // gets exactly the value it requires, while untested flags stay as state_at set them.
    GameState state = game_test::state_at(location, console);
    for (const game::FlagTest& test : flag_tests_of(condition)) state.*test.flag = test.value;
    return state;
}

// Slot 0 is the location and slots 1 to 8 the flags in item_flags order; the braced initializer
// zeroes the rest before the loop fills them. Comparing two snapshots compares location and every
// item flag at once.
std::array<int, 9> snapshot(const GameState& state) {
    std::array<int, 9> values{state.location};
    for (std::size_t i = 0; i < std::size(item_flags); ++i) {
        values[i + 1] = state.*item_flags[i].flag;
    }
    return values;
}

// The turn screen of `state` as the turn draws it before the prompt.
struct TurnScreen {
    // The screen lines, index 0 holding row 1.
    std::vector<std::string> rows;
    // The cursor row after drawing, where the typed line appears.
    int prompt_row;
};

// Draws on a fresh console with a fresh state at the same location, copying only the eight flags,
// so the expected screen depends only on what snapshot compares and not on the console the command
// ran on.
TurnScreen turn_screen_of(const GameState& state) {
    console::MemoryConsole console;
    GameState copy = game_test::state_at(state.location, console);
    for (const NamedFlag& f : item_flags) copy.*f.flag = state.*f.flag;
    game::draw_turn_screen(console, copy);
    game::describe_location(console, copy);
    return {console.screen_lines(), console.cursor_row()};
}

// Stops are compared by name so a failed assertion prints readable words rather than a raw
// enumerator value.
std::string stop_name(Stop stop) {
    switch (stop) {
        case Stop::WaitingForKeys:
            return "waiting for keys";
        case Stop::ProgramEnded:
            return "program ended";
        case Stop::Returned:
            return "returned";
    }
    return "unknown";
}

struct Outcome {
    Stop stop;
    GameState after;
    std::vector<std::string> rows;
};

// state arrives by value, so run_one_command changes only this copy and the caller's before stays
// intact for comparison. The spelling is typed lower-cased and ended with a newline; the screen is
// captured after the command ran.
Outcome type_command(std::string_view spelling, GameState state, console::MemoryConsole& console) {
    console.type(lower_case(spelling) + "\n");
    const Stop stop = run_one_command(console, state);
    return {stop, state, console.screen_lines()};
}

// The turn screen of `before` still stands, with the typed line after the prompt; row 2 holds
// the countdown, and `other_row` (if any) is left to the caller.
void expect_turn_screen(std::string_view spelling, const GameState& before, const Outcome& outcome,
                        int other_row = 0) {
    const TurnScreen turn = turn_screen_of(before);
    // Rows run from 1 to screen_rows while the vector counts from 0, so row r is rows[r - 1].
    for (int row = 1; row <= console::screen_rows; ++row) {
        if (row == 2 || row == other_row) continue;
        const std::string expected =
            row == turn.prompt_row ? padded("> " + std::string(spelling)) : turn.rows[row - 1];
        EXPECT_EQ(outcome.rows[row - 1], expected) << "row " << row;
    }
}

// Nothing happened: run_command came back and left the state and the screen as they were.
void expect_nothing(std::string_view spelling, const GameState& before, const Outcome& outcome) {
    // An assertion rather than an expectation: if the command did not return, the screen is not
    // the turn screen and the row checks would only add noise.
    ASSERT_EQ(stop_name(outcome.stop), stop_name(Stop::Returned));
    EXPECT_EQ(snapshot(outcome.after), snapshot(before));
    expect_turn_screen(spelling, before, outcome);
}

// Each non-empty line takes the next row from row 1; empty entries, the unused slots of a fixed
// text, take no row. Rows after the text through last_row must be blank. Example: three used lines
// with last_row = screen_rows fill rows 1 to 3 and every later row must be blank; last_row = 0
// checks no blank rows at all.
void expect_rows_from_top(std::span<const std::string_view> lines, const Outcome& outcome,
                          int last_row) {
    int row = 1;
    for (std::string_view line : lines) {
        if (line.empty()) continue;
        EXPECT_EQ(outcome.rows[row - 1], padded(std::string(line))) << "row " << row;
        ++row;
    }
    for (; row <= last_row; ++row) EXPECT_EQ(outcome.rows[row - 1], padded("")) << "row " << row;
}

// The rule's action was taken, and only that.
void expect_action(std::string_view spelling, const game::CommandRule& rule,
                   const GameState& before, const Outcome& outcome) {
    if (const auto* screen = std::get_if<game::TextScreen>(&rule.action)) {
        // Its own keys were discarded: it waits for a fresh one.
        ASSERT_EQ(stop_name(outcome.stop), stop_name(Stop::WaitingForKeys));
        EXPECT_EQ(snapshot(outcome.after), snapshot(before));
        // Checked to the last row, so the text screen must leave everything below its text blank.
        expect_rows_from_top(screen->lines, outcome, console::screen_rows);
    } else if (const auto* take = std::get_if<game::Take>(&rule.action)) {
        ASSERT_EQ(stop_name(outcome.stop), stop_name(Stop::Returned)) << "a take does not wait";
        // The expected state is before with just this flag raised to 1; location and the other
        // flags are unchanged.
        GameState taken = before;
        taken.*take->flag = 1;
        EXPECT_EQ(snapshot(outcome.after), snapshot(taken));
        // rows[2] is row 3, where the confirmation stands; row 3 is then left out of the
        // turn-screen comparison.
        EXPECT_EQ(outcome.rows[2], padded(std::string(take->confirmation))) << "row 3";
        expect_turn_screen(spelling, before, outcome, 3);
    } else if (const auto* ending = std::get_if<game::Ending>(&rule.action)) {
        ASSERT_EQ(stop_name(outcome.stop), stop_name(Stop::WaitingForKeys))
            << "the end-of-program prompt waits";
        // With last_row 0, rows below the closing text are not checked as blank; only row 30's
        // prompt is.
        expect_rows_from_top(game::ending_screen(ending->screen).closing_text, outcome, 0);
        EXPECT_EQ(outcome.rows[29], padded("Press any key to continue")) << "row 30";
    } else {
        // Reached only by Quit, HelpScreen, InventoryScreen or Move, which acts_on_a_condition
        // filters out before any rule gets here.
        ADD_FAILURE() << "not a rule with a condition to test";
    }
}

// The quit, help, inventory and movement rules are tried on their own elsewhere; these are the
// rules whose conditions decide where they act.
bool acts_on_a_condition(const game::CommandRule& rule) {
    return std::holds_alternative<game::TextScreen>(rule.action) ||
           std::holds_alternative<game::Take>(rule.action) ||
           std::holds_alternative<game::Ending>(rule.action);
}

// Every conditioned spelling is typed at each location from 1 to location_count with its flag
// tests satisfied, so only the location decides whether it acts; afterwards, at its own place,
// each flag test is broken in turn.
TEST(RuleList, EachSpellingActsWhereItsConditionHoldsAndNowhereElse) {
    int spellings_tried = 0;
    for (const game::CommandRule& rule : game::command_rules) {
        if (!acts_on_a_condition(rule)) continue;
        const game::Condition& condition = rule.condition;
        for (std::string_view spelling : spellings_of(rule)) {
            ++spellings_tried;
            SCOPED_TRACE(std::string(spelling) + " (" + describe_condition(condition) + ")");
            for (int location = 1; location <= game::location_count; ++location) {
                SCOPED_TRACE("at location " + std::to_string(location));
                // A fresh console for each try, so no typed keys or screen content carry over from
                // the previous location.
                console::MemoryConsole console;
                const GameState before = state_for(condition, location, console);
                const Outcome outcome = type_command(spelling, before, console);
                // A rule with any_location must act at every location.
                if (condition.location == game::any_location || condition.location == location) {
                    expect_action(spelling, rule, before, outcome);
                } else {
                    expect_nothing(spelling, before, outcome);
                }
            }
            // At the rule's own place, each flag test failing alone is enough to stop it.
            const int home = condition.location == game::any_location ? 1 : condition.location;
            for (const game::FlagTest& test : flag_tests_of(condition)) {
                SCOPED_TRACE("at location " + std::to_string(home) + " with " +
                             flag_name(test.flag) + " = " + std::to_string(1 - test.value));
                console::MemoryConsole console;
                GameState before = state_for(condition, home, console);
                // Only this flag is flipped; the other tests still hold.
                before.*test.flag = 1 - test.value;
                expect_nothing(spelling, before, type_command(spelling, before, console));
            }
        }
    }
    // All 90 spellings but the 23 of the quit, help, inventory and movement rules.
    EXPECT_EQ(spellings_tried, 67);
}

}  // namespace
