/*
 * Drives the game from a script of timed key events on a virtual clock. The scripting calls lay
 * out Press, Release and ClockJump entries in script_, kept in time order. Every console read
 * first delivers the due entries into the shared key queues. The clock moves only through advance,
 * called when the game polls an empty type-ahead buffer, waits for a key, paces or idles. advance
 * throws ScriptEnded once the script is empty, its end time has passed and the caller reports
 * nothing pending.
 */
#include "console/memory_console.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "console/keys.h"

namespace console {

namespace {

constexpr std::int64_t day_ms = 24LL * 3600 * 1000;

struct TypedKey {
    std::string typed;
    int code;
};

// Control characters get the codes of keys.h, with '\n' typing a carriage return as Enter does;
// any other byte is its own code, read as unsigned so bytes above 127 give 128-255.
TypedKey key_for_character(char c) {
    switch (c) {
        case '\n':
            return {"\r", keys::enter};
        case '\b':
            return {"\b", keys::backspace};
        case '\t':
            return {"\t", keys::tab};
        case '\x1b':
            return {"\x1b", keys::escape};
        default:
            return {std::string(1, c), static_cast<unsigned char>(c)};
    }
}

}  // namespace

MemoryConsole::MemoryConsole(std::int64_t time_of_day_ms)
    : time_of_day_offset_ms_(time_of_day_ms) {}

void MemoryConsole::type(std::string_view text) {
    for (char c : text) {
        TypedKey key = key_for_character(c);
        schedule_press(std::move(key.typed), key.code);
    }
}

void MemoryConsole::press_scan(int scan_code) {
    schedule_press(keys::typed_of_scan(scan_code), keys::code_of_scan(scan_code));
}

void MemoryConsole::press_modifier(int code) {
    schedule_press(std::nullopt, code);
}

void MemoryConsole::wait(std::int64_t ms) {
    script_cursor_ms_ += ms;
}

// Subtracts the gap that schedule_press adds, so the next key lands exactly at `ms`, unless the
// game has already run past that time.
void MemoryConsole::at(std::int64_t ms) {
    script_cursor_ms_ = ms - key_gap_ms_;
}

void MemoryConsole::idle(std::int64_t ms) {
    script_end_ms_ = std::max(script_end_ms_, script_cursor_ms_ + ms);
}

void MemoryConsole::jump_clock(std::int64_t ms) {
    // The jump is due at the time of the last scheduled press and, because schedule places it
    // after entries due at the same time, it is delivered after that press.
    schedule({script_cursor_ms_, Scheduled::Kind::ClockJump, std::nullopt, static_cast<int>(ms)});
}

void MemoryConsole::type_on_next_clear(std::string text) {
    keys_on_next_clear_ = std::move(text);
}

std::vector<std::string> MemoryConsole::screen_lines() const {
    std::vector<std::string> lines;
    for (int row = 1; row <= screen_rows; ++row) lines.push_back(row_text(row));
    return lines;
}

void MemoryConsole::clear_screen() {
    ConsoleCore::clear_screen();
    // std::exchange empties the pending text first, so these keys go in on this clear only.
    const std::string text = std::exchange(keys_on_next_clear_, {});
    for (char c : text) {
        TypedKey key = key_for_character(c);
        // These presses bypass the script and the clock and go straight into the queues, so the
        // game sees them on its next read.
        keys_.press(key.typed, key.code);
        keys_.release(key.code);
    }
}

void MemoryConsole::present_screen() {
    auto_present_ = false;
    // Only explicit presents reach on_present; automatic presentation is only recorded in
    // auto_present_.
    if (on_present) on_present(visible_page());
}

void MemoryConsole::enable_auto_present() {
    auto_present_ = true;
}

std::string MemoryConsole::read_typed_key() {
    deliver_due();
    std::string key = take_typed_key();
    // A wait loop lets time pass, as the window's sleeps do: straight on to the next scripted
    // moment, since nothing the loop reads changes before it.
    if (key.empty() && polling_typed_keys()) {
        // Example: with the next key due at 500 ms and the clock at 120 ms, the third empty read
        // moves the clock by 380 ms; with nothing left, the step is at least 1 ms, so advance can
        // reach ScriptEnded.
        const std::int64_t next_ms = script_.empty() ? script_end_ms_ : script_.front().at_ms;
        advance(std::max<std::int64_t>(1, next_ms - elapsed_ms_), true);
    }
    return key;
}

int MemoryConsole::read_key_event() {
    deliver_due();
    return ConsoleCore::read_key_event();
}

void MemoryConsole::wait_for_keypress() {
    const std::uint64_t seen = keys_.press_count();
    while (keys_.press_count() == seen) advance(1, true);
}

double MemoryConsole::seconds_since_midnight(double resolution) {
    deliver_due();
    // The double modulo keeps the time of day within 0 to day_ms even after a backward clock jump
    // makes the sum negative.
    const std::int64_t ms = ((time_of_day_offset_ms_ + elapsed_ms_) % day_ms + day_ms) % day_ms;
    const double seconds = static_cast<double>(ms) / 1000.0;
    // At 0.001 the milliseconds are already whole multiples, so no rounding is needed.
    if (resolution <= 0.001) return seconds;
    return std::floor(seconds / resolution) * resolution;
}

void MemoryConsole::pace_loop(int passes_per_second) {
    const double interval = 1000.0 / passes_per_second;
    const auto now = static_cast<double>(elapsed_ms_);
    // Example: at 60 passes a second the interval is about 16.67 ms; a call at 10 ms with the pass
    // due at 16.67 sleeps ceil(6.67) = 7 ms, while a call 33 ms after its due time starts afresh.
    if (next_pass_ms_ < 0 || now - next_pass_ms_ > 32) {
        next_pass_ms_ = now;  // late or first: start the due times afresh
    } else if (next_pass_ms_ > now) {
        advance(static_cast<std::int64_t>(std::ceil(next_pass_ms_ - now)),
                keys_.event_count() == 0);
    }
    next_pass_ms_ += interval;
}

void MemoryConsole::idle_for(std::chrono::milliseconds interval) {
    // The end prompt's wait can run into ScriptEnded only when no typed key is still waiting.
    advance(interval.count(), keys_.typed_count() == 0);
}

void MemoryConsole::schedule_press(std::optional<std::string> typed, int code) {
    // A script written after the game has run on starts from the present, not the past.
    script_cursor_ms_ = std::max(script_cursor_ms_, elapsed_ms_) + key_gap_ms_;
    schedule({script_cursor_ms_, Scheduled::Kind::Press, std::move(typed), code});
    // The release follows its press by release_ms_, 15 ms, within the default 40 ms gap before the
    // next press.
    schedule({script_cursor_ms_ + release_ms_, Scheduled::Kind::Release, std::nullopt, code});
}

void MemoryConsole::schedule(Scheduled event) {
    // After every entry due at the same time or earlier, so the script stays in time order.
    auto place = script_.end();
    while (place != script_.begin() && std::prev(place)->at_ms > event.at_ms) --place;
    // script_end_ms_ only grows, so later keys never cut short the extra time idle has added.
    script_end_ms_ = std::max(script_end_ms_, event.at_ms);
    script_.insert(place, std::move(event));
}

void MemoryConsole::deliver_due() {
    while (!script_.empty() && script_.front().at_ms <= elapsed_ms_) {
        Scheduled event = std::move(script_.front());
        script_.pop_front();
        switch (event.kind) {
            case Scheduled::Kind::Press:
                keys_.press(event.typed, event.code);
                break;
            case Scheduled::Kind::Release:
                keys_.release(event.code);
                break;
            case Scheduled::Kind::ClockJump:
                time_of_day_offset_ms_ += event.code;
                break;
        }
    }
}

void MemoryConsole::advance(std::int64_t ms, bool nothing_pending) {
    // The end test comes before the clock moves, so due entries are delivered and read before the
    // script is declared over.
    if (script_.empty() && nothing_pending && elapsed_ms_ >= script_end_ms_) throw ScriptEnded{};
    elapsed_ms_ += ms;
    deliver_due();
}

}  // namespace console
