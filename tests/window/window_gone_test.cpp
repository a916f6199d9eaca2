#include "console/sdl/window_gone.h"

#include <gtest/gtest.h>
// After gtest: Xlib's macros (None, Bool) would break its headers.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace console::sdl {
namespace {

int errors_passed_on = 0;

int count_error(Display*, XErrorEvent*) {
    ++errors_passed_on;
    return 0;
}

constexpr unsigned long game_window = 0x200002;

// A window destroyed by another program once ended the game with exit code 1 and Xlib's dump
// (every later request on it failed); any other X error must still reach the handler that was
// there before.
TEST(WindowGone, OnlyErrorsAboutTheGameWindowMeanItIsGone) {
    struct Case {
        const char* name;
        unsigned char error_code;
        unsigned char request_code;
        unsigned long resource;
        bool means_gone;
    };
    const Case cases[] = {
        {"a wake-up sent to it", BadWindow, X_SendEvent, game_window, true},
        {"a property set on it", BadWindow, X_ChangeProperty, game_window, true},
        {"an extension's request on it", BadWindow, 131, game_window, true},
        {"its picture put up", BadDrawable, 130, game_window, true},
        {"another window", BadWindow, X_SendEvent, game_window + 1, false},
        {"another drawable", BadDrawable, 130, 0x200005, false},
        {"another kind of error about it", BadValue, X_ChangeProperty, game_window, false},
        {"a bad match about it", BadMatch, X_SetInputFocus, game_window, false},
    };
    const XErrorHandler before = XSetErrorHandler(count_error);
    install_x_error_handler();
    install_x_error_handler();  // a second call must not make the handler its own predecessor
    // The game's handler is now the one installed; it is taken out to be called here.
    const XErrorHandler handle_x_error = XSetErrorHandler(before);
    ASSERT_NE(handle_x_error, count_error);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        watch_x_window(game_window);
        errors_passed_on = 0;
        XErrorEvent error{};
        error.error_code = c.error_code;
        error.request_code = c.request_code;
        error.resourceid = c.resource;
        EXPECT_EQ(handle_x_error(nullptr, &error), 0);
        EXPECT_EQ(watched_window_gone(), c.means_gone);
        EXPECT_EQ(errors_passed_on, c.means_gone ? 0 : 1);
    }
    // Before the window is open no error is about it, not even one naming resource 0.
    watch_x_window(0);
    errors_passed_on = 0;
    XErrorEvent error{};
    error.error_code = BadWindow;
    handle_x_error(nullptr, &error);
    EXPECT_FALSE(watched_window_gone());
    EXPECT_EQ(errors_passed_on, 1);
}

TEST(WindowGone, TheServersNoticeOfTheGameWindowDestroyed) {
    watch_x_window(game_window);
    const auto notice = [](int type, unsigned long window) {
        SDL_SysWMmsg message{};
        message.subsystem = SDL_SYSWM_X11;
        message.msg.x11.event.type = type;
        message.msg.x11.event.xdestroywindow.window = window;
        return message;
    };
    EXPECT_TRUE(destroys_watched_window(notice(DestroyNotify, game_window)));
    EXPECT_FALSE(destroys_watched_window(notice(DestroyNotify, game_window + 1)));
    EXPECT_FALSE(destroys_watched_window(notice(UnmapNotify, game_window)));
    SDL_SysWMmsg other = notice(DestroyNotify, game_window);
    other.subsystem = SDL_SYSWM_WAYLAND;
    EXPECT_FALSE(destroys_watched_window(other));
    watch_x_window(0);
    EXPECT_FALSE(destroys_watched_window(notice(DestroyNotify, 0)));
}

}  // namespace
}  // namespace console::sdl
