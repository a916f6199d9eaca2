// A long random soak of whole games: keys of every kind, real commands from the rule list so that
// the player moves, takes, talks and ends, and now and then the clock set back or forward. The
// state and the screen are checked after every command and on every presented frame; an ended
// game is followed by a fresh one.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "console/keys.h"
#include "game/command_line.h"
#include "game/command_rules.h"
#include "game/game.h"
#include "game/location_table.h"
#include "tests/robustness/robustness.h"

namespace {

using robustness::Stop;

constexpr std::uint32_t soak_seed = 20'240'613;
// Each press comes with its release: 500,000 presses are 10^6 key events.
constexpr std::uint64_t soak_presses = 500'000;
// The prompt takes one key event per pass of 1/30 s; with this much time per event it has
// certainly worked off a command before the keys meant to leave a screen arrive.
constexpr std::int64_t ms_per_event = 34;

constexpr std::array<int, 22> scan_codes{
    console::keys::scan::f1,   console::keys::scan::f2,        console::keys::scan::f3,
    console::keys::scan::f4,   console::keys::scan::f5,        console::keys::scan::f6,
    console::keys::scan::f7,   console::keys::scan::f8,        console::keys::scan::f9,
    console::keys::scan::f10,  console::keys::scan::f11,       console::keys::scan::f12,
    console::keys::scan::home, console::keys::scan::up,        console::keys::scan::page_up,
    console::keys::scan::left, console::keys::scan::right,     console::keys::scan::end,
    console::keys::scan::down, console::keys::scan::page_down, console::keys::scan::insert,
    console::keys::scan::del};
constexpr std::string_view other_punctuation = ".;:-!\"#/()";
constexpr std::string_view command_characters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ ";

struct Counts {
    std::uint64_t presses = 0;
    int games = 0;
    int commands = 0;
    int moves = 0;
    int takes = 0;
    int text_screens = 0;
    int help_screens = 0;
    int inventory_screens = 0;
    int quits = 0;
    int endings = 0;
    int time_outs = 0;
    int bursts = 0;
    int long_lines = 0;
    int clock_changes = 0;
};

// The command line is in the form the rules compare; a spelling meets it in that form too.
const game::CommandRule* rule_spelled(std::string_view line) {
    for (const game::CommandRule& rule : game::command_rules) {
        for (std::string_view spelling : rule.spellings) {
            if (!spelling.empty() && game::command_form(spelling) == line) return &rule;
        }
    }
    return nullptr;
}

bool row_is_blank(const console::Page& page, int row) {
    for (const console::Cell& cell : page[static_cast<std::size_t>(row - 1)]) {
        if (cell.character != ' ') return false;
    }
    return true;
}

class Soak {
public:
    explicit Soak(std::uint32_t seed) : random_(seed) {}

