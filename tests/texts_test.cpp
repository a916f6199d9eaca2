// The texts the rules show, against their figures: line counts and lengths, opening words, the
// replies a text leads to, and the spacing of the closing texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/console.h"
#include "game/command_rules.h"
#include "game/ending_screens.h"
#include "game/location_table.h"

namespace {

using game::ClosingLines;
using game::EndingName;

// Figures for one text screen, looked up by any spelling of its rule.
struct TextCase {
    std::string_view spelling;
    std::vector<int> lengths;  // exact, one per line
    // Must begin the first used line.
    std::string_view opening;
    // Replies the text names outright, written as typed; a question asked plainly ("Where's my
    // money?") leads to its answer without naming it.
    std::vector<std::string_view> replies;
};

// One entry per rule whose action is a text screen, 47 in all; EveryTextScreenOfTheListIsChecked
// makes sure none is left out.
const TextCase text_cases[] = {
    {"EXAMINE TICKET", {66, 26}, "The sorta ticket one", {}},
    {"EXAMINE POPCORN", {60, 11}, "A cheap bag of", {}},
    {"EXAMINE EYE OF RA", {62, 44}, "A plastic disc with", {}},
    {"EXAMINE BLOOD KNIFE", {14}, "Made in China", {}},
    {"EXAMINE DOLL", {67, 20}, "A cheaply made doll", {}},

    {"EXAMINE TROLL", {67, 22}, "A guy dressed up as if", {}},
    {"TALK TO TROLL", {58}, "I seem to have seen", {"NO I HAVEN'T"}},
    {"NO I HAVEN'T", {65, 69}, "Well you do look familiar.", {}},
    {"EXAMINE CLOWN", {62, 63, 32}, "He appears to have not", {}},
    {"TALK TO CLOWN", {17}, "Where's my money?", {}},
    {"WHAT MONEY", {56}, "Don't play dumb with me", {"HOW MUCH"}},
    {"HOW MUCH", {12}, "Fifty bucks.", {}},
    {"EXAMINE KID", {68, 65, 27}, "Just the average kid.", {}},
    {"TALK TO KID", {61}, "This place is so cool.", {}},
    {"EXAMINE DRUNK", {66, 73}, "Judging by the expression on", {}},
    {"TALK TO DRUNK", {61, 29}, "Why did I take him", {}},
    {"EXAMINE DRACULA", {66, 66, 31}, "Whoever this guy they got", {}},
    {"TALK TO DRACULA", {67, 66, 51}, "You sir, you look as", {"PRIZE TO COLLECT"}},
    {"PRIZE TO COLLECT", {65, 21}, "Yes, at the end of", {}},
    {"EXAMINE MUMMY", {72, 30}, "A thin woman, dressed in", {}},
    {"TALK TO MUMMY", {67}, "Uhhhh...uhhhh...the eye, the eye,", {"CURSE"}},
    {"CURSE", {68, 68, 69, 4}, "Yes, the evil Doctor who", {}},
    {"EXAMINE ZOMBIE", {68, 29}, "His clothes are torn and", {}},
    {"TALK TO ZOMBIE", {35}, "Brains, I need brains", {}},
    {"EXAMINE GHOST", {71, 71}, "Dressed like a Captain from", {}},
    {"TALK TO GHOST", {74, 23}, "It was a cold night", {"ASK ABOUT THE SHIP"}},
    {"ASK ABOUT THE SHIP", {69, 74}, "She was a wonderful ship.", {}},
    {"EXAMINE DEATH", {70, 66, 25}, "A figure standing roughly eight", {}},
    {"TALK TO DEATH", {36}, "You...you will not leave", {}},
    {"SERIOUSLY", {70, 68}, "It's just an act mister.", {}},

    {"EXAMINE BONES", {67, 71}, "A pile of bones put", {"READ PLAQUE"}},
    {"READ PLAQUE", {72, 56}, "The remains of one Tolliverash,", {}},
    {"EXAMINE MUTATED ANIMAL", {70}, "A two headed cow", {}},
    {"EXAMINE MUSCLE GUY", {69, 70, 15}, "A figure standing roughly eight", {}},
    {"TALK TO MUSCLE GUY",
     {67, 55},
     "You seem to be amazed",
     {"NOT INTERESTED", "YES, I AM INTERESTED"}},
    {"NOT INTERESTED", {47}, "Well, maybe you are", {}},
    {"YES, I AM INTERESTED", {70, 24}, "When you are about to", {"MUSCLE GUY"}},
    {"EXAMINE BLOOD STAINS", {71, 71}, "Blood is spattered on the", {}},
    {"EXAMINE SURGICAL TABLE", {71, 74}, "A mess of a table.", {}},
    {"EXAMINE DANCING CYBORG", {70, 50}, "You watch a poorly built", {}},
    {"TALK TO DANCING CYBORG", {72, 16}, "I am a robot and", {}},
    {"EXAMINE ALIEN", {71, 69, 54}, "The waxy figure is encased", {"VISIONS"}},
    {"TALK TO ALIEN", {73, 74, 72, 22}, "You say hello and feel", {"FREE ALIEN"}},
    {"VISIONS", {73, 71, 73, 32}, "You see a world unlike", {}},
    {"EXAMINE SCATTERED DISPLAY'S", {70}, "Just useless little items.", {}},
    {"EXAMINE ADVENTURER", {63, 65, 33}, "You see a finely dressed", {}},
    {"TALK TO ADVENTURER", {69, 68, 67, 16}, "I have had many great", {}},
};

// Figures for one ending's closing text; label serves only the failure trace.
struct ClosingCase {
    EndingName name;
    std::string_view label;
    std::vector<int> longest;  // each line at most this long
    std::string_view opening;
    // The ClosingLines value the screen's closing_lines must equal.
    ClosingLines block;
};

// Twelve cases, one for each ending.
const ClosingCase closing_cases[] = {
    {EndingName::OutsideTheFence,
     "OutsideTheFence",
     {76, 76, 77, 76, 76, 60},
     "You are standing outside the fence",
     ClosingLines::Credits},
    {EndingName::MuscleGuy,
     "MuscleGuy",
     {74, 69, 70, 21},
     "As soon as you say",
     ClosingLines::BlankLine},
    {EndingName::AlienFreed,
     "AlienFreed",
     {72, 70, 73, 72, 71, 70, 70, 10},
     "Without a moment to spare,",
     ClosingLines::BlankLine},
    {EndingName::KillTroll,
     "KillTroll",
     {73, 71, 73, 33},
     "The Troll looks upon you",
     ClosingLines::BlankLine},
    {EndingName::KillDracula,
     "KillDracula",
     {70, 70, 69, 41},
     "With one quick blow,",
     ClosingLines::GameOver},
    {EndingName::KillMummy,
     "KillMummy",
     {73, 73, 71, 71},
     "Your mind begin's to race,",
     ClosingLines::GameOver},
    {EndingName::KillZombie,
     "KillZombie",
     {66, 67, 66, 67, 6},
     "A Zombie...you feel a bit",
     ClosingLines::GameOver},
    {EndingName::KillDeath,
     "KillDeath",
     {68, 69, 59},
     "Before you can do anything. Death",
     ClosingLines::GameOver},
    {EndingName::KillClown,
     "KillClown",
     {70, 69},
     "Without much strength you drop",
     ClosingLines::GameOver},
    {EndingName::KillKid, "KillKid", {70, 69, 16}, "Why would you want to", ClosingLines::GameOver},
    {EndingName::KillDrunk,
     "KillDrunk",
     {72, 75, 72, 44},
     "The guy looks as if",
     ClosingLines::GameOver},
    {EndingName::KillGhost,
     "KillGhost",
     {70, 67},
     "Before you can do anything. The",
     ClosingLines::GameOver},
};

// Searches every spelling slot of every rule and returns the first rule holding the spelling, or
// nullptr when none does, which each caller asserts against before dereferencing.
const game::CommandRule* rule_for(std::string_view spelling) {
    for (const game::CommandRule& rule : game::command_rules) {
        if (std::ranges::find(rule.spellings, spelling) != rule.spellings.end()) return &rule;
    }
    return nullptr;
}

// The used lines of a table's fixed-size text: those before the first empty one. Every line after
// it must be empty too: a text has no empty line inside it.
std::vector<std::string_view> used_lines(std::span<const std::string_view> lines) {
    // find stops at the first empty view, which marks where the used lines end.
    const auto end = std::ranges::find(lines, std::string_view{});
    // A non-empty line past that point would be silently dropped by the slice below, so its
    // presence is reported as a failure.
    for (auto rest = end; rest != lines.end(); ++rest) {
        EXPECT_TRUE(rest->empty()) << "a line follows an empty one";
    }
    // The views point into the table's own text.
    return {lines.begin(), end};
}

bool printable_ascii(std::string_view line) {
    // Accepts bytes from space through tilde only, so tabs, other control characters and any byte
    // above 127 fail.
    return std::ranges::all_of(line, [](char c) { return c >= ' ' && c <= '~'; });
}

int trailing_spaces(std::string_view line) {
    // Example: "AB  " has its last non-space at index 1, giving 4 - 2 = 2; a line of only spaces
    // finds npos and counts its whole size.
    const auto last = line.find_last_not_of(' ');
    return static_cast<int>(line.size() - (last == std::string_view::npos ? 0 : last + 1));
}

std::string joined(const std::vector<std::string_view>& lines) {
    std::string text;
    // Each line ends in a newline, so a reply is found only when it sits whole on one line.
    for (std::string_view line : lines) text.append(line).append("\n");
    return text;
}

TEST(Texts, TextScreensHaveTheirLinesLengthsOpeningsAndReplies) {
    for (const TextCase& c : text_cases) {
        SCOPED_TRACE(std::string(c.spelling));
        const game::CommandRule* rule = rule_for(c.spelling);
        ASSERT_NE(rule, nullptr) << "no rule has this spelling";
        const auto* screen = std::get_if<game::TextScreen>(&rule->action);
        ASSERT_NE(screen, nullptr) << "the rule shows no text screen";
        const std::vector<std::string_view> lines = used_lines(screen->lines);

        // Asserted so the loop below never reads c.lengths past its end.
        ASSERT_EQ(lines.size(), c.lengths.size()) << "number of lines";
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE("line " + std::to_string(i + 1) + ": \"" + std::string(lines[i]) + "\"");
            EXPECT_EQ(static_cast<int>(lines[i].size()), c.lengths[i]);
            EXPECT_TRUE(printable_ascii(lines[i]));
            // front() is defined here because used lines are never empty.
            EXPECT_NE(lines[i].front(), ' ');
            // The surgical table's last line keeps two spaces inside its length; no other does.
            const bool keeps_two = c.spelling == "EXAMINE SURGICAL TABLE" && i + 1 == lines.size();
            EXPECT_EQ(trailing_spaces(lines[i]), keeps_two ? 2 : 0);
        }
        EXPECT_TRUE(lines.front().starts_with(c.opening)) << "opening words";
        const std::string text = joined(lines);
        for (std::string_view reply : c.replies) {
            EXPECT_TRUE(text.find(reply) != std::string::npos) << "does not lead to " << reply;
        }
    }
}

