/*
 * Draws the help and inventory screens; each clears the screen, prints fixed rows and then holds
 * until a typed key arrives, leaving the game state untouched. The inventory lists only the items
 * whose flag in GameState is set.
 */
#include <array>
#include <string_view>

#include "game/game.h"
#include "game/screen_output.h"

namespace game {

namespace {

constexpr std::array<std::string_view, 13> help_lines{{
    "HERE ARE SOME BASIC COMMANDS THAT CAN BE USED IN THE GAME...",
    "",
    "NORTH, EAST ,SOUTH, AND WEST - MOVE TO AN AVAILABLE LOCATION",
    "EXAMINE (OBJECT)             - EXAMINE AN OBJECT",
    "USE (OBJECT)                 - USE AN OBJECT",
    "TAKE (OBJECT)                - TAKE OR MOVE AN OBJECT",
    "TALK                         - TALK TO SOMEONE",
    "KILL                         - KILL AT YOUR OWN RISK",
    "INVENTORY                    - VIEW YOUR INVENTORY",
    "HELP                         - VIEW THIS SCREEN",
    "END                          - END GAME",
    "",
    "PRESS ANY KEY...",
}};

struct InventoryLine {
    ItemFlag flag;
    std::string_view line;
};

// Shown in this order, not in the order the items were taken; each row's member pointer names the
// flag that decides whether the row appears.
constexpr std::array<InventoryLine, 8> inventory_lines{{
    {&GameState::has_ticket, "A ticket for this little circus."},
    {&GameState::has_popcorn, "A bag of over salted porcorn."},
    {&GameState::has_eye_of_ra, "A plastic disc with a eye painted on it."},
    {&GameState::has_blood_knife, "A blood stained plastic knife."},
    {&GameState::has_doll, "A doll of Dracula. Crudly made in some sweat shop."},
    {&GameState::has_brain, "A brain in a glass jar."},
    {&GameState::has_bell, "The bell from the Captains sunken ship."},
    {&GameState::has_soul, "A bright orb within a jar."},
}};

}  // namespace

void show_help_screen(console::Console& console) {
    console.clear_screen();
    // Printed row by row: the empty rows are part of the screen.
    for (std::string_view line : help_lines) print_line(console, line);
    // After the console's own keypress wait, buffered keys are thrown away and one more typed key
    // is required, so a key still waiting in the buffer cannot close the screen.
    console.wait_for_keypress();
    discard_pending_keys(console);
    wait_for_typed_key(console);
}

void show_inventory_screen(console::Console& console, const GameState& state) {
    console.clear_screen();
    print_line(console, "INVENTORY...");
    print_line(console, "");
    for (const InventoryLine& item : inventory_lines) {
        // Only a flag equal to exactly 1 lists the item; with the starting values that is the
        // ticket and the popcorn.
        if (state.*item.flag == 1) print_line(console, item.line);
    }
    print_line(console, "");
    print_line(console, "PRESS ANY KEY...");
    discard_pending_keys(console);
    wait_for_typed_key(console);
}

}  // namespace game
