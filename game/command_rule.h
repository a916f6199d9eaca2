// One entry of the ordered list of command rules: the spellings it accepts, the condition under
// which it acts and what it does.
#pragma once

#include <array>
#include <string_view>
#include <variant>

#include "game/ending_screen.h"
#include "game/game_state.h"
#include "game/location.h"

namespace game {

struct FlagTest {
    ItemFlag flag = nullptr;
    int value = 0;
};
constexpr FlagTest held(ItemFlag flag) {
    return {flag, 1};
}
constexpr FlagTest not_held(ItemFlag flag) {
    return {flag, 0};
}

inline constexpr int any_location = 0;

// All of its tests must hold: the location (unless any_location) and every flag test given.
struct Condition {
    int location = any_location;
    std::array<FlagTest, 6> flags{};
};

struct Quit {};
struct HelpScreen {};
struct InventoryScreen {};
struct Move {
    Direction direction;
};
struct TextScreen {
    std::array<std::string_view, 4> lines;  // one to four lines; unused ones empty
};
struct Take {
    ItemFlag flag;
    std::string_view confirmation;
};
struct Ending {
    EndingName screen;
};

using Action = std::variant<Quit, HelpScreen, InventoryScreen, Move, TextScreen, Take, Ending>;

struct CommandRule {
    std::array<std::string_view, 4> spellings;  // one to four; unused ones empty
    Condition condition{};
    Action action;
};

}  // namespace game
