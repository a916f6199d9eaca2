/*
 * Checks the turn screen that game::draw_turn_screen paints on a MemoryConsole: the title block,
 * the compass whose letters change with the location, the help line, and where the cursor is left
 * for the text that follows. Each case builds a fresh console and game state with
 * game_test::state_at.
 */
#include <gtest/gtest.h>

#include "game/game.h"
#include "tests/game_fixture.h"

namespace {

using game_test::padded;

// left_arm is 36 columns and right_arm 39; with the west letter, " + " and the east letter between
// them, the row is 80 columns, and "+" falls in column 39, under N and over S, both 38 spaces in.
const std::string left_arm = "*" + std::string(33, '-') + "* ";
const std::string right_arm = " *" + std::string(36, '-') + "*";

TEST(TurnScreen, RowsOneToEighteenWithTheCompassOfTheLocation) {
    struct Case {
        int location;
        const char* north;
        const char* west_east;
        const char* south;
    };
    // A space or an empty string stands for a missing direction; west_east holds exactly two
    // characters, west then east.
    for (const Case& c : {Case{1, "N", "  ", ""}, Case{3, "N", "WE", ""}, Case{21, "N", "W ", "S"},
                          Case{62, "", "W ", ""}, Case{2, "", " E", "S"}}) {
        SCOPED_TRACE("location " + std::to_string(c.location));
        console::MemoryConsole console;
        game::GameState state = game_test::state_at(c.location, console);
        game::draw_turn_screen(console, state);
        const std::vector<std::string> expected = {
            "",
            "",
            "",
            "",
            "",
            std::string(33, ' ') + "Marrowgloam",
            "",
            std::string(33, ' ') + "Written by",
            std::string(33, ' ') + "Quillendorf",
            "",
            "",
            "",
            std::string(38, ' ') + c.north,
            left_arm + c.west_east[0] + " + " + c.west_east[1] + right_arm,
            std::string(38, ' ') + c.south,
            "",
            "If you are stuck just type HELP.",
            ""};
        for (int row = 1; row <= 18; ++row) {
            SCOPED_TRACE("row " + std::to_string(row));
            EXPECT_EQ(console.row_text(row), padded(expected[row - 1]));
        }
        // The cursor waits at the start of row 19, below the blank row after the help line.
        EXPECT_EQ(console.cursor_row(), 19);
        EXPECT_EQ(console.cursor_column(), 1);
    }
}

// A wrap left pending by the screen before must not push the turn screen down a row.
TEST(TurnScreen, PendingWrapFromBeforeChangesNothing) {
    console::MemoryConsole console;
    game::GameState state = game_test::state_at(1, console);
    console.move_cursor(10, 1);
    // 80 characters from column 1 of row 10 fill the row and leave the cursor's wrap pending.
    console.print_item(std::string(80, 'x'), false);
    game::draw_turn_screen(console, state);
    EXPECT_EQ(console.row_text(6).find("Marrowgloam"), 33u);
    EXPECT_EQ(console.row_text(17), padded("If you are stuck just type HELP."));
    EXPECT_EQ(console.cursor_row(), 19);
}

}  // namespace
