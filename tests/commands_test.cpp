/*
 * Plays scripted sessions of the game on a MemoryConsole: each test queues typed keys, pauses and
 * modifier presses, runs the game with play or run_one_command until it stops, and then reads the
 * screen row by row. The tests cover how many key presses close the help and inventory screens,
 * which spellings each command accepts, the quit prompt, lines that match no command, marks the
 * parser sets aside, and keys typed while a text screen closes. Expected rows go through padded so
 * trailing blanks count too.
 */
#include <gtest/gtest.h>

#include "console/keys.h"
#include "game/game.h"
#include "tests/game_fixture.h"

namespace {

using game_test::padded;
using game_test::play;
using game_test::prompt_row;
using game_test::shows_turn_screen;
using game_test::Stop;

// Only row 1 is compared, which is enough to tell the help screen from the turn screen and the
// inventory.
bool shows_help(const console::MemoryConsole& console) {
    return console.row_text(1) ==
           padded("HERE ARE SOME BASIC COMMANDS THAT CAN BE USED IN THE GAME...");
}
bool shows_inventory(const console::MemoryConsole& console) {
    return console.row_text(1) == padded("INVENTORY...");
}

// A game past its intro: the script goes on after the two intro keys.
console::MemoryConsole& start(console::MemoryConsole& console) {
    // Returns the same console so a test can chain its own typing straight after the intro keys.
    console.type("go");
    return console;
}

// Each case types the command, waits a second, then sends its own keys: the help screen closes
// only on the second key press, and a Shift pressed alone may stand for the first press but never
// for the second.
TEST(Commands, HelpScreenTakesTwoPresses) {
    struct Case {
        const char* name;
        void (*after_command)(console::MemoryConsole&);
        bool still_help;
    };
    const Case cases[] = {
        {"no key", [](console::MemoryConsole&) {}, true},
        {"one key", [](console::MemoryConsole& c) { c.type("x"); }, true},
        {"two keys", [](console::MemoryConsole& c) { c.type("xy"); }, false},
        {"a lone Shift counts as the first press",
         [](console::MemoryConsole& c) {
             c.press_modifier(console::keys::shift);
             c.type("y");
         },
         false},
        {"a lone Shift is no second press",
         [](console::MemoryConsole& c) {
             c.type("x");
             c.press_modifier(console::keys::shift);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        console::MemoryConsole console;
        // Lower case and spaces around the word still reach the help command.
        start(console).type("  help \n");
        console.wait(1000);  // the player reads the screen before pressing a key
        c.after_command(console);
        console.idle(200);
        EXPECT_EQ(play(console), Stop::WaitingForKeys);
        // Exactly one of the two screens shows, so a case that closes help must land back on the
        // turn screen.
        EXPECT_EQ(shows_help(console), c.still_help);
        EXPECT_EQ(shows_turn_screen(console), !c.still_help);
    }
}

TEST(Commands, HelpScreenRows) {
    console::MemoryConsole console;
    // The single letter h opens the same screen.
    start(console).type("h\n");
    EXPECT_EQ(play(console), Stop::WaitingForKeys);
    const std::vector<std::string> rows = {
        "HERE ARE SOME BASIC COMMANDS THAT CAN BE USED IN THE GAME...",
        "",
        "NORTH, EAST ,SOUTH, AND WEST - MOVE TO AN AVAILABLE LOCATION",
        "EXAMINE (OBJECT)             - EXAMINE AN OBJECT",
        "USE (OBJECT)                 - USE AN OBJECT",
        "TAKE (OBJECT)                - TAKE OR MOVE AN OBJECT",
        "TALK                         - TALK TO SOMEONE",
        "KILL                         - KILL AT YOUR OWN RISK",
        "INVENTORY                    - VIEW YOUR INVENTORY",
        "HELP                         - VIEW THIS SCREEN",
        "END                          - END GAME",
        "",
        "PRESS ANY KEY..."};
    // Rows 1 to 13 carry the help text and rows 14 to 30 must be blank, which also catches
    // anything of the turn screen left underneath.
    for (int row = 1; row <= 30; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(console.row_text(row), padded(row <= 13 ? rows[row - 1] : ""));
    }
}

TEST(Commands, InventoryTakesOnePressAndListsWhatIsHeld) {
    // Each of the four spellings opens the inventory, and the Enter that ends the command must not
    // count as the key that closes it.
    for (const char* spelling : {"i", "inv", "items", "inventory"}) {
        SCOPED_TRACE(spelling);
        console::MemoryConsole console;
        start(console).type(std::string(spelling) + "\n");
        EXPECT_EQ(play(console), Stop::WaitingForKeys);
        EXPECT_TRUE(shows_inventory(console)) << "the command's own keys do not close it";
        // A fresh game lists two items on rows 3 and 4, between the heading and the closing line
        // on row 6; rows 7 and 8 stay blank.
        const std::vector<std::string> rows = {"INVENTORY...",
                                               "",
                                               "A ticket for this little circus.",
                                               "A bag of over salted porcorn.",
                                               "",
                                               "PRESS ANY KEY..."};
        for (int row = 1; row <= 8; ++row) {
            EXPECT_EQ(console.row_text(row), padded(row <= 6 ? rows[row - 1] : ""));
        }
    }
    // A single key half a second later brings the turn screen back.
    console::MemoryConsole console;
    start(console).type("i\n");
    console.wait(500);
    console.type("x");
    console.idle(200);
    EXPECT_EQ(play(console), Stop::WaitingForKeys);
    EXPECT_TRUE(shows_turn_screen(console));
}

TEST(Commands, InventoryListsItemsInTheirOwnOrder) {
    console::MemoryConsole console;
    game::GameState state = game_test::state_at(1, console);
    // The bell flag is set first, yet the eye disc is listed on row 5 above the bell on row 6, so
    // the list follows its own order and not the order the flags were set.
    state.has_bell = 1;
    state.has_eye_of_ra = 1;
    console.type("i\n");
    EXPECT_EQ(game_test::run_one_command(console, state), Stop::WaitingForKeys);
    EXPECT_EQ(console.row_text(5), padded("A plastic disc with a eye painted on it."));
    EXPECT_EQ(console.row_text(6), padded("The bell from the Captains sunken ship."));
    EXPECT_EQ(console.row_text(8), padded("PRESS ANY KEY..."));
}

TEST(Commands, QuitLeavesTheTurnScreenWithThePromptOnRow30) {
    // Each spelling leaves the turn screen up with its echo upper-cased at the prompt, the
    // continue message on row 30 and a time with a colon on row 2; a Shift alone is no key press,
    // so the game is still waiting.
    for (const char* spelling : {"end", "quit", "exit", "q"}) {
        SCOPED_TRACE(spelling);
        console::MemoryConsole console;
        start(console).type(std::string(spelling) + "\n");
        console.wait(500);
        console.press_modifier(console::keys::shift);  // no typed key: the prompt stays
        EXPECT_EQ(play(console), Stop::WaitingForKeys);
        EXPECT_TRUE(shows_turn_screen(console));
        EXPECT_EQ(console.row_text(prompt_row(console)),
                  padded("> " + console::upper_case(spelling)));
        EXPECT_EQ(console.row_text(30), padded("Press any key to continue"));
        EXPECT_NE(console.row_text(2).find(':'), std::string::npos) << "countdown frozen on row 2";
    }
    console::MemoryConsole console;
    start(console).type("quit\n");
    console.wait(500);
    console.type("x");
    EXPECT_EQ(play(console), Stop::ProgramEnded);
}

TEST(Commands, LinesThatMatchNothingChangeNothing) {
    // Empty and blank lines, a doubled inner space, two directions on one line, a split word and
    // examine bell at location 1 must all return without moving.
    for (const char* line : {"", "    ", "go  north", "north east", "n orth", "examine bell"}) {
        SCOPED_TRACE(std::string("\"") + line + "\"");
        console::MemoryConsole console;
        game::GameState state = game_test::state_at(1, console);
        const game::GameState before = state;
        console.type(std::string(line) + "\n");
        EXPECT_EQ(game_test::run_one_command(console, state), Stop::Returned);
        EXPECT_EQ(state.location, before.location);
        // command_line holds the line upper-cased and trimmed at both ends only, so "go  north" is
        // kept as "GO  NORTH" with its inner spaces.
        EXPECT_EQ(state.command_line,
                  console::trim_left_spaces(console::trim_right_spaces(console::upper_case(line))));
        EXPECT_TRUE(shows_turn_screen(console));
    }
}

TEST(Commands, MarksTypedByHabitDecideNothing) {
    enum class Brings { Reply, Help, MoveNorth, Nothing };
    struct Case {
        const char* typed;
        int location;
        Brings brings;
        const char* reply_opens = "";
    };
    const Case cases[] = {
        {"seriously?", 31, Brings::Reply, "It's just an act mister."},
        {"seriously", 31, Brings::Reply, "It's just an act mister."},
        {"what money?", 61, Brings::Reply, "Don't play dumb with me."},
        {"what money ?", 61, Brings::Reply, "Don't play dumb with me."},
        {"how much?", 61, Brings::Reply, "Fifty bucks."},
        {"no, i haven't", 12, Brings::Reply, "Well you do look familiar."},
        {"no i havent", 12, Brings::Reply, "Well you do look familiar."},
        {"yes i am interested", 26, Brings::Reply, "When you are about to leave, call my name"},
        {"examine scattered displays", 47, Brings::Reply, "Just useless little items."},
        {"?", 1, Brings::Help},
        {" ? ", 1, Brings::Help},
        {"help?", 1, Brings::Help},
        {"north,", 1, Brings::MoveNorth},
        {"??", 1, Brings::Nothing},
        {",,,", 1, Brings::Nothing},
        {"'", 1, Brings::Nothing},
        {"? ?", 1, Brings::Nothing},
        {"", 1, Brings::Nothing},
        {"go  north?", 1, Brings::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\" at location " + std::to_string(c.location));
        console::MemoryConsole console;
        game::GameState state = game_test::state_at(c.location, console);
        console.type(std::string(c.typed) + "\n");
        const Stop stop = game_test::run_one_command(console, state);
        switch (c.brings) {
            case Brings::Reply:
                EXPECT_EQ(stop, Stop::WaitingForKeys);
                EXPECT_TRUE(console.row_text(1).starts_with(c.reply_opens)) << console.row_text(1);
                break;
            case Brings::Help:
                EXPECT_EQ(stop, Stop::WaitingForKeys);
                EXPECT_TRUE(shows_help(console)) << console.row_text(1);
                break;
            case Brings::MoveNorth:
            case Brings::Nothing:
                ASSERT_EQ(stop, Stop::Returned);
                // North from location 1 leads to location 2; every other case must leave the
                // location as it was.
                EXPECT_EQ(state.location, c.brings == Brings::MoveNorth ? 2 : c.location);
                // The echo keeps the marks: only the comparison leaves them out.
                EXPECT_EQ(console.row_text(prompt_row(console)),
                          padded("> " + console::upper_case(c.typed)));
                break;
        }
    }
}

// Keys typed the moment a text screen closes came while the next prompt emptied its queues and
// were lost ("> RTH"): emptying them must take no time.
TEST(Commands, ACommandTypedAsATextScreenClosesArrivesWhole) {
    // Each gap is the time between the space that closes the examine screen and the n of the next
    // command.
    for (const std::int64_t after_ms : {1, 5, 15}) {
        SCOPED_TRACE(std::to_string(after_ms) + " ms after the screen's key");
        console::MemoryConsole console;
        game::GameState state = game_test::state_at(1, console);
        console.type("examine ticket\n");
        console.wait(1000);
        console.type(" ");
        console.set_key_gap(after_ms);
        console.type("n");
        console.set_key_gap(25);
        console.type("orth\n");
        // The first run ends once the examine screen is closed; the second must then read the
        // whole word NORTH.
        ASSERT_EQ(game_test::run_one_command(console, state), Stop::Returned);
        EXPECT_EQ(state.location, 1) << "the text screen changes nothing";
        ASSERT_EQ(game_test::run_one_command(console, state), Stop::Returned);
        EXPECT_EQ(state.command_line, "NORTH");
        EXPECT_EQ(state.location, 2);
    }
}

}  // namespace
