// Floods of key events far beyond what the two key queues hold: the ring keeps its newest
// events, the type-ahead buffer its first keys, and nothing typed before a prompt reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <variant>

#include "console/key_queues.h"
#include "console/keys.h"
#include "game/command_rules.h"
#include "game/game.h"
#include "game/location_table.h"
#include "tests/robustness/robustness.h"

namespace {

using robustness::Stop;

constexpr std::size_t flood_keys = 10'000;  // each a press and a release: 20,000 key events

// A text screen that the game shows at its start, wherever the player stands.
const game::CommandRule* text_screen_rule(const game::GameState& state) {
    for (const game::CommandRule& rule : game::command_rules) {
        if (!std::holds_alternative<game::TextScreen>(rule.action)) continue;
        if (rule.condition.location != game::any_location) continue;
        if (std::all_of(rule.condition.flags.begin(), rule.condition.flags.end(),
                        [&](const game::FlagTest& test) {
                            return test.flag == nullptr || state.*test.flag == test.value;
                        })) {
            return &rule;
        }
    }
    return nullptr;
}

std::string flood_letters(char first, char last) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> letter(first, last);
    std::string letters;
    for (std::size_t i = 0; i < flood_keys; ++i) letters += static_cast<char>(letter(random));
    return letters;
}

TEST(KeyFlood, QueuesKeepTheNewestEventsAndTheFirstTypedKeys) {
    console::KeyQueues keys;
    std::vector<int> events;
    for (int i = 0; i < static_cast<int>(flood_keys); ++i) {
        const int code = 1000 + i;
        keys.press(std::to_string(i), code);
        keys.release(code);
        events.push_back(code);
        events.push_back(-code);
    }
    ASSERT_EQ(keys.event_count(), console::key_event_capacity);
    for (std::size_t i = events.size() - console::key_event_capacity; i < events.size(); ++i) {
        ASSERT_EQ(keys.read_key_event(), events[i]) << "event " << i;
    }
    EXPECT_EQ(keys.read_key_event(), 0);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(keys.read_typed_key(), std::to_string(i));
    EXPECT_EQ(keys.read_typed_key(), "");
}

// A flood that lands while a text screen waits or while the turn screen is drawn is gone when
// the next prompt starts: that command is only what was typed at the prompt.
TEST(KeyFlood, FloodBeforeThePromptNeverReachesTheCommand) {
    enum class Where { TextScreen, TurnScreen };
    for (const Where where : {Where::TextScreen, Where::TurnScreen}) {
        SCOPED_TRACE(where == Where::TextScreen ? "while a text screen waits"
                                                : "while the turn screen is drawn");
        console::MemoryConsole console;
        game::GameState state;
        robustness::start_game(console, state);
        if (where == Where::TextScreen) {
            const game::CommandRule* rule = text_screen_rule(state);
            ASSERT_NE(rule, nullptr) << "no text screen acts at the start";
            console.at(1000);
            console.type(std::string(rule->spellings[0]) + "\n");
            // Lone modifiers reach the ring only, so the whole flood lands while the screen
            // waits for its typed key.
            console.wait(3000);
            console.set_key_gap(1);
            for (std::size_t i = 0; i < flood_keys; ++i) {
                console.press_modifier(robustness::lone_modifiers[i % 5]);
            }
            console.wait(100);
            console.type("x");
            ASSERT_EQ(robustness::run_one_command(console, state), Stop::Returned);
            EXPECT_EQ(console.row_text(1),
                      robustness::padded(std::get<game::TextScreen>(rule->action).lines[0]));
            EXPECT_EQ(console.keys().event_count(), console::key_event_capacity);
            EXPECT_EQ(console.keys().typed_count(), 0u);
        } else {
            console.type_on_next_clear(flood_letters('a', 'z'));
            game::draw_turn_screen(console, state);
            EXPECT_EQ(console.keys().event_count(), console::key_event_capacity);
            EXPECT_EQ(console.keys().typed_count(), console::type_ahead_capacity);
        }
        // Emptying a full ring takes the prompt a while on this console's clock, and what is
        // typed meanwhile is emptied too; the command comes well after.
        console.at(console.now_ms() + 30'000);
        console.set_key_gap(40);
        console.type("n\n");
        const int from = state.location;
        ASSERT_EQ(robustness::run_one_command(console, state), Stop::Returned);
        EXPECT_EQ(state.command_line, "N");
        EXPECT_EQ(state.location, game::location_at(from).north);
    }
}

// 20,000 events at a waiting prompt, far more than the ring holds: it drops its oldest.
TEST(KeyFlood, FloodAtThePromptKeepsItsNewestEvents) {
    console::MemoryConsole console;
    game::GameState state;
    robustness::start_game(console, state);
    console.type_on_next_clear(std::string(100, 'z'));
    const std::string flood = flood_letters('a', 'y');
    console.at(30'000);
    console.set_key_gap(1);
    console.type(flood + "\n");
    std::size_t most_events = 0;
    std::size_t most_typed = 0;
    console.on_present = [&](const console::Page&) {
        most_events = std::max(most_events, console.keys().event_count());
        most_typed = std::max(most_typed, console.keys().typed_count());
    };
    ASSERT_EQ(robustness::run_one_command(console, state), Stop::Returned);
    // Full: the pass that presented a frame had taken one event.
    EXPECT_EQ(most_events, console::key_event_capacity - 1);
    EXPECT_EQ(most_typed, console::type_ahead_capacity);
    EXPECT_EQ(state.location, 1);

    // The prompt read the oldest waiting event in every pass: first the flood's opening letters,
    // before the ring was full; then, while it overflowed, a letter here and there; then the
    // newest 8,191 events, about half of them releases, less the few that the releases coming
    // after the Enter pushed out.
    const std::string upper_flood = console::upper_case(flood);
    const std::string& line = state.command_line;
    EXPECT_EQ(line.find('Z'), std::string::npos) << "a key from before the prompt";
    EXPECT_LT(line.size(), flood.size()) << "no event was dropped";
    bool in_order = true;
    for (std::size_t next = 0; char c : line) {
        next = upper_flood.find(c, next);
        if (next == std::string::npos) {
            in_order = false;
            break;
        }
        ++next;
    }
    EXPECT_TRUE(in_order) << "letters the flood does not have in that order";
    EXPECT_TRUE(line.starts_with(upper_flood.substr(0, 50)));
    EXPECT_TRUE(line.ends_with(upper_flood.substr(flood.size() - 4080)));

    // The type-ahead buffer kept the flood's first 15 keys, as typed.
    for (std::size_t i = 0; i < console::type_ahead_capacity; ++i) {
        EXPECT_EQ(console.keys().read_typed_key(), flood.substr(i, 1));
    }
    EXPECT_EQ(console.keys().read_typed_key(), "");
}

}  // namespace
