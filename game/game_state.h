// The state of one run. run_game owns it from start-up to the end and passes it down.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace game {

struct GameState {
    int location = 1;  // 1 to 63; 1 is the entrance, 62 the exit archway
    // Item flags, each 0 or 1. The ticket and the popcorn are held from the start.
    int has_ticket = 1;
    int has_popcorn = 1;
    int has_eye_of_ra = 0;
    int has_blood_knife = 0;
    int has_doll = 0;
    int has_brain = 0;
    int has_bell = 0;
    int has_soul = 0;
    int time_allowed = 0;      // seconds
    double deadline = 0;       // seconds since local midnight; may exceed one day
    std::string command_line;  // last command in the form the rules compare (command_form)
    // Entry k-1 names the open directions of location k; filled once at start-up.
    std::array<std::string_view, 63> exits_text{};
};

// An item flag of GameState, as the tables name it.
using ItemFlag = int GameState::*;

}  // namespace game
