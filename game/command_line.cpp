/*
 * Turns a typed line into the form in which it is compared with the command rules' spellings.
 */
#include "game/command_line.h"

#include <algorithm>

#include "console/console.h"

namespace game {

namespace {

constexpr std::string_view help_mark = "?";

bool is_habit_mark(char c) {
    return c == '?' || c == '\'' || c == ',';
}

std::string trimmed(std::string_view text) {
    return console::trim_left_spaces(console::trim_right_spaces(text));
}

}  // namespace

std::string command_form(std::string_view line) {
    std::string text = console::upper_case(line);
    // Checked before the marks are erased, because erasing '?' would turn a lone help mark into an
    // empty line.
    if (trimmed(text) == help_mark) return std::string(help_mark);
    std::erase_if(text, is_habit_mark);
    return trimmed(text);
}

}  // namespace game