// With the count held at 47, the number of text_cases entries, and each rule found in text_cases,
// every text-screen rule has its figures checked.
TEST(Texts, EveryTextScreenOfTheListIsChecked) {
    int text_screens = 0;
    for (const game::CommandRule& rule : game::command_rules) {
        if (!std::holds_alternative<game::TextScreen>(rule.action)) continue;
        ++text_screens;
        const bool listed = std::ranges::any_of(
            text_cases, [&](const TextCase& c) { return c.spelling == rule.spellings[0]; });
        EXPECT_TRUE(listed) << rule.spellings[0] << " shows a text screen with no figures";
    }
    EXPECT_EQ(text_screens, 47);
}

// What a player can read where `rule` works, upper-cased as the command line is and with its
// lines run together: the description box, and every other text screen of that location.
std::string readable_where(const game::CommandRule& rule) {
    // The caller asserts the rule has a real location before this lookup, since any_location names
    // no place.
    const game::Location& place = game::location_at(rule.condition.location);
    std::vector<std::string_view> lines(place.description_lines.begin(),
                                        place.description_lines.end());
    // The item line can be read there too.
    lines.push_back(place.item_line);
    for (const game::CommandRule& other : game::command_rules) {
        const auto* screen = std::get_if<game::TextScreen>(&other.action);
        // The rule's own text is left out, so a hint counts only if it can be read before the
        // command is typed.
        if (screen == nullptr || &other == &rule) continue;
        // Text screens that work at another location, or at any location, are not counted as
        // readable here.
        if (other.condition.location != rule.condition.location) continue;
        lines.insert(lines.end(), screen->lines.begin(), screen->lines.end());
    }
    std::string text;
    for (std::string_view line : lines) {
        for (char c : line) {
            // A space is kept only after a non-space, so leading spaces vanish and runs collapse
            // to one: "PUNCH  THE" becomes "PUNCH THE".
            if (c != ' ' || (!text.empty() && text.back() != ' ')) text += c;
        }
        // Lines are joined by a single space, so "ASK ABOUT" ending one line and "THE SHIP"
        // opening the next still read as "ASK ABOUT THE SHIP ".
        if (!text.empty() && text.back() != ' ') text += ' ';
    }
    // Upper-cased so the words, written as typed, match whatever case the text uses.
    return console::upper_case(text);
}

