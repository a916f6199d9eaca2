/*
 * Tests console::Screen's printing rules on a single screen. Text wraps at 80 columns, and a full
 * row leaves its wrap pending until more text comes. A line end on row 29 scrolls rows 1 to 29
 * while row 30 stays put. The reported cursor position counts the pending wrap, and copying pages
 * leaves the cursor alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/screen.h"

namespace {

using console::Screen;

// Assumes text of at most 80 characters.
std::string padded(const std::string& text) {
    return text + std::string(80 - text.size(), ' ');
}

class PrintRules : public ::testing::Test {
protected:
    void SetUp() override { screen.set_mode(); }
    // The game's way of printing a line: the text, then the empty text with a line end.
    void line(const std::string& text) {
        screen.fit_item_on_line(static_cast<int>(text.size()));
        screen.print_item(text, false);
        screen.print_item("", true);
    }
    Screen screen;
};

// An 80-character row followed by a line end must not leave an empty row.
TEST_F(PrintRules, EightyCharacterLineTakesOneRow) {
    // The 80 x's fill row 1 and leave a wrap pending. The line end takes that wrap, so "next" goes
    // on row 2 with no blank row between.
    line(std::string(80, 'x'));
    line("next");
    EXPECT_EQ(screen.row_text(1), std::string(80, 'x'));
    EXPECT_EQ(screen.row_text(2), padded("next"));
    EXPECT_EQ(screen.cursor_row(), 3);
}

TEST_F(PrintRules, EightyThreeCharactersFromColumnOneTakeTwoRows) {
    line(std::string(83, '-'));
    EXPECT_EQ(screen.row_text(1), std::string(80, '-'));
    EXPECT_EQ(screen.row_text(2), padded("---"));
    EXPECT_EQ(screen.cursor_row(), 3);
    EXPECT_EQ(screen.cursor_column(), 1);
}

TEST_F(PrintRules, TextThatDoesNotFitStartsOnTheNextRow) {
    struct Case {
        int length;
        int first_row;
        int cursor_row_after;
    };
    // "> " fills columns 1 and 2 of row 5. 78 characters reach column 80 on row 5, so the cursor
    // ends on row 6. 79 do not fit, so they start on row 6 and end on row 7. 161 start on row 6
    // and fill 80+80+1 columns, so the cursor ends on row 9.
    for (const Case& c : {Case{78, 5, 6}, Case{79, 6, 7}, Case{161, 6, 9}}) {
        SCOPED_TRACE("echo of " + std::to_string(c.length));
        screen.set_mode();
        screen.move_cursor(5, 1);
        screen.print_item("> ", false);
        line(std::string(static_cast<std::size_t>(c.length), 'A'));
        EXPECT_EQ(screen.row_text(c.first_row).substr(0, 1), c.length == 78 ? ">" : "A");
        EXPECT_EQ(screen.cursor_row(), c.cursor_row_after);
    }
}

// The line end after "last" on row 29 scrolls rows 1 to 29 up by one. "first" leaves the screen,
// "second" moves to row 1 and "last" to row 28, while row 30 keeps "bottom".
TEST_F(PrintRules, LineEndOnRow29ScrollsAndRow30StaysPut) {
    screen.move_cursor(30, 1);
    screen.print_item("bottom", false);
    screen.move_cursor(1, 1);
    line("first");
    line("second");
    screen.move_cursor(29, 1);
    line("last");
    EXPECT_EQ(screen.row_text(1), padded("second"));
    EXPECT_EQ(screen.row_text(28), padded("last"));
    EXPECT_EQ(screen.row_text(29), padded(""));
    EXPECT_EQ(screen.row_text(30), padded("bottom"));
    EXPECT_EQ(screen.cursor_row(), 29);
}

// A full row reports the cursor at the start of the next row. Past column 80 on row 29, the cursor
// is still reported on row 29.
TEST_F(PrintRules, PendingWrapIsReportedAsTheNextRow) {
    screen.move_cursor(4, 1);
    screen.print_item(std::string(80, 'w'), false);
    EXPECT_EQ(screen.cursor_row(), 5);
    EXPECT_EQ(screen.cursor_column(), 1);
    screen.move_cursor(29, 75);
    screen.print_item("abcdef", false);
    EXPECT_EQ(screen.cursor_row(), 29) << "never past row 29";
    screen.move_cursor(7, 78);
    screen.print_item("xyz", false);
    screen.clear();  // a clear leaves the wrap pending: the next text starts on row 2
    screen.print_item("a", false);
    EXPECT_EQ(screen.row_text(2), padded("a"));
}

// The first copy keeps the screen as it stood after "snapshot", and the second puts it back, so
// "echo" is gone from row 2. The cursor stays on row 3, where "echo" left it.
TEST_F(PrintRules, PagesCopyWithoutTouchingTheCursor) {
    line("snapshot");
    screen.copy_page(0, 1);
    line("echo");
    screen.copy_page(1, 0);
    EXPECT_EQ(screen.row_text(2), padded(""));
    EXPECT_EQ(screen.cursor_row(), 3);
}

}  // namespace
