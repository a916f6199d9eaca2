// The console of the real window, as the game thread sees it, and the hand-over to the display
// side. It knows nothing of SDL: the window's main thread takes the frames to show from it, puts
// the keys into keys(), and tells it about pauses and the end of the program; `wake_display` is
// how the game thread gets the main thread's attention.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

#include "console/console_core.h"

namespace console::sdl {

class WindowConsole final : public ConsoleCore {
public:
    using Clock = std::chrono::steady_clock;

    // `wake_display` must be safe to call from the game thread; it is called when a frame has
    // been requested or the screen has changed since the display last looked.
    explicit WindowConsole(std::function<void()> wake_display);

    // --- Console (the game thread). Every call that waits throws ProgramEnd{0} once the
    // program is shut down, and waits while the game is paused.

    // The screen calls of ConsoleCore; a change of the screen wakes the display, which
    // otherwise sleeps.
    void set_screen_mode() override;
    void clear_screen() override;
    void fit_item_on_line(int length) override;
    void print_item(std::string_view text, bool line_end) override;
    void copy_screen_page(int source, int destination) override;

    // Takes the screen as it stands as the frame to show, switches automatic presentation off
    // and wakes the display; when automatic presentation was on, returns once it is shown.
    void present_screen() override;
    void enable_auto_present() override;
    // Yields, then takes a typed key. When there is none and the game is polling in a wait loop
    // (ConsoleCore::polling_typed_keys), sleeps briefly on the key queues (a key arriving ends
    // the sleep at once) and returns "". The sleep is typed_key_sleep, and idle_typed_key_sleep
    // once the buffer has been found empty about a second long: a wait loop around this call
    // then wakes 25 times a second and costs almost no CPU. Emptying or discarding never sleeps.
    std::string read_typed_key() override;
    int read_key_event() override;
    void wait_for_keypress() override;
    // The local time of day; whole milliseconds with resolution 0.001.
    double seconds_since_midnight(double resolution) override;
    void pace_loop(int passes_per_second) override;

    // --- The display side (the main thread).

    struct Frame {
        Page page;
        std::uint64_t request = 0;  // 0 for an automatic frame
    };
    // Whether there is a frame to show: one the game asked for, or a change of the screen while
    // automatic presentation is on. When not, the display may sleep until woken.
    bool frame_pending() const;
    // The frame to show now: the one the game asked for, if any; else, when `auto_due` and
    // automatic presentation is on, the visible page if it changed since the last one taken.
    std::optional<Frame> take_frame(bool auto_due);
    // The requested frame `request` (and every one before it) is on the screen.
    void frame_shown(std::uint64_t request);

    void pause();  // the game's console calls wait until resume()
    void resume();
    bool paused() const;

    // Ends the program: the game thread's waiting console calls throw ProgramEnd{0}.
    void shut_down();

    static constexpr std::chrono::milliseconds typed_key_sleep{10};
    static constexpr std::chrono::milliseconds idle_typed_key_sleep{40};
    static constexpr int empty_reads_before_idle = 100;

protected:
    void idle_for(std::chrono::milliseconds interval) override;

private:
    // Waits while paused; throws ProgramEnd{0} once shut down. Takes mutex_.
    void checkpoint();
    void checkpoint(std::unique_lock<std::mutex>& lock);
    // Notes a change of the screen; the first one since the display looked wakes it.
    void screen_changed();

    std::function<void()> wake_display_;
    std::atomic<bool> unseen_change_{true};

    mutable std::mutex mutex_;  // guards the members below
    std::condition_variable changed_;
    std::atomic<bool> auto_present_{true};  // written under mutex_, read without it too
    bool paused_ = false;
    bool shut_down_ = false;
    std::optional<Page> requested_frame_;
    std::uint64_t requests_ = 0;
    std::uint64_t shown_ = 0;
    unsigned long long auto_version_ = ~0ULL;

    // The game thread's own.
    std::optional<Clock::time_point> next_pass_;
};

}  // namespace console::sdl