// Catches a rewording that drops the only hint to a command that no help line names.
TEST(Texts, HiddenCommandsAreHintedWhereTheyWork) {
    struct Case {
        std::string_view command;
        std::string_view words;  // as typed
    };
    // Each command is paired with the words that must appear; for PUNCH CLOWN the single word is
    // enough.
    const Case cases[] = {
        {"ASK ABOUT THE SHIP", "ASK ABOUT THE SHIP"},
        {"HOW MUCH", "HOW MUCH"},
        {"PUNCH CLOWN", "PUNCH"},
        {"EXAMINE SCATTERED DISPLAY'S", "SCATTERED DISPLAY'S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command));
        const game::CommandRule* rule = rule_for(c.command);
        ASSERT_NE(rule, nullptr) << "no rule has this spelling";
        ASSERT_NE(rule->condition.location, game::any_location);
        EXPECT_NE(readable_where(*rule).find(c.words), std::string::npos)
            << "nothing at location " << rule->condition.location << " says " << c.words;
    }
}

// Each take must name its flag by member pointer and show its confirmation exactly, character for
// character.
TEST(Texts, TakeConfirmationsAreExact) {
    struct Case {
        std::string_view spelling;
        game::ItemFlag flag;
        std::string_view confirmation;
    };
    const Case cases[] = {
        {"TAKE BLOOD KNIFE", &game::GameState::has_blood_knife, "You have taken the Blood Knife."},
        {"TAKE EYE OF RA", &game::GameState::has_eye_of_ra, "You have collected the Eye of Ra."},
        {"TAKE DOLL", &game::GameState::has_doll, "You have taken the Doll."},
        {"TAKE BRAIN", &game::GameState::has_brain, "You have taken the Zombie's Brain."},
        {"TAKE BELL", &game::GameState::has_bell,
         "You have collected the Captain's Bell from his sunken ship."},
        {"TAKE SOUL", &game::GameState::has_soul, "You have taken the Soul of the Ghost."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.spelling));
        const game::CommandRule* rule = rule_for(c.spelling);
        ASSERT_NE(rule, nullptr);
        const auto* take = std::get_if<game::Take>(&rule->action);
        ASSERT_NE(take, nullptr) << "the rule takes nothing";
        // Member pointers compare equal only when they name the same member of GameState.
        EXPECT_EQ(take->flag, c.flag);
        EXPECT_EQ(take->confirmation, c.confirmation);
    }
}

