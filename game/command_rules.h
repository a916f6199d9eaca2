// The ordered list of command rules. Every rule is tried in this order against the whole command
// line; a move that is made ends the list, and so does an ending.
#pragma once

#include <array>

#include "game/command_rule.h"

namespace game {

inline constexpr std::size_t command_rule_count = 7;

inline constexpr std::array<CommandRule, command_rule_count> command_rules{{
    {.spellings = {"END", "QUIT", "EXIT", "Q"}, .action = Quit{}},
    {.spellings = {"HELP", "H", "?"}, .action = HelpScreen{}},
    {.spellings = {"INVENTORY", "INV", "ITEMS", "I"}, .action = InventoryScreen{}},
    {.spellings = {"GO NORTH", "NORTH", "N"}, .action = Move{Direction::North}},
    {.spellings = {"GO EAST", "EAST", "E"}, .action = Move{Direction::East}},
    {.spellings = {"GO SOUTH", "SOUTH", "S"}, .action = Move{Direction::South}},
    {.spellings = {"GO WEST", "WEST", "W"}, .action = Move{Direction::West}},
}};

}  // namespace game
