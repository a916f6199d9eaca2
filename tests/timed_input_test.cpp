/*
 * Drives game::read_timed_command through a scripted MemoryConsole and checks what the player
 * sees: the upper-case letter-by-letter echo, which keys are kept or dropped, the wrapping and
 * scrolling of long echoes, the countdown on row 2 and the time-out screen. Prompt ties one
 * console and one game state together, keeps a copy of the screen at every present, and turns the
 * way read() ends into a Stop value. Keys and time are laid out on the console first with type,
 * wait, idle, at and set_key_gap. read() then consumes that script until the command returns or
 * the script runs out.
 */
#include <gtest/gtest.h>

#include <regex>

#include "console/keys.h"
#include "game/game.h"
#include "tests/game_fixture.h"

namespace {

using game_test::padded;
using game_test::prompt_row;
using game_test::Stop;

// One prompt at location 1 with its own console, state and frame log; each test builds a fresh
// one, so frames and result never carry over between cases.
struct Prompt {
    console::MemoryConsole console;
    game::GameState state;
    std::string result;
    bool returned = false;
    std::vector<std::vector<std::string>> frames;  // every frame presented on request

    // seconds_left is the time left on the game's clock; the console starts at time_of_day_ms, 12
    // * 3600 * 1000 by default, which is 12 hours into the day.
    explicit Prompt(double seconds_left = 3599, std::int64_t time_of_day_ms = 12LL * 3600 * 1000)
        : console(time_of_day_ms), state(game_test::state_at(1, console, seconds_left)) {
        // Copying the screen at every present lets tests check intermediate states, such as each
        // echo step and each countdown value, and not only the final screen.
        console.on_present = [this](const console::Page&) {
            frames.push_back(console.screen_lines());
        };
    }

    // Draws location 1 with its prompt and reads one command from the script.
    Stop read() {
        // The screen is drawn the way a turn draws it, so the echo and the countdown land where
        // they do in play.
        try {
            game::draw_turn_screen(console, state);
            game::describe_location(console, state);
            console.print_item("> ", false);
            result = game::read_timed_command(console, state);
            returned = true;
        } catch (const console::ScriptEnded&) {
            return Stop::WaitingForKeys;
        } catch (const console::ProgramEnd&) {
            return Stop::ProgramEnded;
        }
        return Stop::Returned;
    }

