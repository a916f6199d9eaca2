// The box shown before the first turn: eight lines of exactly 70 characters.
#pragma once

#include <array>
#include <string_view>

namespace game {

// Printed row by row by start_up below two blank rows; the underscore rows form the box's top and
// bottom and the bars its sides.
inline constexpr std::array<std::string_view, 8> intro_box{{
    "______________________________________________________________________",
    "|Well, it's Friday night, a cold one in October, and you have just   |",
    "|lost your job. On a whim you pull off the road toward a place on the|",
    "|outskirts of town, a place that has seemed to call out to you every |",
    "|time you drove past. Tonight you are about to see what lies within. |",
    "|                                                                    |",
    "|The moon is full, and a warm breeze puts your troubled mind at ease.|",
    "_____________________________________________________________________|",
}};

// Stops the build when any row is not 70 characters: one letter added to a row makes it 71, and
// the box's right edge would no longer line up.
static_assert(
    [] {
        for (std::string_view line : intro_box) {
            if (line.size() != 70) return false;
        }
        return true;
    }(),
    "every intro line is 70 characters");

}  // namespace game
