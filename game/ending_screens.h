// The twelve closing screens that command rules lead to.
#pragma once

#include <array>

#include "game/ending_screen.h"

namespace game {

// Indexed by EndingName, so entry i must hold the ending whose enumerator has value i.
// show_ending_screen prints closing_text through print_lines, which skips empty strings, so the
// unused slots of an entry add no rows; the closing_lines block then follows. Here only
// OutsideTheFence ends with Credits, MuscleGuy, AlienFreed and KillTroll end with a single blank
// line, and the other eight end with Game Over. A screen is reached through the Ending action of a
// command rule.
inline constexpr std::array<EndingScreen, ending_count> ending_screens{{
    {.name = EndingName::OutsideTheFence,
     .closing_text = {{
         "You are standing outside the fence, looking back at the plywood walls.",
         "Everything goes dark. You wake up in the back seat of your car, and when you",
         "look out the window there is no trace of the place, just an empty field.",
         "You are just glad to have made it out alive. As you climb into the front",
         "seat, you notice a sign taped to the dashboard, painted in dripping letters:",
         "At over ten years of age, there is no prize for you. Sorry.",
     }},
     .closing_lines = ClosingLines::Credits},
    {.name = EndingName::MuscleGuy,
     .closing_text = {{
         "As soon as you say his name, Muscle Guy appears beside you with a nod.",
         "Months of training later, you have a six-pack you never dreamed of,",
         "and you have won a few bodybuilding contests along the way. Not bad",
         "for one Friday night.",
     }},
     .closing_lines = ClosingLines::BlankLine},
    {.name = EndingName::AlienFreed,
     .closing_text = {{
         "Without a moment to spare, you grab a fire extinguisher and smash the",
         "glass prison. The liquid floods the floor and the being climbs out.",
         "It raises its long arms and calls out to its people in a voice you feel",
         "in your bones. A blinding light fills the room and everything goes dark.",
         "You wake up beside the highway. Far off you hear explosions, and people",
         "crying out for help. Perhaps freeing it was not such a great idea.",
         "What have you done? Find out in the sequel. Stay tuned for -Zorvanth",
         "Adventure-",
     }},
     .closing_lines = ClosingLines::BlankLine},
    {.name = EndingName::KillTroll,
     .closing_text = {{
         "The Troll looks upon you with fear in his eyes as your hands find his",
         "throat. You squeeze and squeeze, and his stage make-up smears all over",
         "your fingers. Before long security grabs you by the arms and throws you",
         "out into the parking lot.",
     }},
     .closing_lines = ClosingLines::BlankLine},
    {.name = EndingName::KillDracula,
     .closing_text = {{
         "With one quick blow, you knock the actor playing Dracula to the floor.",
         "You keep at it until he stops moving. You expected to be thanked for",
         "ridding the world of a vampire. Instead, the judge gives you life in",
         "prison. He was just a guy in a cape.",
     }},
     .closing_lines = ClosingLines::GameOver},
    {.name = EndingName::KillMummy,
     .closing_text = {{
         "Your mind begin's to race, this is a real monster! You kick the mummy as",
         "hard as you can. She cries out in pain, in a voice that is all too human.",
         "You run for it and do not stop until you reach your car. You are now a",
         "wanted man, and the police have your picture on the evening news.",
     }},
     .closing_lines = ClosingLines::GameOver},
    {.name = EndingName::KillZombie,
     .closing_text = {{
         "A Zombie...you feel a bit nervous, but he looks hungry and you are",
         "not about to be his dinner. You tackle him to the ground and hold",
         "him there until he stops groaning. Next thing you know, you are",
         "in a padded cell, telling anyone who listens about him, again and",
         "again.",
     }},
     .closing_lines = ClosingLines::GameOver},
    {.name = EndingName::KillDeath,
     .closing_text = {{
         "Before you can do anything. Death grabs you by the throat and lifts",
         "you off the ground, ranting at you in a tongue you have never heard.",
         "Security comes running, but by then you are already dead.",
     }},
     .closing_lines = ClosingLines::GameOver},
    {.name = EndingName::KillClown,
     .closing_text = {{
         "Without much strength you drop the clown with one punch. Somewhere",
         "an eerie carnival tune starts up, and unseen people seem to cheer.",
     }},
     .closing_lines = ClosingLines::GameOver},
    {.name = EndingName::KillKid,
     .closing_text = {{
         "Why would you want to kill a kid? Of all the things you could do here,",
         "you chose that? There is something wrong with you. No, just no. You",
         "get a game over.",
     }},
     .closing_lines = ClosingLines::GameOver},
    {.name = EndingName::KillDrunk,
     .closing_text = {{
         "The guy looks as if he could not fight back, so you wait until nobody is",
         "watching and jump him. His son kicks you hard in the shin, and the two of",
         "them run off into the crowd. The police pick you up at the gate, and you",
         "spend the next few years in prison.",
     }},
     .closing_lines = ClosingLines::GameOver},
    {.name = EndingName::KillGhost,
     .closing_text = {{
         "Before you can do anything. The Captain draws an old pistol from his",
         "coat and shoots you dead on the spot. Guess he was not a ghost.",
     }},
     .closing_lines = ClosingLines::GameOver},
}};

// Checked when compiling: an immediately called lambda walks all twelve entries and compares each
// name with its index. Reordering the enum or the entries, or leaving an entry out (its slot would
// be value-initialized with name 0, OutsideTheFence), stops the build instead of showing the wrong
// ending.
static_assert(
    [] {
        // ending_count also sizes the array, so the loop covers every entry.
        for (int i = 0; i < ending_count; ++i) {
            // The cast gives the enumerator's position, since EndingName sets no explicit values:
            // KillTroll is 3, so ending_screens[3] must be the troll screen.
            if (static_cast<int>(ending_screens[i].name) != i) return false;
        }
        // Reached only when every name matched its index.
        return true;
    }(),
    "entries stand in the order of EndingName");

// Looks up a screen in constant time by the enumerator's value, which the assertion above ties to
// the entry; name must be one of the twelve enumerators. Example: EndingName::KillZombie casts to
// 6 and returns ending_screens[6], the zombie screen. Usable at compile time and at run time.
constexpr const EndingScreen& ending_screen(EndingName name) {
    return ending_screens[static_cast<int>(name)];
}

}  // namespace game
