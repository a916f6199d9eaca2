// The closing screens that end a run, and the blocks of rows that follow their texts.
#pragma once

#include <array>
#include <string_view>

namespace game {

enum class ClosingLines { Credits, GameOver, BlankLine };

enum class EndingName {
    OutsideTheFence,
    MuscleGuy,
    AlienFreed,
    KillTroll,
    KillDracula,
    KillMummy,
    KillZombie,
    KillDeath,
    KillClown,
    KillKid,
    KillDrunk,
    KillGhost,
};

inline constexpr int ending_count = 12;

struct EndingScreen {
    EndingName name;
    std::array<std::string_view, 8> closing_text;  // two to eight lines; unused ones empty
    ClosingLines closing_lines;
};

}  // namespace game
