#include "console/sdl/lost_display.h"

#include <gtest/gtest.h>
// After gtest: Xlib's macros (None, Bool) would break its headers.
#include <X11/Xlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <latch>
#include <thread>
#include <type_traits>

namespace console::sdl {
namespace {

// The lost connection, met by the display thread and the game thread together, printed Xlib's
// notice twice and ran exit on both threads at once.
TEST(LostDisplay, MetOnTwoThreadsAtOnceItIsReportedOnceWithExitCodeOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto meet_on_two_threads = [] {
        // The other thread may still be inside Xlib: exit handlers must not run.
        std::atexit([] { std::fputs("exit handlers ran\n", stderr); });
        install_lost_display_handler();
        const XIOErrorHandler handler = XSetIOErrorHandler(nullptr);
        // All that a handler may read of the display: its name.
        std::remove_pointer_t<_XPrivDisplay> display{};
        display.display_name = const_cast<char*>(":7");
        std::latch both_there(2);
        const auto meet = [&] {
            both_there.arrive_and_wait();
            errno = EPIPE;  // as the server's end of the socket leaves it
            handler(reinterpret_cast<Display*>(&display));
        };
        std::thread display_thread(meet);
        std::thread game_thread(meet);
        display_thread.join();
        game_thread.join();
    };
    EXPECT_EXIT(meet_on_two_threads(), testing::ExitedWithCode(1),
                "^marrowgloam: lost the connection to the X display :7\n$");
}

}  // namespace
}  // namespace console::sdl
