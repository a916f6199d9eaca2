/*
 * Game-thread console calls change the screen through ConsoleCore and hand frames to the main
 * thread, which asks frame_pending and take_frame and reports back with frame_shown. A mutex and
 * the condition variable changed_ carry the waits of present_screen, pace_loop, idle_for and
 * checkpoint, and frame_shown, resume and shut_down notify it. The waiting calls pass checkpoint,
 * which blocks while paused and throws ProgramEnd{0} once shut down. Screen changes wake the
 * display only while automatic presentation is on, and only the first change since the mark was
 * cleared.
 */
#include "console/sdl/window_console.h"

#include <cmath>
#include <ctime>
#include <thread>
#include <utility>

namespace console::sdl {

namespace {
// A pass that starts more than this after its due time restarts pace_loop's schedule from now
// instead of hurrying to catch up.
constexpr std::chrono::milliseconds late_limit{32};
// Bounds each sleep of wait_for_keypress, so a pause or shut-down is seen within this time even
// when no key comes.
constexpr std::chrono::milliseconds keypress_poll{100};
}  // namespace

WindowConsole::WindowConsole(std::function<void()> wake_display)
    : wake_display_(std::move(wake_display)) {}

void WindowConsole::set_screen_mode() {
    ConsoleCore::set_screen_mode();
    screen_changed();
}

void WindowConsole::clear_screen() {
    ConsoleCore::clear_screen();
    screen_changed();
}

void WindowConsole::fit_item_on_line(int length) {
    ConsoleCore::fit_item_on_line(length);
    screen_changed();  // its line end may have scrolled
}

void WindowConsole::print_item(std::string_view text, bool line_end) {
    ConsoleCore::print_item(text, line_end);
    screen_changed();
}

void WindowConsole::copy_screen_page(int source, int destination) {
    ConsoleCore::copy_screen_page(source, destination);
    screen_changed();
}

void WindowConsole::screen_changed() {
    // While frames are shown only on request, a change needs no wake-up of its own.
    if (auto_present_ && !unseen_change_.exchange(true)) wake_display_();
}

// The page is copied before the lock is taken. The request number lets the caller know when the
// display has shown this frame or a later one. Only a call made while automatic presentation was
// on waits, so later calls in manual mode return without waiting for the display.
void WindowConsole::present_screen() {
    Page frame = visible_page();
    std::unique_lock lock(mutex_);
    checkpoint(lock);
    const bool was_auto = auto_present_.exchange(false);
    requested_frame_ = std::move(frame);
    const std::uint64_t request = ++requests_;
    lock.unlock();
    wake_display_();
    if (!was_auto) return;
    lock.lock();
    // frame_shown raises shown_ and notifies; shut_down also ends the wait, and the checkpoint
    // after it then throws.
    changed_.wait(lock, [&] { return shut_down_ || shown_ >= request; });
    checkpoint(lock);
}

void WindowConsole::enable_auto_present() {
    {
        std::lock_guard lock(mutex_);
        auto_present_ = true;
    }
    // Cleared first so that the exchange in screen_changed finds false and wakes the display even
    // when an earlier change mark was still set.
    unseen_change_ = false;
    screen_changed();  // the screen as it stands is to be shown
}

std::string WindowConsole::read_typed_key() {
    checkpoint();
    std::this_thread::yield();
    std::string key = take_typed_key();
    if (!key.empty() || !polling_typed_keys()) return key;
    const bool idle = empty_typed_reads() > empty_reads_before_idle;
    keys_.wait_for_typed(idle ? idle_typed_key_sleep : typed_key_sleep);
    checkpoint();
    return key;
}

int WindowConsole::read_key_event() {
    checkpoint();
    return ConsoleCore::read_key_event();
}

void WindowConsole::wait_for_keypress() {
    checkpoint();
    const std::uint64_t seen = keys_.press_count();
    // Counting presses means only a press made after this call began ends the wait; the loop
    // checks again because each sleep may end on the timeout.
    while (keys_.press_count() <= seen) {
        keys_.wait_for_press_after(seen, keypress_poll);
        checkpoint();
    }
}

double WindowConsole::seconds_since_midnight(double resolution) {
    using namespace std::chrono;
    const system_clock::time_point now = system_clock::now();
    const std::time_t whole_seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&whole_seconds, &local);
    const auto milliseconds_in_second =
        duration_cast<milliseconds>(now - system_clock::from_time_t(whole_seconds)).count();
    // For 13:05:07.250: ((13*60+5)*60+7)*1000+250 = 47107250 ms, which is 47107.25 seconds.
    const std::int64_t ms =
        ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1000 + milliseconds_in_second;
    const double seconds = static_cast<double>(ms) / 1000.0;
    if (resolution <= 0.001) return seconds;
    // Rounds down to a multiple of the resolution: 47107.25 with resolution 0.5 gives 47107.0.
    return std::floor(seconds / resolution) * resolution;
}

