// A command line of 10,000 characters: the echo wraps and scrolls rows 1-29 in every pass while
// the countdown keeps row 2 and row 30 stays blank; Backspace brings the screen back, and the
// line matches nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/game.h"
#include "tests/robustness/robustness.h"

namespace {

using robustness::Stop;

constexpr int line_length = 10'000;
constexpr int kept_length = 78;  // the longest echo that stays on the prompt row
// Slow enough that no event is dropped from the ring and the echo shows every key.
constexpr std::int64_t key_gap_ms = 70;
constexpr std::int64_t pause_ms = 3000;

std::string typed_line() {
    std::string line;
    for (int i = 0; i < line_length; ++i) line += static_cast<char>('a' + i % 26);
    return line;
}

TEST(LongLine, TenThousandCharactersWrapScrollAndComeBack) {
    console::MemoryConsole console;
    game::GameState state;
    robustness::start_game(console, state);
    const game::GameState before = state;
    const std::string line = typed_line();
    const std::string echo = console::upper_case(line);

    const std::int64_t first_key_ms = 1000;
    const std::int64_t last_letter_ms = first_key_ms + (line_length - 1) * key_gap_ms;
    const std::int64_t first_backspace_ms = last_letter_ms + pause_ms;
    const std::int64_t enter_ms =
        first_backspace_ms + (line_length - kept_length - 1) * key_gap_ms + pause_ms;
    console.set_key_gap(key_gap_ms);
    console.at(first_key_ms);
    console.type(line);
    console.at(first_backspace_ms);
    console.type(std::string(line_length - kept_length, '\b'));
    console.at(enter_ms);
    console.type("\n");

    // Noon, far from midnight: the time left is the deadline less the clock.
    const auto deadline_ms = static_cast<std::int64_t>(std::llround(state.deadline * 1000));
    const std::int64_t noon_ms = 12LL * 3600 * 1000;
    std::vector<std::string> prompt_screen;  // the first frame: an empty echo
    std::vector<std::string> long_frame;
    std::vector<std::string> short_frame;
    int frames = 0;
    int bad_frames = 0;
    console.on_present = [&](const console::Page& page) {
        ++frames;
        const std::int64_t now = console.now_ms();
        const std::string countdown = robustness::countdown_field(page);
        const std::string expected = robustness::countdown_text(deadline_ms - noon_ms - now);
        const bool rows_29_30_blank = robustness::row_of(page, 29) == robustness::padded("") &&
                                      robustness::row_of(page, 30) == robustness::padded("");
        if (countdown != expected || !rows_29_30_blank) {
            if (++bad_frames <= 3) {
                ADD_FAILURE() << "frame " << frames << " at " << now << " ms: countdown \""
                              << countdown << "\", expected \"" << expected << "\"; rows 29-30 "
                              << (rows_29_30_blank ? "blank" : "not blank");
            }
        }
        if (prompt_screen.empty()) prompt_screen = robustness::lines_of(page);
        if (now > last_letter_ms + 500 && now < first_backspace_ms - 100) {
            long_frame = robustness::lines_of(page);
        }
        if (now > enter_ms - pause_ms + 500 && now < enter_ms - 100) {
            short_frame = robustness::lines_of(page);
        }
    };
    ASSERT_EQ(robustness::run_one_command(console, state), Stop::Returned);
    EXPECT_EQ(bad_frames, 0);
    ASSERT_FALSE(prompt_screen.empty());
    ASSERT_FALSE(long_frame.empty());
    ASSERT_FALSE(short_frame.empty());

    // 10,000 characters fill 125 rows of 80 from the row below the prompt; the last one ends in
    // column 80, so its wrap is the line end. Rows 1-29 scrolled until the last echo row is 28,
    // with row 29 blank below it; the countdown is drawn over row 2 afterwards.
    const int prompt = robustness::prompt_row(prompt_screen);
    ASSERT_GT(prompt, 0);
    const int echo_rows = line_length / 80;
    std::vector<std::string> scrolled;
    for (int row = 1; row <= 28; ++row) {
        const auto echo_row = static_cast<std::size_t>(echo_rows - 28 + row);
        scrolled.push_back(echo.substr((echo_row - 1) * 80, 80));
    }
    scrolled[1].replace(31, 11, long_frame[1].substr(31, 11));
    scrolled.push_back(robustness::padded(""));
    scrolled.push_back(robustness::padded(""));
    EXPECT_EQ(long_frame, scrolled);

    // Back to 78 characters: the prompt screen as it was, the echo on the prompt row.
    std::vector<std::string> expected = prompt_screen;
    expected[static_cast<std::size_t>(prompt - 1)] = "> " + echo.substr(0, kept_length);
    expected[1].replace(31, 11, short_frame[1].substr(31, 11));
    EXPECT_EQ(short_frame, expected);

    // Enter: a line that no rule spells, so nothing happened and no screen replaced the prompt.
    EXPECT_EQ(state.command_line, echo.substr(0, kept_length));
    EXPECT_EQ(state.location, before.location);
    for (game::ItemFlag flag : robustness::item_flags) EXPECT_EQ(state.*flag, before.*flag);
    std::vector<std::string> after = console.screen_lines();
    after[1].replace(31, 11, short_frame[1].substr(31, 11));
    EXPECT_EQ(after, expected);
}

}  // namespace