// Unlike text screens, closing lines are bounded above rather than exact, and each must run at
// least six characters with no leading, trailing or doubled spaces.
TEST(Texts, ClosingTextsHaveTheirLinesOpeningsAndBlocks) {
    for (const ClosingCase& c : closing_cases) {
        SCOPED_TRACE(std::string(c.label));
        const game::EndingScreen& screen = game::ending_screen(c.name);
        EXPECT_EQ(screen.closing_lines, c.block) << "closing block";
        const std::vector<std::string_view> lines = used_lines(screen.closing_text);

        ASSERT_EQ(lines.size(), c.longest.size()) << "number of lines";
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE("line " + std::to_string(i + 1) + ": \"" + std::string(lines[i]) + "\"");
            // Each figure is an upper bound, not an exact length.
            EXPECT_LE(static_cast<int>(lines[i].size()), c.longest[i]);
            EXPECT_GE(lines[i].size(), 6u);
            EXPECT_TRUE(printable_ascii(lines[i]));
            EXPECT_NE(lines[i].front(), ' ');
            EXPECT_NE(lines[i].back(), ' ');
            // find returns npos only when no two adjacent spaces occur.
            EXPECT_EQ(lines[i].find("  "), std::string_view::npos) << "double space";
        }
        EXPECT_TRUE(lines.front().starts_with(c.opening)) << "opening words";
    }
}

TEST(Texts, AlienFreedAnnouncesTheSequel) {
    const std::vector<std::string_view> lines =
        used_lines(game::ending_screen(EndingName::AlienFreed).closing_text);
    // Asserted so lines[6] and lines[7] exist.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_TRUE(lines[6].ends_with("Stay tuned for -Zorvanth")) << lines[6];
    EXPECT_EQ(lines[7], "Adventure-");
}

}  // namespace
