// The in-memory back end for tests: the game runs on the test's own thread, keys come from a
// script laid out on a virtual clock, and the clock moves only when the game sleeps, polls or
// paces, so a whole countdown runs out in milliseconds.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console_core.h"

namespace console {

// Thrown when the game waits for input after the script has run out: the test then reads the
// screen as the game left it.
struct ScriptEnded {};

class MemoryConsole : public ConsoleCore {
public:
    // The virtual clock starts at `time_of_day_ms` after local midnight.
    explicit MemoryConsole(std::int64_t time_of_day_ms = 12LL * 3600 * 1000);

    // --- The script: each key is pressed `key_gap_ms` after the one before and released
    // `release_ms` after its press.

    // Types each character: letters, digits, space, punctuation; '\n' is Enter, '\b' Backspace,
    // '\t' Tab, '\x1b' Escape.
    void type(std::string_view text);
    // A key without a character (a scan code of keys::scan).
    void press_scan(int scan_code);
    // A lone modifier (keys::shift, keys::control, ...): ring only.
    void press_modifier(int code);
    // The next key comes `ms` later than it otherwise would.
    void wait(std::int64_t ms);
    // The next key is pressed at virtual time `ms` since the start.
    void at(std::int64_t ms);
    // The script lasts `ms` beyond its last key before the game is stopped for idling.
    void idle(std::int64_t ms);
    // Sets the time of day by `ms` (a clock set back or forward) at the script's current point.
    void jump_clock(std::int64_t ms);
    // Presses these keys (typed at once, no clock) the next time the screen is cleared.
    void type_on_next_clear(std::string text);

    void set_key_gap(std::int64_t ms) { key_gap_ms_ = ms; }

    // --- Reading what the game did.

    std::vector<std::string> screen_lines() const;  // the 30 rows of 80 characters
    std::int64_t now_ms() const { return elapsed_ms_; }
    bool auto_present() const { return auto_present_; }
    // Called with every frame the game presents on request.
    std::function<void(const Page&)> on_present;

    // --- Console
    void clear_screen() override;
    void present_screen() override;
    void enable_auto_present() override;
    std::string read_typed_key() override;
    int read_key_event() override;
    void wait_for_keypress() override;
    double seconds_since_midnight(double resolution) override;
    void pace_loop(int passes_per_second) override;

protected:
    void idle_for(std::chrono::milliseconds interval) override;

private:
    struct Scheduled {
        std::int64_t at_ms;
        enum class Kind { Press, Release, ClockJump } kind;
        std::optional<std::string> typed;
        int code;
    };

    void schedule_press(std::optional<std::string> typed, int code);
    void schedule(Scheduled event);
    void deliver_due();
    // Moves the clock on; stops the game when the script is spent and nothing is pending.
    void advance(std::int64_t ms, bool nothing_pending);

    std::deque<Scheduled> script_;
    std::int64_t script_cursor_ms_ = 0;
    std::int64_t script_end_ms_ = 0;
    std::int64_t key_gap_ms_ = 40;
    std::int64_t release_ms_ = 15;
    std::int64_t elapsed_ms_ = 0;
    std::int64_t time_of_day_offset_ms_;
    double next_pass_ms_ = -1;
    std::string keys_on_next_clear_;
    bool auto_present_ = true;
};

}  // namespace console
