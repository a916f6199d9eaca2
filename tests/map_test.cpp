/*
 * Checks the location table as a map. Every open direction must work by its full word, by "go"
 * with the word, and by one lowercase letter through the game's real command handling, and the
 * opposite direction must lead back. It also checks the totals of moves, exits per location and
 * exits texts. A breadth-first search from location 1 checks that every location is reachable and
 * that the archway at 62 is farthest. Walking every move places the locations on a grid, which
 * checks the layout and the walls between neighbours.
 */
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <map>
#include <set>

#include "game/game.h"
#include "game/location_table.h"
#include "tests/game_fixture.h"

namespace {

using game::Direction;
using game::location_at;
using game::location_count;

// The order must match Direction's integer values, because reverse and index_of rely on it. Adding
// 2 modulo 4 gives the opposite: East (1) gives 3, which is West.
constexpr std::array<Direction, 4> directions{Direction::North, Direction::East, Direction::South,
                                              Direction::West};
constexpr std::array<const char*, 4> words{"NORTH", "EAST", "SOUTH", "WEST"};

Direction reverse(Direction d) {
    return directions[(static_cast<int>(d) + 2) % 4];
}
int index_of(Direction d) {
    return static_cast<int>(d);
}

// Where the typed `command` leads from `from`, through the real rule list.
int walk(int from, const std::string& command) {
    console::MemoryConsole console;
    game::GameState state = game_test::state_at(from, console);
    console.type(command + "\n");
    EXPECT_EQ(game_test::run_one_command(console, state), game_test::Stop::Returned);
    return state.location;
}

TEST(Map, EveryMoveAndItsReverseByEverySpelling) {
    int moves = 0;
    for (int from = 1; from <= location_count; ++from) {
        for (Direction d : directions) {
            const int to = target(location_at(from), d);
            const std::string word = words[index_of(d)];
            SCOPED_TRACE(std::to_string(from) + " " + word);
            if (to == game::no_move) {
                EXPECT_EQ(walk(from, word), from) << "a closed direction changes nothing";
                continue;
            }
            ++moves;
            EXPECT_EQ(walk(from, word), to);
            EXPECT_EQ(walk(from, "go " + console::upper_case(word)), to);
            // Adding 32 lowercases an ASCII capital: 'N' (78) becomes 'n' (110).
            EXPECT_EQ(walk(from, std::string(1, static_cast<char>(word[0] + 32))), to);
            EXPECT_EQ(walk(to, words[index_of(reverse(d))]), from) << "the way back";
        }
    }
    // 136 open directions in all. This matches the per-direction totals 33+35+33+35 in
    // CountsAndShape.
    EXPECT_EQ(moves, 136);
}

// Lines with doubled spaces, an abbreviation after GO, an extra word or two directions run
// together move nothing. Leading and trailing spaces are accepted. From 15, "N" must land on 63
// and stop there, because each command makes exactly one move.
TEST(Map, LinesThatAreNoMoves) {
    for (const char* line :
         {"GO  NORTH", "GO N", "GO TO NORTH", "NORTHEAST", " n o", "NORTH WEST"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(walk(1, line), 1);
    }
    EXPECT_EQ(walk(1, "   north   "), 2);
    EXPECT_EQ(walk(15, "N"), 63) << "one move per command";
    EXPECT_EQ(walk(62, "EAST"), 62);
    EXPECT_EQ(walk(62, "W"), 61);
}

TEST(Map, CountsAndShape) {
    std::array<int, 4> per_direction{};
    std::map<int, int> locations_by_moves;
    for (int from = 1; from <= location_count; ++from) {
        SCOPED_TRACE("location " + std::to_string(from));
        const game::Location& here = location_at(from);
        int moves = 0;
        for (Direction d : directions) {
            const int to = target(here, d);
            // find_substring gives 0 when the word is absent. A direction must be named in the
            // exits text exactly when it is open.
            const bool named = console::find_substring(here.exits_text, words[index_of(d)]) != 0;
            EXPECT_EQ(named, to != game::no_move) << words[index_of(d)];
            if (to == game::no_move) continue;
            ++moves;
            ++per_direction[index_of(d)];
            EXPECT_NE(to, from);
            ASSERT_GE(to, 1);
            ASSERT_LE(to, location_count);
            EXPECT_EQ(target(location_at(to), reverse(d)), from);
        }
        ++locations_by_moves[moves];
    }
    EXPECT_EQ(per_direction, (std::array<int, 4>{33, 35, 33, 35}));
    // 9 locations have one exit, 35 have two and 19 have three. That makes 63 locations with
    // 9+70+57 = 136 moves, and none with zero or four exits.
    EXPECT_EQ(locations_by_moves, (std::map<int, int>{{1, 9}, {2, 35}, {3, 19}}));
    std::set<std::string_view> texts;
    for (const game::Location& l : game::location_table) texts.insert(l.exits_text);
    // The 63 locations share only 15 different exits texts.
    EXPECT_EQ(texts.size(), 15u);
}

// shortest_ways[k] counts shortest routes from 1 to k. Each move that reaches k one step farther
// adds the route count of the location it came from. The queue pops locations in order of
// distance, so a location's count is complete before it is used. Location 62 must be the farthest
// at 26 moves, with 4 shortest routes.
TEST(Map, EveryLocationIsReachableAndTheArchwayIsFarthest) {
    std::array<int, location_count + 1> distance{};
    std::array<long, location_count + 1> shortest_ways{};
    distance.fill(-1);
    distance[1] = 0;
    shortest_ways[1] = 1;
    std::deque<int> queue{1};
    while (!queue.empty()) {
        const int from = queue.front();
        queue.pop_front();
        for (Direction d : directions) {
            const int to = target(location_at(from), d);
            if (to == game::no_move) continue;
            if (distance[to] < 0) {
                distance[to] = distance[from] + 1;
                queue.push_back(to);
            }
            if (distance[to] == distance[from] + 1) shortest_ways[to] += shortest_ways[from];
        }
    }
    for (int k = 1; k <= location_count; ++k) {
        EXPECT_GE(distance[k], 0) << k;
        EXPECT_LE(distance[k], distance[62]) << k;
    }
    EXPECT_EQ(distance[62], 26);
    EXPECT_EQ(shortest_ways[62], 4);
}

TEST(Map, LocationsLieOnANineByFifteenGrid) {
    // Place every location by walking: north is one row up, east one column right.
    std::map<int, std::pair<int, int>> cell{{1, {0, 0}}};
    std::deque<int> queue{1};
    // The steps follow the order of directions: north (0,+1), east (+1,0), south (0,-1), west
    // (-1,0).
    constexpr std::array<std::pair<int, int>, 4> step{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};
    while (!queue.empty()) {
        const int from = queue.front();
        queue.pop_front();
        for (Direction d : directions) {
            const int to = target(location_at(from), d);
            if (to == game::no_move) continue;
            const std::pair<int, int> at{cell[from].first + step[index_of(d)].first,
                                         cell[from].second + step[index_of(d)].second};
            // A location reached again by another path must land on the same cell. Otherwise the
            // map could not be drawn on a grid.
            if (cell.insert({to, at}).second) {
                queue.push_back(to);
            } else {
                EXPECT_EQ(cell[to], at) << "location " << to << " placed twice";
            }
        }
    }
    std::map<std::pair<int, int>, int> occupant;
    int min_x = 0, max_x = 0, min_y = 0, max_y = 0;
    for (const auto& [location, at] : cell) {
        EXPECT_TRUE(occupant.insert({at, location}).second) << "two locations in one cell";
        min_x = std::min(min_x, at.first);
        max_x = std::max(max_x, at.first);
        min_y = std::min(min_y, at.second);
        max_y = std::max(max_y, at.second);
    }
    EXPECT_EQ(max_x - min_x + 1, 9);
    EXPECT_EQ(max_y - min_y + 1, 15);
    // Location 1 must be at the bottom-left, and 62 in the top row, seventh column.
    EXPECT_EQ(cell[1], std::make_pair(min_x, min_y)) << "bottom-left";
    EXPECT_EQ(cell[62], std::make_pair(min_x + 6, max_y)) << "top row, seventh column";
    // Each pair of side-by-side cells is checked once, from the left or lower cell. A pair without
    // a move between them counts as a wall, and there must be 14.
    int neighbours_without_move = 0;
    for (const auto& [at, location] : occupant) {
        const auto right = occupant.find({at.first + 1, at.second});
        if (right != occupant.end() && location_at(location).east != right->second) {
            ++neighbours_without_move;
        }
        const auto above = occupant.find({at.first, at.second + 1});
        if (above != occupant.end() && location_at(location).north != above->second) {
            ++neighbours_without_move;
        }
    }
    EXPECT_EQ(neighbours_without_move, 14);
}

}  // namespace