void WindowConsole::pace_loop(int passes_per_second) {
    checkpoint();
    const auto interval = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / passes_per_second));
    const Clock::time_point now = Clock::now();
    // With 50 passes a second the interval is 20 ms. A pass 40 ms past its due time exceeds
    // late_limit and starts afresh from now; one 10 ms late keeps the schedule, and the next pass
    // is then due only 10 ms later.
    if (!next_pass_ || now - *next_pass_ > late_limit) {
        next_pass_ = now;  // the first pass, or a late one: the due times start afresh
    } else if (*next_pass_ > now) {
        std::unique_lock lock(mutex_);
        // Only shut_down ends this sleep early; the checkpoint afterwards waits out a pause.
        changed_.wait_until(lock, *next_pass_, [&] { return shut_down_; });
        checkpoint(lock);
    }
    *next_pass_ += interval;
}

void WindowConsole::idle_for(std::chrono::milliseconds interval) {
    std::unique_lock lock(mutex_);
    checkpoint(lock);
    // A notify from resume or frame_shown re-checks the predicate and keeps sleeping.
    changed_.wait_for(lock, interval, [&] { return shut_down_; });
    checkpoint(lock);
}

bool WindowConsole::frame_pending() const {
    std::lock_guard lock(mutex_);
    return requested_frame_.has_value() || (auto_present_ && unseen_change_);
}

std::optional<WindowConsole::Frame> WindowConsole::take_frame(bool auto_due) {
    std::lock_guard lock(mutex_);
    // A requested frame comes first and carries the newest request number, so frame_shown releases
    // every present_screen waiting on that number or a lower one.
    if (requested_frame_) {
        Frame frame{std::move(*requested_frame_), requests_};
        requested_frame_.reset();
        return frame;
    }
    if (!auto_due || !auto_present_) return std::nullopt;
    // The change mark is cleared first and the version read before the page: a change after
    // either shows now and is looked at once more later.
    unseen_change_ = false;
    const unsigned long long version = screen_version();
    // auto_version_ starts at ~0ULL, so the first automatic frame is shown unless the screen
    // version equals that.
    if (version == auto_version_) return std::nullopt;
    auto_version_ = version;
    return Frame{visible_page(), 0};
}

void WindowConsole::frame_shown(std::uint64_t request) {
    {
        std::lock_guard lock(mutex_);
        // A smaller request never lowers shown_.
        if (request > shown_) shown_ = request;
    }
    changed_.notify_all();
}

void WindowConsole::pause() {
    std::lock_guard lock(mutex_);
    paused_ = true;
}

void WindowConsole::resume() {
    {
        std::lock_guard lock(mutex_);
        paused_ = false;
    }
    changed_.notify_all();
}

bool WindowConsole::paused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

void WindowConsole::shut_down() {
    {
        std::lock_guard lock(mutex_);
        shut_down_ = true;
    }
    keys_.shut_down();
    changed_.notify_all();
}

void WindowConsole::checkpoint() {
    std::unique_lock lock(mutex_);
    checkpoint(lock);
}

void WindowConsole::checkpoint(std::unique_lock<std::mutex>& lock) {
    // Returns at once when neither paused nor shut down; a shut-down ends a pause's wait too.
    changed_.wait(lock, [&] { return shut_down_ || !paused_; });
    if (shut_down_) throw ProgramEnd{0};
}

}  // namespace console::sdl
