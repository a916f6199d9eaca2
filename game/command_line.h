// The form in which a typed line meets the spellings of the command rules.
#pragma once

#include <string>
#include <string_view>

namespace game {

// Upper case, without the question marks, apostrophes and commas a player types by habit, then
// without leading and trailing spaces; inner spaces stay as typed. A lone "?" (spaces around it
// allowed) stays "?", the help rule's spelling. A spelling of the rules meets a line in this form
// too, so "WHAT MONEY?" and "NO I HAVENT" work as "WHAT MONEY" and "NO I HAVEN'T".
std::string command_form(std::string_view line);

}  // namespace game
