// The map: 63 locations, their exits texts, their moves and their description boxes.
#pragma once

#include <array>

#include "game/location.h"

namespace game {

// Row k is location k. north, east, south and west hold the number reached by that move, or
// no_move (0) where the way is closed; start_up copies each exits_text into GameState. Every move
// here has its opposite move back, and location 63 joins 15 and 21: north from 15 reaches 63 and
// north again reaches 21, while south retraces it. Example: at location 3, Move North gives target
// 5, but Move South gives 0, so act leaves the location unchanged and later rules are still tried.
// No row sets description lines or an item line, so describe_location prints only the two rules
// for any of them.
inline constexpr std::array<Location, location_count> location_table{{
    {.number = 1, .exits_text = "NORTH", .north = 2},
    {.number = 2, .exits_text = "SOUTH OR EAST", .east = 3, .south = 1},
    {.number = 3, .exits_text = "EAST, WEST, OR NORTH", .north = 5, .east = 4, .west = 2},
    {.number = 4, .exits_text = "NORTH OR WEST", .north = 6, .west = 3},
    {.number = 5, .exits_text = "EAST OR SOUTH", .east = 6, .south = 3},
    {.number = 6, .exits_text = "EAST, WEST, OR SOUTH", .east = 7, .south = 4, .west = 5},
    {.number = 7, .exits_text = "NORTH OR WEST", .north = 8, .west = 6},
    {.number = 8, .exits_text = "WEST OR SOUTH", .south = 7, .west = 9},
    {.number = 9, .exits_text = "NORTH OR EAST", .north = 10, .east = 8},
    {.number = 10, .exits_text = "EAST, WEST, OR SOUTH", .east = 13, .south = 9, .west = 11},
    {.number = 11, .exits_text = "EAST OR SOUTH", .east = 10, .south = 12},
    {.number = 12, .exits_text = "NORTH", .north = 11},
    {.number = 13, .exits_text = "NORTH OR WEST", .north = 14, .west = 10},
    {.number = 14, .exits_text = "SOUTH OR EAST", .east = 15, .south = 13},
    {.number = 15, .exits_text = "NORTH, EAST, OR WEST", .north = 63, .east = 16, .west = 14},
    {.number = 16, .exits_text = "WEST OR SOUTH", .south = 17, .west = 15},
    {.number = 17, .exits_text = "NORTH, SOUTH, OR EAST", .north = 16, .east = 19, .south = 18},
    {.number = 18, .exits_text = "NORTH", .north = 17},
    {.number = 19, .exits_text = "NORTH OR WEST", .north = 20, .west = 17},
    {.number = 20, .exits_text = "SOUTH", .south = 19},
    {.number = 21, .exits_text = "NORTH, SOUTH, OR WEST", .north = 22, .south = 63, .west = 28},
    {.number = 22, .exits_text = "NORTH, SOUTH, OR EAST", .north = 23, .east = 31, .south = 21},
    {.number = 23, .exits_text = "WEST OR SOUTH", .south = 22, .west = 24},
    {.number = 24, .exits_text = "EAST OR WEST", .east = 23, .west = 25},
    {.number = 25, .exits_text = "NORTH, SOUTH, OR EAST", .north = 44, .east = 24, .south = 26},
    {.number = 26, .exits_text = "NORTH OR SOUTH", .north = 25, .south = 27},
    {.number = 27, .exits_text = "NORTH, EAST, OR WEST", .north = 26, .east = 28, .west = 29},
    {.number = 28, .exits_text = "EAST OR WEST", .east = 21, .west = 27},
    {.number = 29, .exits_text = "EAST OR SOUTH", .east = 27, .south = 30},
    {.number = 30, .exits_text = "NORTH", .north = 29},
    {.number = 31, .exits_text = "EAST OR WEST", .east = 32, .west = 22},
    {.number = 32, .exits_text = "WEST OR SOUTH", .south = 33, .west = 31},
    {.number = 33, .exits_text = "NORTH OR EAST", .north = 32, .east = 34},
    {.number = 34, .exits_text = "WEST OR SOUTH", .south = 35, .west = 33},
    {.number = 35, .exits_text = "NORTH, SOUTH, OR EAST", .north = 34, .east = 42, .south = 36},
    {.number = 36, .exits_text = "NORTH OR SOUTH", .north = 35, .south = 37},
    {.number = 37, .exits_text = "NORTH, SOUTH, OR EAST", .north = 36, .east = 43, .south = 38},
    {.number = 38, .exits_text = "NORTH OR SOUTH", .north = 37, .south = 39},
    {.number = 39, .exits_text = "NORTH OR WEST", .north = 38, .west = 40},
    {.number = 40, .exits_text = "NORTH OR EAST", .north = 41, .east = 39},
    {.number = 41, .exits_text = "SOUTH", .south = 40},
    {.number = 42, .exits_text = "WEST", .west = 35},
    {.number = 43, .exits_text = "WEST", .west = 37},
    {.number = 44, .exits_text = "NORTH, SOUTH, OR WEST", .north = 49, .south = 25, .west = 45},
    {.number = 45, .exits_text = "EAST OR WEST", .east = 44, .west = 46},
    {.number = 46, .exits_text = "NORTH OR EAST", .north = 47, .east = 45},
    {.number = 47, .exits_text = "NORTH, SOUTH, OR EAST", .north = 52, .east = 48, .south = 46},
    {.number = 48, .exits_text = "EAST OR WEST", .east = 49, .west = 47},
    {.number = 49, .exits_text = "NORTH, SOUTH, OR WEST", .north = 50, .south = 44, .west = 48},
    {.number = 50, .exits_text = "NORTH, SOUTH, OR WEST", .north = 55, .south = 49, .west = 51},
    {.number = 51, .exits_text = "EAST OR WEST", .east = 50, .west = 52},
    {.number = 52, .exits_text = "NORTH, SOUTH, OR EAST", .north = 53, .east = 51, .south = 47},
    {.number = 53, .exits_text = "NORTH, SOUTH, OR EAST", .north = 58, .east = 54, .south = 52},
    {.number = 54, .exits_text = "EAST OR WEST", .east = 55, .west = 53},
    {.number = 55, .exits_text = "NORTH, SOUTH, OR WEST", .north = 56, .south = 50, .west = 54},
    {.number = 56, .exits_text = "EAST, WEST, OR SOUTH", .east = 59, .south = 55, .west = 57},
    {.number = 57, .exits_text = "EAST OR WEST", .east = 56, .west = 58},
    {.number = 58, .exits_text = "EAST OR SOUTH", .east = 57, .south = 53},
    {.number = 59, .exits_text = "EAST OR WEST", .east = 60, .west = 56},
    {.number = 60, .exits_text = "EAST OR WEST", .east = 61, .west = 59},
    {.number = 61, .exits_text = "EAST OR WEST", .east = 62, .west = 60},
    {.number = 62, .exits_text = "WEST", .west = 61},
    {.number = 63, .exits_text = "NORTH OR SOUTH", .north = 21, .south = 15},
}};

// Walks the table at compile time and requires row i to carry number i + 1; location_at relies on
// this when it subtracts one.
constexpr bool numbered_in_order() {
    // location_count also sizes the array, so the loop covers every row.
    for (int i = 0; i < location_count; ++i) {
        // Example: a row for location 8 placed at index 8 would carry 8, not 9, and fail here.
        if (location_table[i].number != i + 1) return false;
    }
    return true;
}
// Moving, adding or dropping a row breaks the build instead of making location_at return the wrong
// location. location_at itself checks no range, so callers pass 1 to 63, which the starting
// location 1 and every non-zero target in the table satisfy.
static_assert(numbered_in_order(), "row k of the table is location k");

// The location numbered `number` (1 to 63).
constexpr const Location& location_at(int number) { return location_table[number - 1]; }

}  // namespace game
