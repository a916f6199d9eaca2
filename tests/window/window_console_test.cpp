/*
 * Checks WindowConsole: the game thread prints, presents, reads keys and paces its loop, while the
 * display side takes frames and reports them shown. take_frame(false) hands over a frame that
 * present_screen asked for. take_frame(true) hands over an automatic frame, only while auto
 * present is on and the screen has changed. A fresh console starts with auto on, and once a
 * presented frame has been shown it is off until enable_auto_present. shut_down makes each waiting
 * call throw ProgramEnd with exit code 0. ThreadWatch keeps the timing tests apart from the
 * machine's load.
 */
#include "console/sdl/window_console.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <ctime>
#include <future>
#include <thread>

#include "console/keys.h"
#include "tests/window/thread_watch.h"

namespace console::sdl {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct Fixture {
    std::atomic<int> wakes{0};
    // wakes is atomic because the callback may run on a std::async thread while the test thread
    // reads it.
    WindowConsole console{[this] { ++wakes; }};
    Fixture() {
        // Every test starts with a screen mode set and colour 2 on 0.
        console.set_screen_mode();
        console.set_text_color(2, 0);
    }
};

// The frame that present_screen hands over, once it has.
WindowConsole::Frame requested_frame(WindowConsole& console) {
    // Polls every 1 ms until the other thread's present_screen has asked for a frame, and never
    // gives up.
    for (;;) {
        if (std::optional<WindowConsole::Frame> frame = console.take_frame(false)) return *frame;
        std::this_thread::sleep_for(1ms);
    }
}

std::string first_row(const WindowConsole::Frame& frame) {
    std::string text;
    // Trailing spaces are cut, so "first frame" plus 69 spaces gives "first frame". For a row of
    // spaces only, find_last_not_of gives npos, and npos + 1 wraps to 0, giving "".
    for (const Cell& cell : frame.page[0]) text += static_cast<char>(cell.character);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(WindowConsole, PresentWithAutoOnWaitsUntilTheFrameIsShown) {
    Fixture f;
    f.console.print_item("first frame", false);
    auto presenting = std::async(std::launch::async, [&] { f.console.present_screen(); });
    // The 50 ms timeout shows that present_screen is still waiting.
    EXPECT_EQ(presenting.wait_for(50ms), std::future_status::timeout);

    const WindowConsole::Frame frame = requested_frame(f.console);
    EXPECT_EQ(first_row(frame), "first frame");
    EXPECT_GE(f.wakes, 1);
    // The frame's request id is what releases the waiting present_screen.
    f.console.frame_shown(frame.request);
    EXPECT_EQ(presenting.wait_for(1s), std::future_status::ready);
}

TEST(WindowConsole, PresentWithAutoOffReturnsAtOnceWithTheScreenOfThatMoment) {
    Fixture f;
    auto first = std::async(std::launch::async, [&] { f.console.present_screen(); });
    // This first present ran with auto on and has now been shown, which turns auto off.
    f.console.frame_shown(requested_frame(f.console).request);
    ASSERT_EQ(first.wait_for(1s), std::future_status::ready);

    f.console.print_item("pass one", false);
    f.console.present_screen();  // auto is off now: no wait
    f.console.print_item(" and later", false);
    const std::optional<WindowConsole::Frame> frame = f.console.take_frame(false);
    ASSERT_TRUE(frame);
    // Text printed after present_screen is not in the frame, so the frame holds the screen as it
    // was at the call.
    EXPECT_EQ(first_row(*frame), "pass one") << "a frame is the screen when it was presented";
    EXPECT_FALSE(f.console.take_frame(true)) << "no automatic frames while auto is off";

    f.console.enable_auto_present();
    const std::optional<WindowConsole::Frame> automatic = f.console.take_frame(true);
    ASSERT_TRUE(automatic);
    // Automatic frames carry request 0.
    EXPECT_EQ(automatic->request, 0u);
    EXPECT_EQ(first_row(*automatic), "pass one and later");
}

TEST(WindowConsole, AutomaticFramesSkipAnUnchangedScreen) {
    Fixture f;
    // The first automatic frame comes since nothing has been shown yet, and the second does not
    // since the screen is unchanged. take_frame(false) finds no present request.
    EXPECT_TRUE(f.console.take_frame(true));
    EXPECT_FALSE(f.console.take_frame(true));
    EXPECT_FALSE(f.console.take_frame(false)) << "not due yet";
    f.console.print_item("x", false);
    EXPECT_TRUE(f.console.take_frame(true));
}

TEST(WindowConsole, TheFirstChangeAfterAFrameWakesTheDisplayOnce) {
    Fixture f;
    ASSERT_TRUE(f.console.take_frame(true));
    EXPECT_FALSE(f.console.frame_pending()) << "nothing to show: the display may sleep";
    const int wakes = f.wakes;
    f.console.print_item("one", false);
    f.console.print_item(" two", false);
    // Two prints after a frame wake the display once, not once each.
    EXPECT_EQ(f.wakes, wakes + 1);
    EXPECT_TRUE(f.console.frame_pending());
    ASSERT_TRUE(f.console.take_frame(true));
    EXPECT_FALSE(f.console.frame_pending());
}

TEST(WindowConsole, ShutDownEndsEveryWaitingCallWithProgramEndZero) {
    auto ends_with_zero = [](auto call) {
        Fixture f;
        auto waiting = std::async(std::launch::async, [&] {
            try {
                // The call repeats until it throws. The 20 ms sleep lets it reach its wait, and
                // the check passes only if it ends within 1 s with code 0.
                for (;;) call(f.console);
            } catch (const ProgramEnd& end) {
                return end.exit_code;
            }
        });
        std::this_thread::sleep_for(20ms);
        f.console.shut_down();
        return waiting.wait_for(1s) == std::future_status::ready && waiting.get() == 0;
    };
    EXPECT_TRUE(ends_with_zero([](WindowConsole& c) { c.read_typed_key(); }));
    EXPECT_TRUE(ends_with_zero([](WindowConsole& c) { c.read_key_event(); }));
    EXPECT_TRUE(ends_with_zero([](WindowConsole& c) { c.pace_loop(30); }));
    EXPECT_TRUE(ends_with_zero([](WindowConsole& c) { c.wait_for_keypress(); }));
    EXPECT_TRUE(ends_with_zero([](WindowConsole& c) { c.present_screen(); }));
    EXPECT_TRUE(ends_with_zero([](WindowConsole& c) { c.end_program_with_prompt(); }));
    EXPECT_TRUE(ends_with_zero([](WindowConsole& c) {
        c.pause();  // closing the window ends a paused game too
        c.read_typed_key();
    }));
}

TEST(WindowConsole, PauseHoldsTheGameUntilResumed) {
    Fixture f;
    f.console.keys().press("a", 'a');
    f.console.pause();
    // The key is queued before the pause, yet the read waits while the game is paused.
    auto reading = std::async(std::launch::async, [&] { return f.console.read_typed_key(); });
    EXPECT_EQ(reading.wait_for(50ms), std::future_status::timeout);
    f.console.resume();
    ASSERT_EQ(reading.wait_for(1s), std::future_status::ready);
    EXPECT_EQ(reading.get(), "a");
}

TEST(WindowConsole, ReadTypedKeyNeverWaitsForAKey) {
    Fixture f;
    const ThreadWatch watch;
    EXPECT_EQ(f.console.read_typed_key(), "");
    // An empty read with no empty reads before it returns without blocking.
    EXPECT_EQ(watch.blocks(), 0);
    f.console.keys().press("\r", keys::enter);
    EXPECT_EQ(f.console.read_typed_key(), "\r");
}

// Every prompt empties both queues in rounds of one event read and two typed-key reads. A sleep
// in those reads lost the keys typed as the prompt appeared, and 200 queued taps of Shift froze
// the game for seconds. The reads give up their time slice, which a busy machine makes slow:
// what counts is that they never block.
TEST(WindowConsole, EmptyingTheQueuesNeverSleeps) {
    Fixture f;
    // A text screen's wait that has gone idle, and the key that leaves it.
    for (int read = 0; read <= WindowConsole::empty_reads_before_idle; ++read) {
        ASSERT_EQ(f.console.read_typed_key(), "");
    }
    f.console.keys().press(" ", ' ');
    ASSERT_EQ(f.console.read_typed_key(), " ");
    for (int tap = 0; tap < 200; ++tap) {
        f.console.keys().press(std::nullopt, keys::shift);
        f.console.keys().release(keys::shift);
    }
    const ThreadWatch watch;
    int rounds = 0;
    // Each round is one event read and two typed-key reads, as a prompt does, and the loop ends
    // once a round finds both queues empty.
    for (;;) {
        ++rounds;
        const int event = f.console.read_key_event();
        f.console.read_typed_key();
        if (event == 0 && f.console.read_typed_key().empty()) break;
    }
    EXPECT_EQ(watch.blocks(), 0) << "a read slept";
    // Each round takes one ring event: 1 + 200 + 200 events make 401 rounds, plus the final empty
    // one.
    EXPECT_EQ(rounds, 402) << "the space, 200 presses, 200 releases, and the empty round";
    EXPECT_EQ(f.console.read_typed_key(), "") << "nothing is left";
}

TEST(WindowConsole, AWaitLoopSleepsBetweenItsReads) {
    Fixture f;
    const auto start = Clock::now();
    // Twelve empty reads must take at least ten sleeps of typed_key_sleep, less 5 ms of slack; as
    // the earlier test shows, the first read does not sleep.
    for (int read = 0; read < 12; ++read) ASSERT_EQ(f.console.read_typed_key(), "");
    EXPECT_GE(Clock::now() - start, 10 * WindowConsole::typed_key_sleep - 5ms)
        << "a loop of reads must not spin";
}

TEST(WindowConsole, AWaitLoopThatFindsNoKeyForASecondStillNeverWaitsLong) {
    Fixture f;
    for (int read = 0; read <= WindowConsole::empty_reads_before_idle; ++read) {
        ASSERT_EQ(f.console.read_typed_key(), "");
    }
    const ThreadWatch watch;
    EXPECT_EQ(f.console.read_typed_key(), "");
    // Even an idle read must finish within 200 ms of the thread's own time.
    EXPECT_LT(watch.own_time(), 200ms);
    f.console.keys().press("n", 'n');
    EXPECT_EQ(f.console.read_typed_key(), "n");
}

TEST(WindowConsole, WaitForKeypressEndsWithALoneModifier) {
    Fixture f;
    std::atomic<pid_t> waiter{0};
    auto waiting = std::async(std::launch::async, [&] {
        waiter = gettid();
        f.console.wait_for_keypress();
    });
    while (waiter == 0) std::this_thread::yield();
    // A press before the wait begins does not count: the press comes once it waits.
    wait_until_blocked(waiter);
    // The waiter is asleep in its wait and has not returned.
    EXPECT_EQ(waiting.wait_for(0ms), std::future_status::timeout);
    f.console.keys().press(std::nullopt, keys::shift);
    EXPECT_EQ(waiting.wait_for(1s), std::future_status::ready);
    // The lone Shift ends the wait but stays in the ring, so wait_for_keypress reads no event.
    EXPECT_EQ(f.console.keys().event_count(), 1u) << "the queues are left as they were";
}

TEST(WindowConsole, PaceLoopKeepsTheRateAndStartsAfreshWhenLate) {
    Fixture f;
    // The first call sets the schedule and returns at once.
    f.console.pace_loop(50);  // the first pass is due at once
    const auto start = Clock::now();
    const ThreadWatch ten_passes;
    for (int pass = 0; pass < 10; ++pass) f.console.pace_loop(50);
    // At 50 passes a second the interval is 20 ms, so ten passes take 200 ms, and 190 ms allows 10
    // ms of slack.
    EXPECT_GE(Clock::now() - start, 190ms);
    EXPECT_LT(ten_passes.own_time(), 400ms);

    std::this_thread::sleep_for(100ms);  // more than 32 ms late
    const auto late = Clock::now();
    const ThreadWatch late_pass;
    // A late pass returns without sleeping and restarts the schedule from now.
    f.console.pace_loop(50);
    EXPECT_EQ(late_pass.blocks(), 0) << "a late pass does not sleep";
    f.console.pace_loop(50);
    // The next pass waits one 20 ms interval; 15 ms allows for slack.
    EXPECT_GE(Clock::now() - late, 15ms) << "the next pass is due one interval later";
}

TEST(WindowConsole, TimeOfDayInWholeMilliseconds) {
    Fixture f;
    // With 0.001 the result comes in whole milliseconds, within [0, 86400).
    const double seconds = f.console.seconds_since_midnight(0.001);
    EXPECT_GE(seconds, 0.0);
    EXPECT_LT(seconds, 86400.0);
    const double ms = seconds * 1000.0;
    EXPECT_NEAR(ms, std::round(ms), 1e-6);

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int expected = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    // The difference is folded into (-43200, 43200] so a check across midnight still compares: 0.5
    // against an expected 86399 gives 0.5 - 86399 + 129600 = 43201.5, fmod leaves 43201.5, and
    // minus 43200 gives 1.5, within the 2 s bound.
    EXPECT_NEAR(std::fmod(seconds - expected + 86400.0 + 43200.0, 86400.0) - 43200.0, 0.0, 2.0);
}

}  // namespace
}  // namespace console::sdl
