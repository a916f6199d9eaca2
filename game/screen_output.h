// How the game prints lines and waits for keys on top of the console calls.
#pragma once

#include <span>
#include <string_view>

#include "console/console.h"

namespace game {

// A line: the text without a line end (fitted first), then the empty text with a line end, so a
// line of exactly 80 characters takes one row.
void print_line(console::Console& console, std::string_view text);
// Prints each line that is not empty; a table's unused lines are empty.
void print_lines(console::Console& console, std::span<const std::string_view> lines);
// Reads typed keys until the buffer gives none.
void discard_pending_keys(console::Console& console);
// Reads typed keys until one arrives; that key is dropped.
void wait_for_typed_key(console::Console& console);
// Clears the screen, prints the lines from row 1, discards the waiting keys, waits for one.
void show_text_screen(console::Console& console, std::span<const std::string_view> lines);

}  // namespace game
