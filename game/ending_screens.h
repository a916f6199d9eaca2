// The twelve closing screens that command rules lead to.
#pragma once

#include <array>

#include "game/ending_screen.h"

namespace game {

inline constexpr std::array<EndingScreen, ending_count> ending_screens{{
    {.name = EndingName::OutsideTheFence, .closing_text = {}, .closing_lines = ClosingLines::Credits},
    {.name = EndingName::MuscleGuy, .closing_text = {}, .closing_lines = ClosingLines::BlankLine},
    {.name = EndingName::AlienFreed, .closing_text = {}, .closing_lines = ClosingLines::BlankLine},
    {.name = EndingName::KillTroll, .closing_text = {}, .closing_lines = ClosingLines::BlankLine},
    {.name = EndingName::KillDracula, .closing_text = {}, .closing_lines = ClosingLines::GameOver},
    {.name = EndingName::KillMummy, .closing_text = {}, .closing_lines = ClosingLines::GameOver},
    {.name = EndingName::KillZombie, .closing_text = {}, .closing_lines = ClosingLines::GameOver},
    {.name = EndingName::KillDeath, .closing_text = {}, .closing_lines = ClosingLines::GameOver},
    {.name = EndingName::KillClown, .closing_text = {}, .closing_lines = ClosingLines::GameOver},
    {.name = EndingName::KillKid, .closing_text = {}, .closing_lines = ClosingLines::GameOver},
    {.name = EndingName::KillDrunk, .closing_text = {}, .closing_lines = ClosingLines::GameOver},
    {.name = EndingName::KillGhost, .closing_text = {}, .closing_lines = ClosingLines::GameOver},
}};

static_assert([] {
    for (int i = 0; i < ending_count; ++i) {
        if (static_cast<int>(ending_screens[i].name) != i) return false;
    }
    return true;
}(), "entries stand in the order of EndingName");

constexpr const EndingScreen& ending_screen(EndingName name) {
    return ending_screens[static_cast<int>(name)];
}

}  // namespace game