    void run() {
        while (counts_.presses < soak_presses && !::testing::Test::HasFailure()) play_game();
    }
    const Counts& counts() const { return counts_; }

private:
    int between(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    template <typename Range>
    const auto& pick(const Range& range) {
        return range[static_cast<std::size_t>(between(0, static_cast<int>(range.size()) - 1))];
    }

    // Every key of a command lands 1 to 5 ms after the one before.
    template <typename Press>
    void key(Press press) {
        console_->at(next_key_ms_);
        press();
        next_key_ms_ += between(1, 5);
        ++keys_in_command_;
    }
    void type(char c) {
        key([&] { console_->type(std::string_view(&c, 1)); });
    }
    void letter() { type(static_cast<char>((chance(0.5) ? 'a' : 'A') + between(0, 25))); }

    // A key that the prompt ignores: it must leave the command line as it is.
    void ignored_key() {
        switch (between(0, 5)) {
            case 0:
                type(static_cast<char>('0' + between(0, 9)));
                break;
            case 1:
                type('\t');
                break;
            case 2:
                type('\x1b');
                break;
            case 3:
                type(pick(other_punctuation));
                break;
            case 4:
                key([&] { console_->press_scan(pick(scan_codes)); });
                break;
            default:
                key([&] { console_->press_modifier(pick(robustness::lone_modifiers)); });
                break;
        }
    }

    void random_key() {
        const int kind = between(0, 99);
        if (kind < 40) {
            letter();
        } else if (kind < 50) {
            type(' ');
        } else if (kind < 56) {
            type(pick(std::string_view("?',")));
        } else if (kind < 64) {
            type('\b');
        } else {
            ignored_key();
        }
    }

    // A spelling of the rule list, mostly one that can act here, typed in mixed case with ignored
    // keys, corrected typing errors and spaces around it.
    void spelling_command() {
        std::vector<const game::CommandRule*> moves;
        std::vector<const game::CommandRule*> here;
        for (const game::CommandRule& rule : game::command_rules) {
            if (std::holds_alternative<game::Move>(rule.action)) moves.push_back(&rule);
            if (rule.condition.location == state_.location) here.push_back(&rule);
        }
        const int choice = between(0, 99);
        const game::CommandRule* rule = nullptr;
        if (choice >= 90) {
            rule = &pick(game::command_rules);
        } else if (choice >= 50 && !here.empty()) {
            rule = pick(here);
        } else {
            rule = pick(moves);
        }
        std::vector<std::string_view> spellings;
        for (std::string_view spelling : rule->spellings) {
            if (!spelling.empty()) spellings.push_back(spelling);
        }
        for (int n = between(0, 2); n > 0; --n) type(' ');
        for (char c : pick(spellings)) {
            if (chance(0.1)) ignored_key();
            if (chance(0.03)) {
                letter();
                type('\b');
            }
            type(c >= 'A' && c <= 'Z' && chance(0.5) ? static_cast<char>(c - 'A' + 'a') : c);
        }
        for (int n = between(0, 2); n > 0; --n) type(' ');
    }

    void schedule_command() {
        keys_in_command_ = 0;
        next_key_ms_ = std::max(next_key_ms_, console_->now_ms() + 20);
        const int kind = between(0, 999);
        if (kind < 550) {
            spelling_command();
        } else if (kind < 900) {
            for (int n = between(1, 40); n > 0; --n) random_key();
        } else if (kind < 960) {
            for (int n = between(0, 3); n > 0; --n) type(' ');
        } else if (kind < 996) {
            ++counts_.bursts;
            for (int n = between(100, 900); n > 0; --n) random_key();
        } else {
            ++counts_.long_lines;
            for (int n = between(1000, 4000); n > 0; --n) {
                if (chance(0.85)) {
                    letter();
                } else {
                    type(chance(0.7) ? ' ' : '\b');
                }
            }
        }
        if (chance(0.005)) {
            // The clock set back or forward by up to two hours while the command is typed.
            ++counts_.clock_changes;
            console_->at(next_key_ms_);
            console_->jump_clock(std::uniform_int_distribution<std::int64_t>(
                -2 * 3'600'000, 2 * 3'600'000)(random_));
        }
        type('\n');
        // Two presses to leave whatever screen the command brings up (the help screen takes
        // two). At an empty prompt they change nothing.
        next_key_ms_ += (keys_in_command_ * 2 + 8) * ms_per_event + 100;
        type('\b');
        next_key_ms_ += 10;
        type('\b');
        next_key_ms_ += 20;
    }

    void check_frame(const console::Page& page) {
        if (bad_frame_ || robustness::shows_time_out(page)) {
            return;
        }
        if (!robustness::countdown_ms(robustness::countdown_field(page)) ||
            !row_is_blank(page, 30)) {
            bad_frame_ = robustness::lines_of(page);
        }
    }

    // Names the command and shows the screen after a failed check.
    void report(const game::GameState& before) const {
        std::string screen;
        for (const std::string& line : console_->screen_lines()) screen += "|" + line + "|\n";
        ADD_FAILURE() << "after command \"" << state_.command_line << "\" at location "
                      << before.location << ":\n"
                      << screen;
    }

    void check_turn(const game::GameState& before) {
        const std::vector<std::string> lines = console_->screen_lines();
        ASSERT_EQ(lines.size(), 30u);
        for (const std::string& line : lines) ASSERT_EQ(line.size(), 80u);
        EXPECT_EQ(lines[29], robustness::padded("")) << "row 30 outside the end prompt";
        ASSERT_GE(state_.location, 1);
        ASSERT_LE(state_.location, 63);
        EXPECT_EQ(state_.has_ticket, 1);
        EXPECT_EQ(state_.has_popcorn, 1);
        int taken = 0;
        for (game::ItemFlag flag : robustness::item_flags) {
            EXPECT_TRUE(state_.*flag == 0 || state_.*flag == 1);
            EXPECT_GE(state_.*flag, before.*flag) << "an item was given back";
            taken += state_.*flag - before.*flag;
        }
        const std::string& line = state_.command_line;
        if (line != "?") {
            EXPECT_EQ(line.find_first_not_of(command_characters), std::string::npos);
        }
        EXPECT_FALSE(line.starts_with(' ') || line.ends_with(' '));

        // What the turn did must be what the rule of that spelling does, or nothing.
        const bool moved = state_.location != before.location;
        // The prompt leaves its countdown on row 2, even when a long echo scrolled the screen; a
        // help, inventory or text screen has none.
        const bool screen_shown = !robustness::countdown_ms(lines[1].substr(31, 11));
        const game::CommandRule* rule = rule_spelled(line);
        if (rule == nullptr) {
            EXPECT_FALSE(moved || taken != 0 || screen_shown) << "a line of no rule acted";
            return;
        }
        const game::Action& action = rule->action;
        if (const auto* move = std::get_if<game::Move>(&action)) {
            const int to = game::target(game::location_at(before.location), move->direction);
            EXPECT_EQ(state_.location, to == game::no_move ? before.location : to);
            EXPECT_FALSE(taken != 0 || screen_shown);
            counts_.moves += moved ? 1 : 0;
        } else if (const auto* take = std::get_if<game::Take>(&action)) {
            EXPECT_FALSE(moved || screen_shown);
            EXPECT_LE(taken, 1);
            if (taken == 1) {
                EXPECT_EQ(before.*take->flag, 0);
                ++counts_.takes;
            }
        } else if (std::holds_alternative<game::Quit>(action)) {
            ADD_FAILURE() << "the quit rule came back";
        } else if (std::holds_alternative<game::Ending>(action)) {
            EXPECT_FALSE(moved || taken != 0 || screen_shown) << "an ending that did not end";
        } else {
            EXPECT_FALSE(moved || taken != 0);
            if (!screen_shown) return;
            if (const auto* text = std::get_if<game::TextScreen>(&action)) {
                EXPECT_EQ(lines[0], robustness::padded(text->lines[0]));
                ++counts_.text_screens;
            } else if (std::holds_alternative<game::HelpScreen>(action)) {
                ++counts_.help_screens;
            } else {
                ++counts_.inventory_screens;
            }
        }
    }

    void check_end(Stop stop) {
        if (stop == Stop::WaitingForKeys) {
            ASSERT_TRUE(robustness::shows_end_prompt(*console_))
                << "the game waits for a key that the script never gives";
        }
        EXPECT_TRUE(robustness::shows_end_prompt(*console_));
        if (robustness::shows_time_out(*console_)) {
            ++counts_.time_outs;
            return;
        }
        const game::CommandRule* rule = rule_spelled(state_.command_line);
        ASSERT_NE(rule, nullptr) << "the game ended on a line of no rule";
        if (std::holds_alternative<game::Quit>(rule->action)) {
            ++counts_.quits;
        } else {
            EXPECT_TRUE(std::holds_alternative<game::Ending>(rule->action));
            ++counts_.endings;
        }
    }

    void play_game() {
        // Any time of day: some games run across midnight.
        console_.emplace(std::uniform_int_distribution<std::int64_t>(0, 86'399'999)(random_));
        console_->set_key_gap(1);
        console_->on_present = [this](const console::Page& page) { check_frame(page); };
        next_key_ms_ = 1;
        // The intro ends on two typed keys; a lone modifier ends no wait.
        key([&] { console_->press_modifier(pick(robustness::lone_modifiers)); });
        letter();
        key([&] { console_->press_scan(pick(scan_codes)); });
        game::start_up(*console_, state_);
        ++counts_.games;
        for (;;) {
            const game::GameState before = state_;
            schedule_command();
            const Stop stop = robustness::run_one_command(*console_, state_);
            ++counts_.commands;
            if (bad_frame_) {
                std::string frame;
                for (const std::string& line : *bad_frame_) frame += "|" + line + "|\n";
                ADD_FAILURE() << "presented frame with a bad countdown or row 30:\n" << frame;
                return;
            }
            if (stop != Stop::Returned) {
                check_end(stop);
            } else {
                check_turn(before);
            }
            if (::testing::Test::HasFailure()) return report(before);
            if (stop != Stop::Returned) break;
        }
        counts_.presses += console_->keys().press_count();
    }

    std::mt19937 random_;
    std::optional<console::MemoryConsole> console_;
    game::GameState state_;
    std::int64_t next_key_ms_ = 0;
    int keys_in_command_ = 0;
    std::optional<std::vector<std::string>> bad_frame_;
    Counts counts_;
};

TEST(Soak, MillionRandomKeyEventsAcrossWholeGames) {
    SCOPED_TRACE("seed " + std::to_string(soak_seed));
    Soak soak(soak_seed);
    soak.run();
    const Counts& c = soak.counts();
    std::cout << "soak seed " << soak_seed << ": " << c.presses << " presses in " << c.games
              << " games, " << c.commands << " commands, " << c.bursts << " bursts, "
              << c.long_lines << " long lines, " << c.clock_changes << " clock changes; " << c.moves
              << " moves, " << c.takes << " takes, " << c.text_screens << " text, "
              << c.help_screens << " help, " << c.inventory_screens << " inventory screens; "
              << c.endings << " endings, " << c.quits << " quits, " << c.time_outs
              << " time-outs\n";
    EXPECT_GE(c.presses, soak_presses);
    // Every kind of rule has acted, and the countdown has run out.
    EXPECT_GT(c.moves, 0);
    EXPECT_GT(c.takes, 0);
    EXPECT_GT(c.text_screens, 0);
    EXPECT_GT(c.help_screens, 0);
    EXPECT_GT(c.inventory_screens, 0);
    EXPECT_GT(c.endings, 0);
    EXPECT_GT(c.quits, 0);
    EXPECT_GT(c.time_outs, 0);
}

}  // namespace
