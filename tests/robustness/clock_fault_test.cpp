// The countdown under a misbehaving clock: games that run across local midnight, and the time of
// day set back or forward while the prompt waits. Every presented frame is checked against the
// time actually left.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "game/command_rules.h"
#include "game/game.h"
#include "tests/robustness/robustness.h"

namespace {

using robustness::Stop;

constexpr std::int64_t second_ms = 1000;
constexpr std::int64_t minute_ms = 60 * second_ms;
constexpr std::int64_t hour_ms = 60 * minute_ms;
constexpr std::int64_t time_allowed_ms = 3599 * second_ms;
constexpr std::int64_t pass_ms = 34;  // a little over 1/30 s
constexpr std::int64_t key_gap_ms = 40;

constexpr std::int64_t time_of_day(std::int64_t h, std::int64_t m, std::int64_t s,
                                   std::int64_t ms = 0) {
    return ((h * 60 + m) * 60 + s) * second_ms + ms;
}

// A game whose countdown starts at `start_time_of_day`, on the two intro keys typed 40 and 80 ms
// after the console starts.
struct TimedGame {
    console::MemoryConsole console;
    game::GameState state;
    std::int64_t start_ms = 0;
    std::int64_t jump_at_ms = 0;  // the clock is set by jump_ms from this virtual time on
    std::int64_t jump_ms = 0;
    std::optional<std::int64_t> time_out_ms;  // when the time-out screen was presented
    int frames = 0;
    int bad_frames = 0;

    explicit TimedGame(std::int64_t start_time_of_day) : console(start_time_of_day - 80) {
        console.set_key_gap(key_gap_ms);
        robustness::start_game(console, state);
        start_ms = console.now_ms();
        EXPECT_EQ(console.seconds_since_midnight(0.001),
                  static_cast<double>(start_time_of_day) / 1000);
        console.on_present = [this](const console::Page& page) { check(page); };
    }

    std::int64_t expected_left() const {
        const std::int64_t now = console.now_ms();
        return time_allowed_ms - (now - start_ms) -
               (jump_ms != 0 && now >= jump_at_ms ? jump_ms : 0);
    }

    void check(const console::Page& page) {
        if (time_out_ms) return;
        if (robustness::shows_time_out(page)) {
            time_out_ms = console.now_ms();
            return;
        }
        ++frames;
        const std::string countdown = robustness::countdown_field(page);
        const bool only_countdown_on_row_2 =
            robustness::text_of(page, 2, 1, 31) == std::string(31, ' ') &&
            robustness::text_of(page, 2, 43, 38) == std::string(38, ' ');
        const std::int64_t left = expected_left();
        if (!robustness::countdown_ms(countdown) || !only_countdown_on_row_2 ||
            (left > 0 && countdown != robustness::countdown_text(left))) {
            if (++bad_frames <= 3) {
                ADD_FAILURE() << "frame at " << console.now_ms() - start_ms << " ms: row 2 \""
                              << robustness::row_of(page, 2) << "\", "
                              << (left > 0 ? robustness::countdown_text(left) : "nothing")
                              << " left";
            }
        }
    }

    // Keys at `at_ms` after the countdown started.
    void type_at(std::int64_t at_ms, std::string_view keys) {
        console.at(start_ms + at_ms);
        console.type(keys);
    }
    void set_clock_at(std::int64_t at_ms, std::int64_t by_ms) {
        jump_at_ms = start_ms + at_ms;
        jump_ms = by_ms;
        console.at(jump_at_ms);
        console.wait(key_gap_ms);  // at() places the next key; the jump goes at the cursor
        console.jump_clock(by_ms);
    }

