/*
 * Helpers for the robustness tests that start a game on the in-memory console and read text back
 * out of presented frames, using rows and columns counted from 1. The countdown functions form a
 * pair: countdown_text writes the form that countdown_ms parses, so a frame's countdown can be
 * checked either against an exact expected string or only for its shape.
 */
#include "tests/robustness/robustness.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "game/game.h"

namespace robustness {

namespace {
constexpr std::string_view time_out_opening = "You get lost within the";
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

void start_game(console::MemoryConsole& console, game::GameState& state) {
    // Scripted before start_up so that the intro's two wait-ending keys are already queued when it
    // reads them.
    console.type("go");
    game::start_up(console, state);
}

std::string text_of(const console::Page& page, int row, int column, int length) {
    const auto& cells = page[static_cast<std::size_t>(row - 1)];
    std::string text(static_cast<std::size_t>(length), ' ');
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Row and column count from 1, so both are shifted down by one to index the page.
        text[i] = static_cast<char>(cells[static_cast<std::size_t>(column - 1) + i].character);
    }
    return text;
}

std::string row_of(const console::Page& page, int row) {
    return text_of(page, row, 1, console::screen_columns);
}

std::vector<std::string> lines_of(const console::Page& page) {
    std::vector<std::string> lines;
    for (int row = 1; row <= console::screen_rows; ++row) lines.push_back(row_of(page, row));
    return lines;
}

bool shows_end_prompt(const console::MemoryConsole& console) {
    return console.row_text(30) == padded("Press any key to continue");
}

bool shows_time_out(const console::MemoryConsole& console) {
    return console.row_text(1).starts_with(time_out_opening);
}

bool shows_time_out(const console::Page& page) {
    return text_of(page, 1, 1, static_cast<int>(time_out_opening.size())) == time_out_opening;
}

int prompt_row(const std::vector<std::string>& lines) {
    // Only rows 20 to 29 are searched for the "> " prompt.
    for (int row = 20; row <= 29; ++row) {
        if (lines[static_cast<std::size_t>(row - 1)].starts_with("> ")) return row;
    }
    return 0;
}

std::string countdown_field(const console::Page& page) {
    return text_of(page, 2, 32, 11);
}

std::optional<std::int64_t> countdown_ms(std::string_view text) {
    if (text.size() != 11 || text[0] != ' ' || text[4] != ':' || text[7] != '.') return {};
    std::size_t first = 1;
    while (first < 4 && text[first] == ' ') ++first;
    // Rejects blank minutes and leading zeros: "  0" is accepted, " 05" is not.
    if (first == 4 || (text[first] == '0' && first < 3)) return {};
    std::int64_t minutes = 0;
    for (std::size_t i = first; i < 4; ++i) {
        if (!is_digit(text[i])) return {};
        minutes = minutes * 10 + (text[i] - '0');
    }
    // The seconds' tens place is blank or a nonzero digit, so " 5" parses but "05" does not.
    if (!is_digit(text[6]) || !(text[5] == ' ' || (is_digit(text[5]) && text[5] != '0'))) {
        return {};
    }
    const std::int64_t seconds = (text[5] == ' ' ? 0 : text[5] - '0') * 10 + (text[6] - '0');
    if (seconds > 59) return {};
    std::int64_t thousandths = 0;
    for (std::size_t i = 8; i < 11; ++i) {
        if (!is_digit(text[i])) return {};
        thousandths = thousandths * 10 + (text[i] - '0');
    }
    // Example: " 123: 4.567" gives (123*60 + 4)*1000 + 567 = 7,384,567 ms.
    return (minutes * 60 + seconds) * 1000 + thousandths;
}

std::string countdown_text(std::int64_t ms) {
    char text[32];
    // The inverse of countdown_ms for a nonnegative value: 7,384,567 ms prints as " 123: 4.567".
    std::snprintf(text, sizeof text, " %3lld:%2lld.%03lld", static_cast<long long>(ms / 60'000),
                  static_cast<long long>(ms % 60'000 / 1000), static_cast<long long>(ms % 1000));
    return text;
}

}  // namespace robustness
