// The character screen as plain data: two pages of 80x30 cells, the cursor, the pending-wrap
// mark and the print rules. Both back ends share it; they only move its cells to pixels.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"

namespace console {

struct Cell {
    std::uint8_t character = ' ';
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
    bool operator==(const Cell&) const = default;
};

using Page = std::array<std::array<Cell, screen_columns>, screen_rows>;

class Screen {
public:
    void set_mode();
    void set_color(int foreground, int background);
    void clear();
    void fit_item_on_line(int length);
    void print_item(std::string_view text, bool line_end);
    void move_cursor(int row, int column);
    int cursor_row() const;
    int cursor_column() const;
    void copy_page(int source, int destination);
    void clear_row(int row);  // blanks one row of the visible page; the cursor stays

    const Page& visible() const { return pages_[0]; }
    // Row `row` (1-30) of the visible page as 80 characters.
    std::string row_text(int row) const;

private:
    void line_end();
    void put(std::uint8_t character);

    std::array<Page, 2> pages_{};
    int row_ = 1;
    int column_ = 1;
    bool wrap_pending_ = false;
    std::uint8_t foreground_ = 7;
    std::uint8_t background_ = 0;
};

}  // namespace console
