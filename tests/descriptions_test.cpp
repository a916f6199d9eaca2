// The description boxes of all 63 locations, checked against the figures they were written to:
// line counts and widths, opening words, the names in capitals, and the rows of the box, the
// item line and the prompt on the real turn screen.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "game/location_table.h"
#include "tests/game_fixture.h"

namespace {

using game::GameState;
using game::ItemFlag;
using game_test::padded;

// One location's item sentence, the GameState member the box reads to decide whether to show it,
// and the cursor row while it is shown, which in every table entry is one row below the entry's
// own prompt_row.
struct ExpectedItem {
    std::string_view line;
    ItemFlag flag;
    int prompt_row;  // while the item line is shown
};

// One location's expected box: number runs 1 to 63 in order, lines counts its description lines,
// and prompt_row, the cursor row with no item line, comes to 21 + lines in every entry, e.g. 4
// lines give 25.
struct Expected {
    int number;
    int lines;
    std::string_view opening;
    std::vector<std::string_view> names{};  // written wholly in capitals, as whole words
    int prompt_row = 0;                     // without an item line
    std::optional<ExpectedItem> item{};
};

const std::vector<Expected>& expectations() {
    // Built once, on the first call, and kept for the run; the first test checks it holds one
    // entry per location.
    static const std::vector<Expected> table{
        {.number = 1, .lines = 4, .opening = "A warm evening breeze", .prompt_row = 25},
        {.number = 2, .lines = 3, .opening = "While the crowd that has entered", .prompt_row = 24},
        {.number = 3, .lines = 3, .opening = "In the distance you can see", .prompt_row = 24},
        {.number = 4,
         .lines = 2,
         .opening = "As you wander through the corridors",
         .prompt_row = 23},
        {.number = 5,
         .lines = 2,
         .opening = "You are standing before an exhibit",
         .names = {"BONES"},
         .prompt_row = 23},
        {.number = 6, .lines = 2, .opening = "The walls are painted in", .prompt_row = 23},
        {.number = 7, .lines = 2, .opening = "As you venture forth into", .prompt_row = 23},
        {.number = 8, .lines = 1, .opening = "The poorly lit rooms", .prompt_row = 22},
        {.number = 9, .lines = 2, .opening = "The room seems to be constructed", .prompt_row = 23},
        {.number = 10,
         .lines = 3,
         .opening = "From everything you've seen before.",
         .prompt_row = 24,
         .item = ExpectedItem{"You see hanging on the wall the Eye of Ra. Looks useful.",
                              &GameState::has_eye_of_ra, 25}},
        {.number = 11, .lines = 2, .opening = "You notice that the floor", .prompt_row = 23},
        {.number = 12,
         .lines = 1,
         .opening = "As you enter the small room,",
         .names = {"TROLL"},
         .prompt_row = 22,
         .item =
             ExpectedItem{"A Bell rests upon a stone before the pond.", &GameState::has_bell, 23}},
        {.number = 13,
         .lines = 2,
         .opening = "Everything about this place seems",
         .prompt_row = 23},
        {.number = 14,
         .lines = 2,
         .opening = "A vast display of a",
         .names = {"MUTATED ANIMAL"},
         .prompt_row = 23},
        {.number = 15, .lines = 2, .opening = "You are standing before two", .prompt_row = 23},
        {.number = 16, .lines = 2, .opening = "A world forever", .prompt_row = 23},
        {.number = 17, .lines = 3, .opening = "Is this suppose to be scary?", .prompt_row = 24},
        {.number = 18,
         .lines = 2,
         .opening = "You enter a dead end.",
         .names = {"A KID", "DRUNK"},
         .prompt_row = 23,
         .item = ExpectedItem{"You see a plastic brain, resting in a jar. Simply put fascinating.",
                              &GameState::has_brain, 24}},
        {.number = 19, .lines = 2, .opening = "Suddenly a group of kids", .prompt_row = 23},
        {.number = 20,
         .lines = 3,
         .opening = "You enter the room and see",
         .names = {"DRACULA"},
         .prompt_row = 24},
        {.number = 21, .lines = 2, .opening = "Over the loud speakers you", .prompt_row = 23},
        {.number = 22, .lines = 2, .opening = "You notice shadows cutting in", .prompt_row = 23},
        {.number = 23, .lines = 1, .opening = "There's something about", .prompt_row = 22},
        {.number = 24, .lines = 2, .opening = "Through the walls you hear", .prompt_row = 23},
        {.number = 25, .lines = 1, .opening = "The smell of death lingers", .prompt_row = 22},
        {.number = 26,
         .lines = 3,
         .opening = "You enter a small workout room.",
         .names = {"MUSCLE GUY"},
         .prompt_row = 24},
        {.number = 27, .lines = 2, .opening = "Such an odd place to", .prompt_row = 23},
        {.number = 28, .lines = 2, .opening = "The room is with a", .prompt_row = 23},
        {.number = 29,
         .lines = 1,
         .opening = "A lone room with a",
         .prompt_row = 22,
         .item = ExpectedItem{"Greeting you with a smile, sits before you a DOLL.",
                              &GameState::has_doll, 23}},
        {.number = 30,
         .lines = 3,
         .opening = "You are standing before an open",
         .names = {"DEAD END", "ZOMBIE"},
         .prompt_row = 24},
        {.number = 31,
         .lines = 2,
         .opening = "The sounds of birds chirping",
         .names = {"DEATH"},
         .prompt_row = 23},
        {.number = 32, .lines = 2, .opening = "With every step you take", .prompt_row = 23},
        {.number = 33,
         .lines = 2,
         .opening = "You turn the corner and see",
         .prompt_row = 23,
         .item = ExpectedItem{"Sticking out of the tree, you see the BLOOD KNIFE.",
                              &GameState::has_blood_knife, 24}},
        {.number = 34, .lines = 2, .opening = "The dirt path leads you down", .prompt_row = 23},
        {.number = 35, .lines = 2, .opening = "The walls are built out of", .prompt_row = 23},
        {.number = 36, .lines = 3, .opening = "Suddenly, the voices fade away", .prompt_row = 24},
        {.number = 37,
         .lines = 1,
         .opening = "You are standing within a darkened",
         .prompt_row = 22},
        {.number = 38, .lines = 1, .opening = "Silence engulfs you.", .prompt_row = 22},
        {.number = 39, .lines = 1, .opening = "You are standing in what", .prompt_row = 22},
        {.number = 40,
         .lines = 2,
         .opening = "The strong smell of cleaning agents",
         .prompt_row = 23},
        {.number = 41, .lines = 3, .opening = "You are standing in some sort", .prompt_row = 24},
        {.number = 42,
         .lines = 3,
         .opening = "You are standing before a cardboard",
         .names = {"MUMMY"},
         .prompt_row = 24},
        {.number = 43,
         .lines = 2,
         .opening = "You are standing before a small",
         .names = {"GHOST"},
         .prompt_row = 23,
         .item = ExpectedItem{"Resting on the floor, glowing like a star, is a lost SOUL.",
                              &GameState::has_soul, 24}},
        {.number = 44, .lines = 2, .opening = "You are standing before a series", .prompt_row = 23},
        {.number = 45,
         .lines = 2,
         .opening = "When you enter the room.",
         .names = {"DANCING CYBORG"},
         .prompt_row = 23},
        {.number = 46, .lines = 2, .opening = "Just how much further is it", .prompt_row = 23},
        {.number = 47,
         .lines = 1,
         .opening = "Display rooms littered with strange creatures",
         .prompt_row = 22},
        {.number = 48,
         .lines = 3,
         .opening = "Standing before you, you feel",
         .names = {"VISIONS", "ALIEN"},
         .prompt_row = 24},
        {.number = 49,
         .lines = 1,
         .opening = "You are standing within the confines",
         .prompt_row = 22},
        {.number = 50, .lines = 2, .opening = "The smell of popcorn is in", .prompt_row = 23},
        {.number = 51, .lines = 1, .opening = "The steps you make can be", .prompt_row = 22},
        {.number = 52, .lines = 2, .opening = "Suddenly, as you hear music", .prompt_row = 23},
        {.number = 53,
         .lines = 2,
         .opening = "You hear the muffled moans",
         .names = {"SF/X"},
         .prompt_row = 23},
        {.number = 54,
         .lines = 1,
         .opening = "The moaning gets louder as you",
         .names = {"MUMMY"},
         .prompt_row = 22},
        {.number = 55,
         .lines = 2,
         .opening = "You are standing before an empty",
         .names = {"EXIT"},
         .prompt_row = 23},
        {.number = 56,
         .lines = 2,
         .opening = "The last hallway before the end",
         .names = {"EXIT"},
         .prompt_row = 23},
        {.number = 57,
         .lines = 3,
         .opening = "You enter a section and find",
         .names = {"ADVENTURER"},
         .prompt_row = 24},
        {.number = 58, .lines = 1, .opening = "You are standing within an empty", .prompt_row = 22},
        {.number = 59, .lines = 2, .opening = "You see the faint light of", .prompt_row = 23},
        {.number = 60,
         .lines = 1,
         .opening = "The sounds of laughter and carnival",
         .prompt_row = 22},
        {.number = 61,
         .lines = 2,
         .opening = "Standing before you and the exit",
         .names = {"CLOWN"},
         .prompt_row = 23},
        {.number = 62,
         .lines = 3,
         .opening = "You are standing in the archway",
         .names = {"HAND OVER", "ITEMS"},
         .prompt_row = 24},
        {.number = 63, .lines = 1, .opening = "You are standing within an empty", .prompt_row = 22},
    };
    return table;
}

// The only lines not filled out to 72 characters.
struct ShortLine {
    int location;
    int line;  // from 1
    std::size_t length;
};
// Every other description line is exactly 72 characters; location 55's second line, for one, is
// 14.
constexpr std::array<ShortLine, 3> short_lines{{{31, 1, 70}, {55, 2, 14}, {56, 2, 31}}};

// A linear search of the three exceptions: (31, 1) gives 70, while (31, 2) matches none and gives
// 72.
std::size_t expected_length(int location, int line) {
    for (const ShortLine& s : short_lines) {
        if (s.location == location && s.line == line) return s.length;
    }
    return 72;
}

// Names whose line is fixed: the exit signs, the banner and the archway's question.
enum class Where { Within, Ends, Starts };
// where is Within for anywhere on the line as a whole word, Starts for right after the leading
// space, and Ends for the last text before the padding.
struct PlacedName {
    int location;
    int line;  // from 1
    std::string_view text;
    Where where;
};
// The dashes belong to the text for 45 and 55, so the check there also asks for them around the
// words.
constexpr std::array<PlacedName, 5> placed_names{{
    {45, 2, "-DANCING CYBORG-", Where::Within},
    {55, 2, "-EXIT-", Where::Within},
    {56, 2, "EXIT", Where::Within},
    {62, 2, "HAND OVER", Where::Ends},
    {62, 3, "ITEMS", Where::Starts},
}};

// The six collectable items, used to mark every item taken except the one a box is tested for.
constexpr std::array<ItemFlag, 6> collectable_flags{
    &GameState::has_eye_of_ra, &GameState::has_blood_knife, &GameState::has_doll,
    &GameState::has_brain,     &GameState::has_bell,        &GameState::has_soul};

// Both are whole screen rows: the rule is 72 underscores run through padded, the blank row 80
// spaces.
const std::string rule_row = padded(std::string(72, '_'));
const std::string blank_row(80, ' ');

// An empty line or one of only spaces gives an empty view.
std::string_view trimmed_right(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// ASCII letters only, so dashes, slashes, digits and apostrophes all count as word boundaries:
// EXIT inside -EXIT- is a whole word.
bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// `word` occurs with no letter directly before or after it.
bool contains_word(std::string_view text, std::string_view word) {
    // Searching again from at + 1 tries every occurrence: in "EXITS EXIT" the hit at 0 fails
    // because S follows, and the hit at 6 succeeds.
    for (std::size_t at = text.find(word); at != std::string_view::npos;
         at = text.find(word, at + 1)) {
        const std::size_t after = at + word.size();
        const bool open_before = at == 0 || !is_letter(text[at - 1]);
        const bool open_after = after == text.size() || !is_letter(text[after]);
        if (open_before && open_after) return true;
    }
    return false;
}

// The words of `text` with surrounding punctuation stripped ("-EXIT-." gives "EXIT").
std::vector<std::string> words_of(std::string_view text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view word = text.substr(start, end - start);
        while (!word.empty() && !is_letter(word.front())) word.remove_prefix(1);
        while (!word.empty() && !is_letter(word.back())) word.remove_suffix(1);
        // Only the ends are stripped, so SF/X keeps its slash, and a piece with no letter at all,
        // such as a lone dash, is dropped.
        if (!word.empty()) words.emplace_back(word);
        // Two spaces in a row give an empty piece that is dropped; on the last word end is the
        // size, so start passes it and the loop stops.
        start = end + 1;
    }
    return words;
}

bool is_all_capitals(std::string_view word) {
    bool capital = false;
    for (char c : word) {
        if (c >= 'a' && c <= 'z') return false;
        if (c >= 'A' && c <= 'Z') capital = true;
    }
    return capital;
}

// The description lines of the table in use, up to the first empty one.
std::vector<std::string_view> lines_of(int location) {
    std::vector<std::string_view> lines;
    for (std::string_view line : game::location_at(location).description_lines) {
        // Slots after the first empty one are not read here; LineCountsAndWidths checks that they
        // are all empty.
        if (line.empty()) break;
        lines.push_back(line);
    }
    return lines;
}

TEST(DescriptionTexts, LineCountsAndWidths) {
    // One expectation per location, so a location added or dropped fails here first.
    ASSERT_EQ(expectations().size(), static_cast<std::size_t>(game::location_count));
    for (const Expected& e : expectations()) {
        SCOPED_TRACE("location " + std::to_string(e.number));
        const auto& slots = game::location_at(e.number).description_lines;
        const std::vector<std::string_view> lines = lines_of(e.number);
        EXPECT_EQ(lines.size(), static_cast<std::size_t>(e.lines));
        // The line checks are skipped when the count is wrong, since lines could then be shorter
        // than e.lines.
        if (lines.size() != static_cast<std::size_t>(e.lines)) continue;
        for (std::size_t i = lines.size(); i < slots.size(); ++i) EXPECT_TRUE(slots[i].empty());
        for (int n = 1; n <= e.lines; ++n) {
            SCOPED_TRACE("line " + std::to_string(n));
            const std::string_view line = lines[static_cast<std::size_t>(n - 1)];
            const std::size_t length = expected_length(e.number, n);
            EXPECT_EQ(line.size(), length);
            EXPECT_LE(line.size(), 72u);
            EXPECT_EQ(line.substr(0, 1), std::string_view(" "));
            EXPECT_NE(line.substr(1, 1), std::string_view(" ")) << "more than one leading space";
            // Full 72-character lines may end in padding spaces; the three short lines must end on
            // their last word.
            if (length < 72) {
                EXPECT_NE(line.back(), ' ') << "a short line carries no padding";
            }
            // Padding is cut first and the leading space skipped, so only the spaces between words
            // are checked.
            EXPECT_EQ(trimmed_right(line).substr(1).find("  "), std::string_view::npos)
                << "double space inside the text";
            // Printable ASCII only, from space to tilde.
            for (char c : line) EXPECT_TRUE(c >= ' ' && c <= '~') << "byte " << int(c);
        }
    }
}

TEST(DescriptionTexts, OpeningWordsAndNamesInCapitals) {
    for (const Expected& e : expectations()) {
        SCOPED_TRACE("location " + std::to_string(e.number));
        std::string text;
        // Each line loses its leading space and padding and the lines are joined by one space, so
        // a name may start on one line and end on the next.
        for (std::string_view line : lines_of(e.number)) {
            if (!text.empty()) text += ' ';
            text += trimmed_right(line.substr(1));
        }
        EXPECT_TRUE(text.starts_with(e.opening)) << text;
        // The opening must end on a word boundary: for location 14 a space or mark may follow "A
        // vast display of a", but a letter, as in "an", fails.
        EXPECT_TRUE(text.size() == e.opening.size() || !is_letter(text[e.opening.size()]))
            << "the opening words run on into a longer word";

        std::set<std::string, std::less<>> allowed{"A", "I"};
        for (std::string_view name : e.names) {
            EXPECT_TRUE(contains_word(text, name)) << "missing " << name;
            // A name's words are allowed one by one, so HAND OVER also allows HAND and OVER
            // standing apart.
            for (const std::string& word : words_of(name)) allowed.insert(word);
        }
        for (const std::string& word : words_of(text)) {
            // Any other word wholly in capitals fails, so a name must be listed in names to be
            // written that way.
            if (is_all_capitals(word)) {
                EXPECT_TRUE(allowed.contains(word)) << "capitals: " << word;
            }
        }
    }
}

TEST(DescriptionTexts, NamesOnTheirOwnLines) {
    for (const PlacedName& p : placed_names) {
        SCOPED_TRACE("location " + std::to_string(p.location) + " line " + std::to_string(p.line) +
                     ": " + std::string(p.text));
        const std::vector<std::string_view> lines = lines_of(p.location);
        EXPECT_GE(lines.size(), static_cast<std::size_t>(p.line));
        if (lines.size() < static_cast<std::size_t>(p.line)) continue;
        // Padding is cut so Ends looks at the last word, and the leading space is dropped below so
        // Starts looks at the first.
        const std::string_view text = trimmed_right(lines[static_cast<std::size_t>(p.line - 1)]);
        const std::string_view words = text.substr(1);  // after the leading space
        const std::size_t size = p.text.size();
        switch (p.where) {
            case Where::Within:
                EXPECT_TRUE(contains_word(words, p.text)) << text;
                break;
            case Where::Starts:
                // The character after the name must not be a letter, so ITEMS must not run on into
                // a longer word; a line that is only the name passes.
                EXPECT_TRUE(words.starts_with(p.text) &&
                            (words.size() == size || !is_letter(words[size])))
                    << text;
                break;
            case Where::Ends:
                // The mirror of Starts: words[words.size() - size - 1] is the character just
                // before HAND OVER.
                EXPECT_TRUE(words.ends_with(p.text) &&
                            (words.size() == size || !is_letter(words[words.size() - size - 1])))
                    << text;
                break;
        }
    }
}

// Draws the turn screen and the box of `state.location`, as a turn does.
void draw_box(console::MemoryConsole& console, const GameState& state) {
    game::draw_turn_screen(console, state);
    // The box is drawn over the turn screen, so its rows are read as they stand after both calls.
    game::describe_location(console, state);
}

TEST(DescriptionBox, RowsOfTheBoxTheItemLineAndThePrompt) {
    for (const Expected& e : expectations()) {
        SCOPED_TRACE("location " + std::to_string(e.number));
        const std::vector<std::string_view> lines = lines_of(e.number);
        EXPECT_EQ(lines.size(), static_cast<std::size_t>(e.lines));
        if (lines.size() != static_cast<std::size_t>(e.lines)) continue;
        // The box spans rows 19 to 20 + lines: a rule on 19, the text from 20, then the closing
        // rule; for 3 lines it closes on 23.
        const int bottom_row = 20 + e.lines;

        console::MemoryConsole console;
        GameState state = game_test::state_at(e.number, console);
        draw_box(console, state);
        EXPECT_EQ(console.row_text(19), rule_row);
        for (int n = 1; n <= e.lines; ++n) {
            SCOPED_TRACE("line " + std::to_string(n));
            EXPECT_EQ(console.row_text(19 + n),
                      padded(std::string(lines[static_cast<std::size_t>(n - 1)])));
        }
        EXPECT_EQ(console.row_text(bottom_row), rule_row);
        // After the box the cursor is back at column 1, on the row below the bottom rule when
        // there is no item line, e.g. 24 for 3 lines, or one row further down below the item line.
        EXPECT_EQ(console.cursor_column(), 1);
        if (!e.item) {
            EXPECT_EQ(console.row_text(bottom_row + 1), blank_row);
            EXPECT_EQ(console.cursor_row(), e.prompt_row);
            continue;
        }
        EXPECT_EQ(console.row_text(bottom_row + 1), padded(std::string(e.item->line)));
        EXPECT_EQ(console.cursor_row(), e.item->prompt_row);

        SCOPED_TRACE("item taken");
        console::MemoryConsole taken_console;
        // A second console and state repeat the draw with the item's flag set through its member
        // pointer: the item line must give way to a blank row and the cursor move up to the
        // no-item prompt row.
        GameState taken = game_test::state_at(e.number, taken_console);
        taken.*e.item->flag = 1;
        draw_box(taken_console, taken);
        EXPECT_EQ(taken_console.row_text(bottom_row), rule_row);
        EXPECT_EQ(taken_console.row_text(bottom_row + 1), blank_row);
        EXPECT_EQ(taken_console.cursor_row(), e.prompt_row);
    }
}

// A box must read its own item's flag: the other five items taken leave its line in place.
TEST(DescriptionBox, ItemLineAnswersOnlyToItsOwnFlag) {
    for (const Expected& e : expectations()) {
        if (!e.item) continue;
        SCOPED_TRACE("location " + std::to_string(e.number));
        console::MemoryConsole console;
        GameState state = game_test::state_at(e.number, console);
        // Every other collectable is marked taken and this box's own item left untaken, so the
        // line must still show, tying it to its own flag alone.
        for (ItemFlag flag : collectable_flags) state.*flag = flag == e.item->flag ? 0 : 1;
        draw_box(console, state);
        // 21 + e.lines is the row under the bottom rule, where the item line belongs.
        EXPECT_EQ(console.row_text(21 + e.lines), padded(std::string(e.item->line)));
        EXPECT_EQ(console.cursor_row(), e.item->prompt_row);
    }
}

}  // namespace
