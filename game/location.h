// One location of the map: its exits, its moves and its description box.
#pragma once

#include <array>
#include <string_view>

#include "game/game_state.h"

namespace game {

enum class Direction { North, East, South, West };

inline constexpr int location_count = 63;
inline constexpr int no_move = 0;

struct Location {
    int number = 0;
    std::string_view exits_text;  // names the open directions; the compass searches it
    int north = no_move;
    int east = no_move;
    int south = no_move;
    int west = no_move;
    // One to four lines, each a space and up to 71 characters, printed as they stand.
    std::array<std::string_view, 4> description_lines{};
    std::string_view item_line{};  // shown below the box while *item_flag is 0
    ItemFlag item_flag = nullptr;
};

constexpr int target(const Location& location, Direction direction) {
    switch (direction) {
        case Direction::North:
            return location.north;
        case Direction::East:
            return location.east;
        case Direction::South:
            return location.south;
        case Direction::West:
            return location.west;
    }
    return no_move;
}

}  // namespace game
