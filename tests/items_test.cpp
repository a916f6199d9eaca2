/*
 * Tests taking and examining the six items. Each TakeCase gives the command, the item's location,
 * the GameState flag the take sets, the confirmation line and the line the inventory lists. A take
 * must set the flag, print the confirmation on row 3 and drop the item's line from the next
 * description, and the item must then appear in the inventory. Taking elsewhere or a second time
 * does nothing. Examining only shows something for held items, and screens shown on the first turn
 * wait for a key typed after the command.
 */
#include <gtest/gtest.h>

#include "game/game.h"
#include "tests/game_fixture.h"

namespace {

using game::GameState;
using game_test::padded;
using game_test::play;
using game_test::prompt_row;
using game_test::run_one_command;
using game_test::shows_turn_screen;
using game_test::Stop;

// The prompt row of the next turn at the state's location.
int next_prompt_row(console::MemoryConsole& console, const GameState& state) {
    // The same steps run_one_command takes before reading a command. The cursor is left on the row
    // where the prompt would go.
    game::draw_turn_screen(console, state);
    game::describe_location(console, state);
    return console.cursor_row();
}

struct TakeCase {
    const char* command;
    int location;
    game::ItemFlag flag;
    const char* confirmation;
    const char* inventory_line;  // on row 5, below the ticket and the popcorn
};

// All six items, each at the location where it lies.
const TakeCase takes[] = {
    {"take blood knife", 33, &GameState::has_blood_knife, "You have taken the Blood Knife.",
     "A blood stained plastic knife."},
    {"take eye of ra", 10, &GameState::has_eye_of_ra, "You have collected the Eye of Ra.",
     "A plastic disc with a eye painted on it."},
    {"take doll", 29, &GameState::has_doll, "You have taken the Doll.",
     "A doll of Dracula. Crudly made in some sweat shop."},
    {"take brain", 18, &GameState::has_brain, "You have taken the Zombie's Brain.",
     "A brain in a glass jar."},
    {"take bell", 12, &GameState::has_bell,
     "You have collected the Captain's Bell from his sunken ship.",
     "The bell from the Captains sunken ship."},
    {"take soul", 43, &GameState::has_soul, "You have taken the Soul of the Ghost.",
     "A bright orb within a jar."},
};

TEST(Items, TakeWhereTheItemLies) {
    for (const TakeCase& c : takes) {
        SCOPED_TRACE(c.command);
        console::MemoryConsole console;
        GameState state = game_test::state_at(c.location, console);
        // The line just above the prompt is taken to be the item's line in the description.
        const int row_before = next_prompt_row(console, state);
        const std::string item_line = console.row_text(row_before - 1);
        console.type(std::string(c.command) + "\n");
        ASSERT_EQ(run_one_command(console, state), Stop::Returned) << "a take does not wait";
        EXPECT_EQ(state.*c.flag, 1);
        EXPECT_EQ(console.row_text(3), padded(c.confirmation));
        // The cursor is left on row 4, just under the confirmation.
        EXPECT_EQ(console.cursor_row(), 4);

        // With the item line gone, the next prompt stands one row higher.
        EXPECT_EQ(next_prompt_row(console, state), row_before - 1) << "the item line is gone";
        EXPECT_NE(console.row_text(row_before - 1), item_line);

        // "i" shows the inventory, which waits for a key. Row 5 must then show the item's line.
        console.type("i\n");
        EXPECT_EQ(run_one_command(console, state), Stop::WaitingForKeys);
        EXPECT_EQ(console.row_text(5), padded(c.inventory_line));
    }
}

// Two cases per item. Taking it at location 1 must leave the flag at 0. Taking it again where it
// lies, with the flag already set, must print nothing on row 3.
TEST(Items, TakesThatDoNothing) {
    for (const TakeCase& c : takes) {
        SCOPED_TRACE(c.command);
        {
            console::MemoryConsole console;
            GameState state = game_test::state_at(1, console);
            console.type(std::string(c.command) + "\n");
            EXPECT_EQ(run_one_command(console, state), Stop::Returned);
            EXPECT_EQ(state.*c.flag, 0) << "taken away from its location";
        }
        console::MemoryConsole console;
        GameState state = game_test::state_at(c.location, console);
        state.*c.flag = 1;
        console.type(std::string(c.command) + "\n");
        EXPECT_EQ(run_one_command(console, state), Stop::Returned);
        EXPECT_EQ(console.row_text(3), padded("")) << "a second take prints nothing";
    }
}

TEST(Items, ExamineOnlyWhatIsHeld) {
    struct Case {
        const char* command;
        game::ItemFlag flag;  // nullptr: held from the start
        int location;
    };
    // Each item is examined at its own location but not held. The command returns and the turn
    // screen stays up.
    for (const Case& c : {Case{"examine eye of ra", &GameState::has_eye_of_ra, 10},
                          Case{"examine blood knife", &GameState::has_blood_knife, 33},
                          Case{"examine doll", &GameState::has_doll, 29},
                          Case{"examine bell", &GameState::has_bell, 12},
                          Case{"examine brain", &GameState::has_brain, 18},
                          Case{"examine soul", &GameState::has_soul, 43}}) {
        SCOPED_TRACE(c.command);
        console::MemoryConsole console;
        GameState state = game_test::state_at(c.location, console);
        console.type(std::string(c.command) + "\n");
        EXPECT_EQ(run_one_command(console, state), Stop::Returned) << "not held: nothing shown";
        EXPECT_TRUE(shows_turn_screen(console));
    }
    // With the eye, knife and doll held at 62, examining each one waits for a key. The turn screen
    // is gone and row 30 is blank, unlike the endings, which show a key prompt there.
    for (const char* command : {"examine eye of ra", "examine blood knife", "examine doll"}) {
        SCOPED_TRACE(std::string(command) + " held, far from where it lay");
        console::MemoryConsole console;
        GameState state = game_test::state_at(62, console);
        state.has_eye_of_ra = state.has_blood_knife = state.has_doll = 1;
        console.type(std::string(command) + "\n");
        EXPECT_EQ(run_one_command(console, state), Stop::WaitingForKeys);
        EXPECT_FALSE(shows_turn_screen(console));
        EXPECT_EQ(console.row_text(30), padded(""));
    }
}

// "ab" leaves the intro, and "examine ticket" runs on the first turn. The ticket text is still on
// row 1 when the script ends.
TEST(Items, ExamineTicketOnTheFirstTurnWaitsForAFreshKey) {
    console::MemoryConsole console;
    console.type("ab");
    console.type("examine ticket\n");
    EXPECT_EQ(play(console), Stop::WaitingForKeys);
    EXPECT_TRUE(console.row_text(1).starts_with("The sorta ticket one"))
        << "the command's own keys do not dismiss the text";

    console::MemoryConsole again;
    again.type("ab");
    again.type("examine popcorn\n");
    // The "x" comes a second after the command, so it dismisses the popcorn text. The next prompt
    // must then be empty.
    again.wait(1000);
    again.type("x");
    again.idle(300);
    EXPECT_EQ(play(again), Stop::WaitingForKeys);
    EXPECT_TRUE(shows_turn_screen(again));
    EXPECT_EQ(again.row_text(prompt_row(again)), padded("> ")) << "the key is not in the command";
}

}  // namespace