    // Row 2 is index 1 of a 0-based frame, and columns 32 to 42 hold the 11-character countdown
    // field; at() throws for a frame that was never presented.
    std::string countdown(std::size_t frame) const { return frames.at(frame)[1].substr(31, 11); }
};

TEST(TimedInput, EchoesInUpperCaseLetterByLetter) {
    // Lower, upper and mixed case must all give the same result and the same echo sequence.
    for (const char* typed : {"help\n", "HELP\n", "hElP\n"}) {
        SCOPED_TRACE(typed);
        Prompt prompt;
        prompt.console.type(typed);
        ASSERT_EQ(prompt.read(), Stop::Returned);
        EXPECT_EQ(prompt.result, "HELP");
        const int row = prompt_row(prompt.console);
        std::vector<std::string> echoes;
        for (const auto& frame : prompt.frames) {
            // Frames are 0-based and rows 1-based, hence row - 1; only changes are kept, because
            // many presents, such as countdown updates, leave the echo row as it was.
            if (echoes.empty() || echoes.back() != frame[row - 1]) echoes.push_back(frame[row - 1]);
        }
        EXPECT_EQ(echoes, (std::vector<std::string>{padded("> "), padded("> H"), padded("> HE"),
                                                    padded("> HEL"), padded("> HELP")}));
        EXPECT_EQ(prompt.console.cursor_row(), 3) << "returns after the countdown's line end";
        EXPECT_TRUE(prompt.console.auto_present());
    }
}

TEST(TimedInput, BackspaceAndIgnoredKeys) {
    struct Case {
        const char* name;
        void (*script)(console::MemoryConsole&);
        const char* result;
    };
    // Each case scripts its keys and gives the exact string the command must return: spaces are
    // kept, letters are upper-cased and dropped keys leave no trace.
    const Case cases[] = {
        {"digits, tab, escape and other punctuation are ignored",
         [](console::MemoryConsole& c) { c.type("n3\t\x1b.;!-\n"); }, "N"},
        {"keys without a character are ignored",
         [](console::MemoryConsole& c) {
             c.type("e");
             // Scan-code and modifier presses carry no character, so only "e" and Enter count.
             c.press_scan(console::keys::scan::up);
             c.press_scan(console::keys::scan::f1);
             c.press_modifier(console::keys::shift);
             c.type("\n");
         },
         "E"},
        {"backspace on an empty line does nothing",
         [](console::MemoryConsole& c) { c.type("\b\bab\b\n"); }, "A"},
        {"question mark, apostrophe and comma are kept",
         [](console::MemoryConsole& c) { c.type("no i haven't, ?\n"); }, "NO I HAVEN'T, ?"},
        {"spaces are kept as typed", [](console::MemoryConsole& c) { c.type("  go  n \n"); },
         "  GO  N "},
        {"enter on an empty line", [](console::MemoryConsole& c) { c.type("\n"); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prompt prompt;
        c.script(prompt.console);
        ASSERT_EQ(prompt.read(), Stop::Returned);
        EXPECT_EQ(prompt.result, c.result);
    }
}

TEST(TimedInput, KeysTypedBeforeThePromptOrAfterEnterAreDropped) {
    Prompt prompt;
    // "xyz" arrives when the turn screen is cleared, before the prompt reads, so it must not be
    // echoed.
    prompt.console.type_on_next_clear("xyz");
    prompt.console.set_key_gap(10);  // faster than the passes: "q" is still queued at Enter
    // With a 10 ms gap, "q" is queued before the pass that handles Enter reads the queue, so it is
    // still waiting when the command ends.
    prompt.console.type("n\nq");
    ASSERT_EQ(prompt.read(), Stop::Returned);
    EXPECT_EQ(prompt.result, "N");
    // The next call starts by emptying both queues, so nothing is left for it.
    prompt.console.idle(100);
    // Reset so that a second return would show; with every key gone, the second read must wait.
    prompt.returned = false;
    EXPECT_EQ(prompt.read(), Stop::WaitingForKeys);
    // The prompt row holds only "> ", so neither "xyz" nor "q" reached the second read.
    EXPECT_EQ(prompt.frames.back()[prompt_row(prompt.console) - 1], padded("> "));
}

TEST(TimedInput, LongEchoesWrapAndScroll) {
    struct Case {
        std::size_t length;
        int first_echo_row_offset;  // from the prompt row
        int last_echo_row;          // 0: on the prompt row
    };
    // 2 + 78 fills all 80 columns of the prompt row; at 79 the whole echo moves to the next row;
    // 600 letters need 8 rows and scroll the screen.
    for (const Case& c : {Case{78, 0, 0}, Case{79, 1, 0}, Case{600, 1, 28}}) {
        SCOPED_TRACE("echo of " + std::to_string(c.length));
        Prompt prompt;
        // One key a millisecond, far faster than the passes, so each pass finds many keys queued.
        prompt.console.set_key_gap(1);
        prompt.console.wait(50);  // after the prompt's opening flush
        prompt.console.type(std::string(c.length, 'a'));
        prompt.console.idle(100);
        EXPECT_EQ(prompt.read(), Stop::WaitingForKeys);
        const auto& frame = prompt.frames.back();
        const int row = prompt_row(prompt.console);
        if (c.length <= 78) {
            EXPECT_EQ(frame[row - 1],
                      "> " + std::string(c.length, 'A') + std::string(78 - c.length, ' '));
        } else if (c.last_echo_row == 0) {
            EXPECT_EQ(frame[row - 1], padded("> "));
            EXPECT_EQ(frame[row], padded(std::string(c.length, 'A')));
        } else {
            // Scrolled: the last echo row is 28, the line end left row 29 blank, row 2 still
            // holds the countdown and row 30 is untouched.
            EXPECT_EQ(frame[27], padded(std::string(c.length % 80, 'A')));
            // 600 = 7 * 80 + 40, so the row above the last echo row is a full 80 letters and has
            // no padding.
            EXPECT_EQ(frame[26], std::string(80, 'A'));
            EXPECT_EQ(frame[28], padded(""));
            EXPECT_EQ(frame[29], padded(""));
            // The countdown stays well formed after the scroll: padded minutes, a colon, a space
            // or digit for the tens of seconds, and three decimals.
            EXPECT_TRUE(
                std::regex_match(frame[1].substr(31, 11), std::regex(" +\\d+:[ \\d]\\d\\.\\d{3}")));
        }
    }
}

TEST(TimedInput, BackspaceBackToAShortLineRestoresTheScreen) {
    Prompt prompt;
    prompt.console.set_key_gap(1);
    prompt.console.wait(50);  // after the prompt's opening flush
    // 300 letters and then 230 backspaces leave 70, short enough for the prompt row, since 2 + 70
    // is at most 80.
    prompt.console.type(std::string(300, 'a') + std::string(230, '\b'));
    prompt.console.idle(100);
    EXPECT_EQ(prompt.read(), Stop::WaitingForKeys);
    const auto& frame = prompt.frames.back();
    const int row = prompt_row(prompt.console);
    EXPECT_EQ(frame[row - 1], padded("> " + std::string(70, 'A')));
    // The title on row 6 at column 34, scrolled away by the long echo, is drawn again.
    EXPECT_EQ(frame[5].find("Marrowgloam"), 33u) << "title back in its place";
}

TEST(TimedInput, CountdownText) {
    struct Case {
        double seconds_left;
        const char* first_frame;
    };
    // Minutes are right-aligned, the tens of seconds show a space in place of a zero, and
    // milliseconds show three digits: 65.004 s is 1 minute, 5 s and 4 ms, "   1: 5.004".
    for (const Case& c :
         {Case{3599, "  59:59.000"}, Case{120, "   2: 0.000"}, Case{119.999, "   1:59.999"},
          Case{65.004, "   1: 5.004"}, Case{0.4, "   0: 0.400"}}) {
        SCOPED_TRACE(c.first_frame);
        Prompt prompt(c.seconds_left);
        prompt.console.idle(10);
        EXPECT_EQ(prompt.read(), Stop::WaitingForKeys);
        ASSERT_FALSE(prompt.frames.empty());
        EXPECT_EQ(prompt.countdown(0), c.first_frame);
        // Only columns 32 to 42 of row 2 carry text; the 31 columns before them and the 38 after
        // them are blank.
        EXPECT_EQ(prompt.frames[0][1].substr(0, 31), std::string(31, ' '));
        EXPECT_EQ(prompt.frames[0][1].substr(42), std::string(38, ' '));
    }
}

// Recognises the time-out screen by its message on row 1 and the continue line on row 30.
bool shows_time_out(const console::MemoryConsole& console) {
    return console.row_text(1).starts_with("You get lost within the") &&
           console.row_text(30) == padded("Press any key to continue");
}

TEST(TimedInput, TimeOutAtZero) {
    Prompt prompt(2.0);
    // The keys never end with Enter, so only the clock can end the prompt.
    prompt.console.type("kil");
    prompt.console.idle(5000);
    EXPECT_EQ(prompt.read(), Stop::WaitingForKeys) << "keys typed at the prompt do not end it";
    EXPECT_TRUE(shows_time_out(prompt.console));
    EXPECT_FALSE(prompt.returned);
    const std::size_t lengths[] = {75, 73, 38};  // the lines carry no trailing spaces
    for (int row = 1; row <= 3; ++row) {
        const std::string text = prompt.console.row_text(row);
        EXPECT_EQ(text.find_last_not_of(' ') + 1, lengths[row - 1]) << text;
    }
    for (int row = 4; row <= 29; ++row) EXPECT_EQ(prompt.console.row_text(row), padded(""));
    ASSERT_FALSE(prompt.frames.empty());
    EXPECT_TRUE(prompt.frames.back()[0].starts_with("You get lost within the"))
        << "the time-out screen is presented before the prompt";
    // Dropping the time-out screen leaves only countdown frames; 2 s at about 30 passes a second
    // gives about 60.
    prompt.frames.pop_back();
    EXPECT_NEAR(static_cast<double>(prompt.frames.size()), 2.0 * 30, 2) << "two seconds of passes";
    for (std::size_t i = 0; i < prompt.frames.size(); ++i) {
        EXPECT_NE(prompt.countdown(i).find(':'), std::string::npos) << "frame " << i;
    }
}

TEST(TimedInput, TimeOutWinsOverEnterInTheSamePass) {
    // Passes fall at 0, 34, 67 ms: the third finds the time run out and reads the Enter.
    Prompt prompt(0.050);
    // The Enter lands at 60 ms, after the 50 ms deadline, so the pass that reads it also finds the
    // time gone.
    prompt.console.at(60);
    prompt.console.type("\n");
    EXPECT_EQ(prompt.read(), Stop::WaitingForKeys);
    EXPECT_FALSE(prompt.returned);
    EXPECT_TRUE(shows_time_out(prompt.console));
}

TEST(TimedInput, TimeOutEndsTheProgramOnAFreshKey) {
    Prompt prompt(1.0);
    // The test only checks that a key pressed after the time-out screen ends the program.
    prompt.console.type("ab");
    // 3000 ms is well past the 1 s deadline, so the time-out screen is already up when "x"
    // arrives.
    prompt.console.wait(3000);
    prompt.console.type("x");
    EXPECT_EQ(prompt.read(), Stop::ProgramEnded);
}

TEST(TimedInput, CountdownRunsAcrossMidnightAndStillTimesOut) {
    // The second intro key at 23:30:00: the deadline lies past midnight.
    Prompt prompt(3599, 23LL * 3600 * 1000 + 30 * 60 * 1000);
    // 3,700 s of idling covers the whole 3599 s countdown, which crosses midnight 1800 s in.
    prompt.console.idle(3700 * 1000);
    std::vector<std::string> countdowns;
    std::int64_t last_present_ms = 0;
    // Replaces the frame-copying callback, so only row 2's countdown field and the time of each
    // present are kept.
    prompt.console.on_present = [&](const console::Page&) {
        countdowns.push_back(prompt.console.row_text(2).substr(31, 11));
        last_present_ms = prompt.console.now_ms();
    };
    EXPECT_EQ(prompt.read(), Stop::WaitingForKeys);
    EXPECT_TRUE(shows_time_out(prompt.console));
    // The last present, the time-out screen, must come within 50 ms of 3,599,000 ms after the
    // console's start.
    EXPECT_NEAR(static_cast<double>(last_present_ms), 3599'000, 50) << "times out on time";
    countdowns.pop_back();  // the time-out screen itself
    const std::regex well_formed(" +\\d{1,2}:[ \\d]\\d\\.\\d{3}");
    // About 30 passes a second over 3599 s gives roughly 108,000 frames.
    ASSERT_GT(countdowns.size(), 100'000u);
    for (std::size_t i = 1; i < countdowns.size(); ++i) {
        ASSERT_TRUE(std::regex_match(countdowns[i], well_formed))
            << "frame " << i << ": " << countdowns[i];
        // Fixed-width, right-aligned fields compare as strings in time order, because a space
        // sorts before any digit; a countdown that rose after midnight would fail here.
        ASSERT_LE(countdowns[i], countdowns[i - 1]) << "frame " << i << " counts up";
    }
}

}  // namespace
