// What both back ends share: the screen model and the key queues behind the console calls, and
// the end-of-program prompt. A back end adds the clock, the pacing and the presentation.
#pragma once

#include <chrono>
#include <mutex>
#include <string>

#include "console/console.h"
#include "console/key_queues.h"
#include "console/screen.h"

namespace console {

class ConsoleCore : public Console {
public:
    void set_screen_mode() override;
    void set_text_color(int foreground, int background) override;
    void clear_screen() override;
    void fit_item_on_line(int length) override;
    void print_item(std::string_view text, bool line_end) override;
    void move_cursor(int row, int column) override;
    int cursor_row() const override;
    int cursor_column() const override;
    void copy_screen_page(int source, int destination) override;
    int read_key_event() override;

    // The visible page as it stands, taken whole under the screen lock.
    Page visible_page() const;
    // Row `row` (1-30) of the visible page as 80 characters.
    std::string row_text(int row) const;

    KeyQueues& keys() { return keys_; }

protected:
    void show_end_prompt_and_wait() override;
    // Sleeps about `interval` on the back end's clock; ends the program when the window closes.
    virtual void idle_for(std::chrono::milliseconds interval) = 0;

    // Counts changes of the visible page, so that the display side can skip unchanged frames.
    unsigned long long screen_version() const;

    // Takes the oldest typed key and counts the reads in a row that found the buffer empty, with
    // no read of the event ring between them.
    std::string take_typed_key();
    // Whether the game is polling the buffer in a wait loop, where a back end may let time pass:
    // from the third empty read in a row on. Emptying the queues reads the buffer at most twice
    // between reads of the ring, and discarding stops at the first empty read, so neither ever
    // counts as polling and both cost no more than the reads themselves.
    bool polling_typed_keys() const { return empty_typed_reads_ > 2; }
    int empty_typed_reads() const { return empty_typed_reads_; }

    KeyQueues keys_;

private:
    mutable std::mutex screen_mutex_;
    Screen screen_;
    unsigned long long version_ = 0;
    int empty_typed_reads_ = 0;  // the game thread's own
};

}  // namespace console
