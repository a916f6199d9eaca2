/*
 * Keeps two pages of 30 by 80 cells, the cursor and the pending wrap behind the console's screen
 * calls. Printing, clearing and scrolling touch only page 0, the visible page; page 1 changes only
 * through copy_page. The cursor is 1-based, and every cell write goes through put. A character put
 * in column 80 either sets wrap_pending_ or calls line_end, which moves down a row or scrolls rows
 * 1-29.
 */
#include "console/screen.h"

#include <algorithm>

namespace console {

namespace {
Cell blank(std::uint8_t background) {
    // A blank cell is a space whose foreground equals its background.
    return Cell{' ', background, background};
}
}  // namespace

void Screen::set_mode() {
    foreground_ = 7;
    background_ = 0;
    for (Page& page : pages_) {
        for (auto& row : page) row.fill(blank(0));
    }
    row_ = 1;
    column_ = 1;
    wrap_pending_ = false;
}

void Screen::set_color(int foreground, int background) {
    // Only the low four bits are kept, so 18 becomes colour 2 and every value stays inside the
    // 16-colour palette.
    foreground_ = static_cast<std::uint8_t>(foreground & 15);
    background_ = static_cast<std::uint8_t>(background & 15);
}

void Screen::clear() {
    for (auto& row : pages_[0]) row.fill(blank(background_));
    row_ = 1;
    column_ = 1;
}

void Screen::fit_item_on_line(int length) {
    // Example: at column 75 a 7-character item would end at column 81, so the line ends first; at
    // column 74 it ends at 80 and stays on the line.
    if (!wrap_pending_ && column_ > 1 && column_ + length - 1 > screen_columns) line_end();
}

void Screen::print_item(std::string_view text, bool with_line_end) {
    if (wrap_pending_ && (!text.empty() || with_line_end)) {
        // A non-empty text starts on the next row; the empty text with a line end makes one.
        wrap_pending_ = false;
        line_end();
        if (text.empty()) return;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        put(static_cast<std::uint8_t>(text[i]));
        if (column_ < screen_columns) {
            ++column_;
            continue;
        }
        const bool last = i + 1 == text.size();
        // Stopping here leaves the cursor on column 80, so the next print or line end decides
        // whether the row actually wraps.
        if (last && !with_line_end) {
            wrap_pending_ = true;
            return;
        }
        line_end();
        // Without this return, the line end below would add a second, blank line.
        if (last) return;  // the wrap was this text's line end
    }
    if (with_line_end) line_end();
}

void Screen::move_cursor(int row, int column) {
    // Out-of-range positions are clamped, so row 0 becomes 1 and column 99 becomes 80.
    row_ = std::clamp(row, 1, screen_rows);
    column_ = std::clamp(column, 1, screen_columns);
    wrap_pending_ = false;
}

int Screen::cursor_row() const {
    return wrap_pending_ ? std::min(row_ + 1, scroll_bottom_row) : row_;
}

int Screen::cursor_column() const {
    return wrap_pending_ ? 1 : column_;
}

void Screen::copy_page(int source, int destination) {
    // Only bit 0 of each number is used, so any number names page 0 or page 1.
    pages_[destination & 1] = pages_[source & 1];
}

void Screen::clear_row(int row) {
    pages_[0][row - 1].fill(blank(background_));
}

std::string Screen::row_text(int row) const {
    std::string text;
    for (const Cell& cell : pages_[0][row - 1]) text += static_cast<char>(cell.character);
    return text;
}

void Screen::line_end() {
    column_ = 1;
    if (row_ < scroll_bottom_row) {
        ++row_;
    } else if (row_ == scroll_bottom_row) {
        Page& page = pages_[0];
        // Rows 2-29 move up to rows 1-28, and row 29 is blanked in the current background.
        std::move(page.begin() + 1, page.begin() + scroll_bottom_row, page.begin());
        page[scroll_bottom_row - 1].fill(blank(background_));
    }
    // On row 30, outside the scrolling region, the cursor stays on its row.
}

void Screen::put(std::uint8_t character) {
    pages_[0][row_ - 1][column_ - 1] = Cell{character, foreground_, background_};
}

}  // namespace console