    // Turns until the game ends or waits for a key it never gets.
    Stop play() {
        for (;;) {
            const Stop stop = robustness::run_one_command(console, state);
            if (stop != Stop::Returned) return stop;
        }
    }
};

std::string inventory_spelling() {
    for (const game::CommandRule& rule : game::command_rules) {
        if (std::holds_alternative<game::InventoryScreen>(rule.action)) {
            return std::string(rule.spellings[0]);
        }
    }
    return {};
}

TEST(ClockFaults, GameAcrossMidnightCountsDownAndTimesOut) {
    struct Case {
        const char* name;
        std::int64_t start;
        std::int64_t screen_from_ms;  // an inventory screen up across midnight, or -1
    };
    const Case cases[] = {
        {"started at 23:30:00, the prompt waits across midnight", time_of_day(23, 30, 0), -1},
        {"started at 23:40:00, a screen is up at midnight", time_of_day(23, 40, 0),
         20 * minute_ms - 30 * second_ms},
        {"the deadline falls on midnight", time_of_day(23, 0, 1), -1},
        {"started half a second before midnight", time_of_day(23, 59, 59, 500), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimedGame game(c.start);
        game.type_at(10 * second_ms, "n\n");
        if (c.screen_from_ms >= 0) {
            game.type_at(c.screen_from_ms, inventory_spelling() + "\n");
            game.type_at(c.screen_from_ms + minute_ms, "x");
        }
        game.type_at(time_allowed_ms + 5 * second_ms, "x");
        EXPECT_EQ(game.play(), Stop::ProgramEnded);
        EXPECT_EQ(game.state.location, 2) << "the move was made";
        EXPECT_TRUE(robustness::shows_time_out(game.console));
        EXPECT_TRUE(robustness::shows_end_prompt(game.console));
        ASSERT_TRUE(game.time_out_ms.has_value());
        EXPECT_GE(*game.time_out_ms - game.start_ms, time_allowed_ms);
        EXPECT_LT(*game.time_out_ms - game.start_ms, time_allowed_ms + pass_ms) << "late";
        EXPECT_GT(game.frames, 100'000);
        EXPECT_EQ(game.bad_frames, 0);
    }
}

// A deadline that passed hours ago while a screen waited must time out at the next prompt, not
// come back as a fresh countdown. The time of day tells the difference only modulo a day, with an
// hour kept for a clock set back: so up to 22 hours past.
TEST(ClockFaults, DeadlineLongPassedWhileAScreenWaitsTimesOut) {
    struct Case {
        const char* name;
        std::int64_t start;
        std::int64_t screen_left_ms;  // when the key that leaves the screen comes
        std::int64_t set_by_ms;       // the clock set forward by this while the screen is up
    };
    const Case cases[] = {
        {"13 hours past", time_of_day(12, 0, 0), time_allowed_ms + 13 * hour_ms, 0},
        {"13 hours past, across midnight", time_of_day(20, 0, 0), time_allowed_ms + 13 * hour_ms,
         0},
        {"22 hours past", time_of_day(9, 0, 0), time_allowed_ms + 22 * hour_ms, 0},
        {"the clock set forward 14 hours", time_of_day(12, 0, 0), 5 * minute_ms, 14 * hour_ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimedGame game(c.start);
        game.type_at(10 * second_ms, inventory_spelling() + "\n");
        if (c.set_by_ms != 0) game.set_clock_at(minute_ms, c.set_by_ms);
        game.type_at(c.screen_left_ms, "x");
        game.type_at(c.screen_left_ms + 5 * second_ms, "x");
        EXPECT_EQ(game.play(), Stop::ProgramEnded);
        EXPECT_TRUE(robustness::shows_time_out(game.console));
        ASSERT_TRUE(game.time_out_ms.has_value());
        EXPECT_LT(*game.time_out_ms - game.start_ms, c.screen_left_ms + pass_ms)
            << "the first pass of the next prompt times out";
        EXPECT_EQ(game.bad_frames, 0);
    }
}

TEST(ClockFaults, ClockSetWhileThePromptWaits) {
    struct Case {
        const char* name;
        std::int64_t start;
        std::int64_t set_by_ms;
        bool times_out;
    };
    const Case cases[] = {
        {"set forward an hour", time_of_day(12, 0, 0), hour_ms, true},
        {"set back an hour", time_of_day(12, 0, 0), -hour_ms, false},
        {"set forward an hour across midnight", time_of_day(23, 30, 0), hour_ms, true},
        {"set back an hour across midnight", time_of_day(0, 10, 0), -hour_ms, false},
        // more than the hour allowed for would show more than the time allowed
        {"set back two hours", time_of_day(12, 0, 0), -2 * hour_ms, true},
        {"set forward by less than the time left", time_of_day(12, 0, 0), 30 * minute_ms, false},
    };
    const std::int64_t set_at_ms = 20 * second_ms;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimedGame game(c.start);
        game.set_clock_at(set_at_ms, c.set_by_ms);
        if (c.times_out) {
            game.type_at(set_at_ms + 20 * second_ms, "x");
            EXPECT_EQ(game.play(), Stop::ProgramEnded);
            EXPECT_TRUE(robustness::shows_time_out(game.console));
            ASSERT_TRUE(game.time_out_ms.has_value());
            EXPECT_GE(*game.time_out_ms - game.start_ms, set_at_ms);
            EXPECT_LT(*game.time_out_ms - game.start_ms, set_at_ms + pass_ms);
        } else {
            game.console.idle(minute_ms);  // a minute more at the prompt, then the script ends
            EXPECT_EQ(game.play(), Stop::WaitingForKeys) << "the prompt still waits";
            EXPECT_FALSE(game.time_out_ms.has_value());
            EXPECT_GT(game.frames, 2000);
        }
        EXPECT_EQ(game.bad_frames, 0);
    }
}

}  // namespace
