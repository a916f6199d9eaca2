/*
 * Tests the intro screen. The box from game::intro_box must fill rows 3 to 10 with every other row
 * blank, and the cursor must be left just below it. Two typed keys of any kind leave the intro,
 * but lone modifiers do not count. The countdown starts at the second key, however long the intro
 * stayed up, and those two keys never reach the first command.
 */
#include <gtest/gtest.h>

#include "console/keys.h"
#include "game/intro_box.h"
#include "tests/game_fixture.h"

namespace {

using game_test::padded;
using game_test::play;
using game_test::shows_turn_screen;
using game_test::Stop;

// The intro counts as up when row 3 equals the box's first line.
bool shows_intro(const console::MemoryConsole& console) {
    return console.row_text(3) == padded(std::string(game::intro_box[0]));
}

TEST(Intro, BoxStandsOnRows3To10AndNothingElse) {
    console::MemoryConsole console;
    EXPECT_EQ(play(console), Stop::WaitingForKeys);
    const auto lines = console.screen_lines();
    // Row r inside the box is compared with intro_box[r-3]. Every other row must be blank.
    for (int row = 1; row <= 30; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        const bool in_box = row >= 3 && row <= 10;
        EXPECT_EQ(lines[row - 1], padded(in_box ? std::string(game::intro_box[row - 3]) : ""));
    }
    // Index 69 is column 70, where the box's right edge stands on rows 4 and 10.
    EXPECT_EQ(console.row_text(4)[69], '|');
    EXPECT_EQ(console.row_text(10)[69], '|');
    EXPECT_EQ(console.cursor_row(), 11);
    EXPECT_EQ(console.cursor_column(), 1);
}

TEST(Intro, TakesTwoTypedKeysOfAnyKind) {
    struct Case {
        const char* name;
        void (*script)(console::MemoryConsole&);
        bool leaves_intro;
    };
    // Shift, Control and Alt end no wait, so the "a" after them is only the first key and the
    // intro stays. An arrow key and a function key each count as one key.
    const Case cases[] = {
        {"one letter", [](console::MemoryConsole& c) { c.type("a"); }, false},
        {"two letters", [](console::MemoryConsole& c) { c.type("ab"); }, true},
        {"lone modifiers end no wait",
         [](console::MemoryConsole& c) {
             c.press_modifier(console::keys::shift);
             c.press_modifier(console::keys::control);
             c.press_modifier(console::keys::alt);
             c.type("a");
         },
         false},
        {"an arrow key and a function key end one wait each",
         [](console::MemoryConsole& c) {
             c.press_scan(console::keys::scan::up);
             c.press_scan(console::keys::scan::f1);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        console::MemoryConsole console;
        c.script(console);
        EXPECT_EQ(play(console), Stop::WaitingForKeys);
        EXPECT_EQ(shows_intro(console), !c.leaves_intro);
        EXPECT_EQ(shows_turn_screen(console), c.leaves_intro);
    }
}

TEST(Intro, DeadlineIsFixedAtTheSecondKey) {
    console::MemoryConsole console;
    console.type("a");
    console.wait(10 * 60 * 1000);  // ten minutes on the intro screen cost nothing
    console.type("b");
    console.idle(200);
    std::vector<std::string> countdowns;
    // Each time a page is presented, records the 11-character countdown field, columns 32 to 42 of
    // row 2.
    console.on_present = [&](const console::Page&) {
        countdowns.push_back(console.row_text(2).substr(31, 11));
    };
    EXPECT_EQ(play(console), Stop::WaitingForKeys);
    ASSERT_FALSE(countdowns.empty());
    // The full time: the turn screen and the prompt's opening flush take no time on this clock.
    EXPECT_EQ(countdowns.front(), "  59:59.000");
    // After 200 ms of idling, the last frame must still read 59:58.xxx. This shows the countdown
    // started from the full 3599 seconds at the "b".
    EXPECT_EQ(countdowns.back().substr(0, 7), "  59:58");
}

// The keys that end the intro waits never reach the first command.
TEST(Intro, ItsKeysDoNotReachTheFirstCommand) {
    console::MemoryConsole console;
    // Typed as a command, "i" opens the inventory. Here it is the first intro key, so the first
    // prompt must stay empty.
    console.type("ib");
    console.idle(500);
    EXPECT_EQ(play(console), Stop::WaitingForKeys);
    EXPECT_TRUE(shows_turn_screen(console)) << "no inventory screen";
    EXPECT_EQ(console.row_text(game_test::prompt_row(console)), padded("> "));
}

}  // namespace
