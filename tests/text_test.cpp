/*
 * Pins down the console's byte-wise text helpers: upper-casing leaves punctuation alone, trimming
 * strips only spaces so tabs survive, comparison is exact and case-sensitive, and slices and space
 * runs clamp negative or oversized counts.
 */
#include <gtest/gtest.h>

#include "console/console.h"

namespace {

using namespace console;

TEST(TextOperations, CaseTrimAndCompareWorkOnBytes) {
    EXPECT_EQ(upper_case("talk to troll?'"), "TALK TO TROLL?'");
    EXPECT_EQ(trim_left_spaces("  \tHELP  "), "\tHELP  ");
    EXPECT_EQ(trim_right_spaces("  HELP \t "), "  HELP \t");
    EXPECT_EQ(trim_left_spaces("    "), "");
    EXPECT_TRUE(string_equals("GO NORTH", "GO NORTH"));
    EXPECT_FALSE(string_equals("GO  NORTH", "GO NORTH"));
    EXPECT_TRUE(string_differs("N", "n"));
}

TEST(TextOperations, SearchAndSlices) {
    // Positions count from 1, so 0 is free to mean not found.
    EXPECT_EQ(find_substring("EAST, WEST, OR NORTH", "NORTH"), 16);
    EXPECT_EQ(find_substring("EAST, WEST, OR NORTH", "EAST"), 1);
    EXPECT_EQ(find_substring("EAST OR WEST", "north"), 0);
    EXPECT_EQ(left_part("HELP", 3), "HEL");
    EXPECT_EQ(left_part("", -1), "");
    EXPECT_EQ(left_part("AB", 9), "AB");
    EXPECT_EQ(char_from_code(65), "A");
    EXPECT_EQ(spaces(3), "   ");
    EXPECT_EQ(spaces(-2), "");
}

}  // namespace
