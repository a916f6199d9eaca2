/*
 * Tests the game's endings. Each entry in the table pairs a command with the location where it
 * ends the game, the number of text rows the ending prints, and the block of fixed rows that
 * follows. Each command is run as one turn on a fresh state from the fixture. The tests then check
 * the rows on screen, check that the ending waits for a key typed after it, and check that the
 * same commands do nothing anywhere else. Handing over the items needs all six flags set and
 * location 62, and a scripted route from start-up reaches the credits.
 */
#include <gtest/gtest.h>

#include "console/keys.h"
#include "game/game.h"
#include "tests/game_fixture.h"

namespace {

using game::GameState;
using game_test::padded;
using game_test::play;
using game_test::run_one_command;
using game_test::Stop;

// Which fixed rows follow an ending's text. expect_ending_rows turns each value into its exact row
// contents.
enum class Block { Credits, GameOver, BlankLine };

struct EndingCase {
    const char* command;
    int location;
    int text_lines;
    Block block;
};

// Some locations hold two endings: 61 has "punch clown" and "kill clown", and 18 has "kill kid"
// and "kill drunk". APlayThroughToTheCredits reuses endings[0] as the credits layout.
const EndingCase endings[] = {
    {"punch clown", 61, 6, Block::Credits},   {"muscle guy", 62, 4, Block::BlankLine},
    {"free alien", 48, 8, Block::BlankLine},  {"kill troll", 12, 4, Block::BlankLine},
    {"kill dracula", 20, 4, Block::GameOver}, {"kill mummy", 42, 4, Block::GameOver},
    {"kill zombie", 30, 5, Block::GameOver},  {"kill death", 31, 3, Block::GameOver},
    {"kill clown", 61, 2, Block::GameOver},   {"kill kid", 18, 3, Block::GameOver},
    {"kill drunk", 18, 4, Block::GameOver},   {"kill ghost", 43, 2, Block::GameOver},
};

// Checks the whole screen for one ending. Rows 1 to text_lines must not be blank, the block sits
// directly below them, every row after the block up to 29 is blank, and row 30 holds the key
// prompt. For example, "kill death" has 3 text rows and GameOver, so rows 4 to 6 must be blank,
// "Game Over..." and blank, and rows 7 to 29 must be blank.
void expect_ending_rows(const console::MemoryConsole& console, const EndingCase& c) {
    const int n = c.text_lines;
    for (int row = 1; row <= n; ++row) {
        EXPECT_NE(console.row_text(row), padded("")) << "text row " << row;
    }
    std::vector<std::string> block;
    switch (c.block) {
        case Block::Credits:
            // The 80 dashes followed by "---" are what an 83-dash line gives when it wraps at 80
            // columns.
            block = {"",
                     "",
                     std::string(80, '-'),
                     "---",
                     "Thank you for playing",
                     "",
                     "-Marrowgloam-",
                     "",
                     "Written by Quillendorf"};
            break;
        case Block::GameOver:
            block = {"", "Game Over...", ""};
            break;
        case Block::BlankLine:
            block = {""};
            break;
    }
    for (std::size_t i = 0; i < block.size(); ++i) {
        EXPECT_EQ(console.row_text(n + 1 + static_cast<int>(i)), padded(block[i]))
            << "row " << n + 1 + static_cast<int>(i);
    }
    // The first blank row comes right after the block. For Credits with 6 text rows, the block
    // fills rows 7 to 15, so rows 16 to 29 are checked.
    for (int row = n + 1 + static_cast<int>(block.size()); row <= 29; ++row) {
        EXPECT_EQ(console.row_text(row), padded("")) << "row " << row;
    }
    EXPECT_EQ(console.row_text(30), padded("Press any key to continue"));
}

// Each case is played twice. First, the keys typed before the wait and a lone Shift pressed after
// it must leave the ending still waiting when the script runs out. Second, a plain "x" typed after
// the wait must end the program with exit code 0.
TEST(Endings, EachCommandReachesItsScreenAndEndsOnAFreshKey) {
    for (const EndingCase& c : endings) {
        SCOPED_TRACE(std::string(c.command) + " at " + std::to_string(c.location));
        {
            console::MemoryConsole console;
            GameState state = game_test::state_at(c.location, console);
            console.type(std::string(c.command) + "\n");
            console.wait(500);
            console.press_modifier(console::keys::shift);
            EXPECT_EQ(run_one_command(console, state), Stop::WaitingForKeys)
                << "neither the command's keys nor a lone Shift end it";
            expect_ending_rows(console, c);
        }
        console::MemoryConsole console;
        GameState state = game_test::state_at(c.location, console);
        console.type(std::string(c.command) + "\n");
        console.wait(500);
        console.type("x");
        EXPECT_EQ(run_one_command(console, state), Stop::ProgramEnded);
    }
}

TEST(Endings, CommandsAwayFromTheirLocationDoNothing) {
    for (const EndingCase& c : endings) {
        SCOPED_TRACE(c.command);
        console::MemoryConsole console;
        // Location 62 serves as the place away from home for every command except "muscle guy",
        // whose own location is 62, so that one is tried at 26.
        GameState state = game_test::state_at(c.location == 62 ? 26 : 62, console);
        console.type(std::string(c.command) + "\n");
        EXPECT_EQ(run_one_command(console, state), Stop::Returned);
    }
}

// For each spelling, each of the six flags is cleared in turn with the other five set, at 62. Then
// all six are set at 61. Every run must return normally, so neither spelling ends the game unless
// all six items are held at 62.
TEST(Endings, HandingOverNeedsAllSixItemsAtTheArchway) {
    // Pointers to GameState members, used with .* so the loops can set or clear any flag by its
    // index.
    const game::ItemFlag items[] = {&GameState::has_eye_of_ra, &GameState::has_blood_knife,
                                    &GameState::has_doll,      &GameState::has_brain,
                                    &GameState::has_bell,      &GameState::has_soul};
    for (const char* command : {"exit attraction", "hand over items"}) {
        for (std::size_t missing = 0; missing < std::size(items); ++missing) {
            SCOPED_TRACE(std::string(command) + ", missing item " + std::to_string(missing));
            console::MemoryConsole console;
            GameState state = game_test::state_at(62, console);
            for (game::ItemFlag item : items) state.*item = 1;
            state.*items[missing] = 0;
            console.type(std::string(command) + "\n");
            EXPECT_EQ(run_one_command(console, state), Stop::Returned);
        }
        SCOPED_TRACE(std::string(command) + " with all six next door");
        console::MemoryConsole console;
        GameState state = game_test::state_at(61, console);
        for (game::ItemFlag item : items) state.*item = 1;
        console.type(std::string(command) + "\n");
        EXPECT_EQ(run_one_command(console, state), Stop::Returned);
    }
}

// A whole game: the six items collected and handed over reach the credits.
TEST(Endings, APlayThroughToTheCredits) {
    // Each pair is a string of moves, each letter typed as its own line, then the command given
    // where the moves end. The items are collected in this order: eye of ra, bell, brain, doll,
    // blood knife, soul. The route then walks to the archway and hands them over.
    const std::pair<const char*, const char*> route[] = {
        {"NENEENWN", "take eye of ra"},
        {"WS", "take bell"},
        {"NEENEESS", "take brain"},
        {"NNWNNWWW", "take doll"},
        {"EEENEES", "take blood knife"},
        {"ESSSE", "take soul"},
        {"WNNNWNWWNWWNNNNNEEEE", "hand over items"}};
    console::MemoryConsole console;
    console.set_key_gap(80);  // slower than the prompt reads keys: nothing is typed ahead
    // "g" and "o" are the two typed keys that end the intro's waits, so neither reaches a command.
    console.type("go");
    for (const auto& [moves, command] : route) {
        for (const char move : std::string(moves)) console.type(std::string(1, move) + "\n");
        console.type(std::string(command) + "\n");
    }
    // The script runs out while the credits wait for a key.
    EXPECT_EQ(play(console), Stop::WaitingForKeys);
    expect_ending_rows(console, endings[0]);
    EXPECT_TRUE(console.row_text(1).starts_with("You are standing outside the fence"));
}

}  // namespace
