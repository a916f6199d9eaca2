/*
 * Builds whole lines out of the console's item printing, and waits and flushes out of its key
 * reading, polling read_typed_key in tight loops.
 */
#include "game/screen_output.h"

namespace game {

void print_line(console::Console& console, std::string_view text) {
    if (!text.empty()) {
        // Empty text skips the fit and only ends the line, which gives a blank row.
        console.fit_item_on_line(static_cast<int>(text.size()));
        console.print_item(text, false);
    }
    console.print_item("", true);
}

void print_lines(console::Console& console, std::span<const std::string_view> lines) {
    for (std::string_view line : lines) {
        // Empty lines are skipped here, unlike in print_line, so they add no row.
        if (!line.empty()) print_line(console, line);
    }
}

void discard_pending_keys(console::Console& console) {
    while (!console.read_typed_key().empty()) {
    }
}

void wait_for_typed_key(console::Console& console) {
    while (console.read_typed_key().empty()) {
    }
}

void show_text_screen(console::Console& console, std::span<const std::string_view> lines) {
    console.clear_screen();
    print_lines(console, lines);
    discard_pending_keys(console);
    wait_for_typed_key(console);
}

}  // namespace game
