/*
 * Each screen call takes the screen lock, forwards to the Screen model and, where a cell of the
 * visible page may change, raises the version counter that screen_version() reports. Colour
 * changes and cursor moves leave the counter alone because they change no cell. Key reads go to
 * the shared KeyQueues without the screen lock. take_typed_key and read_key_event keep the count
 * of empty type-ahead reads in a row that polling_typed_keys() tests.
 */
#include "console/console_core.h"

namespace console {

void ConsoleCore::set_screen_mode() {
    std::lock_guard lock(screen_mutex_);
    screen_.set_mode();
    ++version_;
}

void ConsoleCore::set_text_color(int foreground, int background) {
    std::lock_guard lock(screen_mutex_);
    screen_.set_color(foreground, background);
}

void ConsoleCore::clear_screen() {
    std::lock_guard lock(screen_mutex_);
    screen_.clear();
    ++version_;
}

void ConsoleCore::fit_item_on_line(int length) {
    std::lock_guard lock(screen_mutex_);
    screen_.fit_item_on_line(length);
    ++version_;  // its line end may scroll
}

void ConsoleCore::print_item(std::string_view text, bool line_end) {
    std::lock_guard lock(screen_mutex_);
    screen_.print_item(text, line_end);
    ++version_;
}

void ConsoleCore::move_cursor(int row, int column) {
    std::lock_guard lock(screen_mutex_);
    screen_.move_cursor(row, column);
}

int ConsoleCore::cursor_row() const {
    std::lock_guard lock(screen_mutex_);
    return screen_.cursor_row();
}

int ConsoleCore::cursor_column() const {
    std::lock_guard lock(screen_mutex_);
    return screen_.cursor_column();
}

void ConsoleCore::copy_screen_page(int source, int destination) {
    std::lock_guard lock(screen_mutex_);
    screen_.copy_page(source, destination);
    ++version_;
}

int ConsoleCore::read_key_event() {
    // A read of the event ring breaks a run of empty type-ahead reads, so a loop that empties both
    // queues never counts as polling.
    empty_typed_reads_ = 0;
    return keys_.read_key_event();
}

std::string ConsoleCore::take_typed_key() {
    std::string key = keys_.read_typed_key();
    // Example: three empty reads in a row leave the count at 3, which makes polling_typed_keys()
    // true; any key read sets it back to 0.
    empty_typed_reads_ = key.empty() ? empty_typed_reads_ + 1 : 0;
    return key;
}

// The screen part sits in its own block, so the lock is released before the wait and calls such as
// visible_page are not held up while the prompt waits.
void ConsoleCore::show_end_prompt_and_wait() {
    {
        std::lock_guard lock(screen_mutex_);
        screen_.clear_row(screen_rows);
        screen_.move_cursor(screen_rows, 1);
        screen_.print_item("Press any key to continue", false);
        ++version_;
    }
    // Keys typed before the prompt are thrown away, so only a press after it ends the program.
    keys_.discard_typed_keys();
    enable_auto_present();
    for (;;) {
        idle_for(std::chrono::milliseconds(100));
        // Reading keys_ directly instead of through take_typed_key leaves the empty-read count as
        // it was.
        if (!keys_.read_typed_key().empty()) return;
    }
}

Page ConsoleCore::visible_page() const {
    std::lock_guard lock(screen_mutex_);
    return screen_.visible();
}

std::string ConsoleCore::row_text(int row) const {
    std::lock_guard lock(screen_mutex_);
    return screen_.row_text(row);
}

unsigned long long ConsoleCore::screen_version() const {
    std::lock_guard lock(screen_mutex_);
    return version_;
}

}  // namespace console
