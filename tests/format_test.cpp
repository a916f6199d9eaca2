/*
 * Checks console::format_with_pattern. The function fills each run of '#' in a pattern with the
 * next number, right-aligned and rounded to the digits after the '.', and copies all other pattern
 * characters as they stand. A negative number takes a '#' position for its minus sign. A number
 * too wide for its field comes out in full, prefixed with '%'.
 */
#include <gtest/gtest.h>

#include "console/console.h"

namespace {

TEST(FormatWithPattern, CountdownFigures) {
    struct Case {
        double minutes;
        double seconds;
        const char* text;
    };
    for (const Case& c :
         {Case{59, 58.987, "  59:58.987"}, Case{59, 15.25, "  59:15.250"},
          Case{10, 0, "  10: 0.000"}, Case{1, 59.6, "   1:59.600"}, Case{1, 5.004, "   1: 5.004"},
          Case{1, 0, "   1: 0.000"}, Case{0, 59.999, "   0:59.999"}, Case{0, 0.4, "   0: 0.400"}}) {
        SCOPED_TRACE(c.text);
        // Two fields with two values. The leading space is literal, so minutes 1 become "   1"
        // (space plus "  1") and seconds 5.004 become " 5.004".
        EXPECT_EQ(console::format_with_pattern(" ###:##.###", {c.minutes, c.seconds}), c.text);
    }
}

TEST(FormatWithPattern, RoundingSignsAndOverflow) {
    struct Case {
        const char* pattern;
        double value;
        const char* text;
    };
    // Worked cases: 1.0005 rounds up to " 1.001". Both -0.4 and -12 fit by using the first '#' for
    // the minus sign. 1440 is too wide for "###", so it comes out as "%1440".
    for (const Case& c :
         {Case{"##.###", 1.0005, " 1.001"}, Case{"##.#", 2.25, " 2.3"}, Case{"###", 0, "  0"},
          Case{"##.###", -0.4, "-0.400"}, Case{"###", -12, "-12"}, Case{"###", 1440, "%1440"},
          Case{"##.###", 123.5, "%123.500"}, Case{"x##y", 7, "x 7y"}}) {
        SCOPED_TRACE(std::string(c.pattern) + " with " + std::to_string(c.value));
        EXPECT_EQ(console::format_with_pattern(c.pattern, {c.value}), c.text);
    }
}

}  // namespace
