#include "console/sdl/x11_errors.h"

#include <gtest/gtest.h>
// After gtest: Xlib's macros (None, Bool) would break its headers.
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace console::sdl {
namespace {

int errors_passed_on = 0;

int count_error(Display*, XErrorEvent*) {
    ++errors_passed_on;
    return 0;
}

XErrorEvent error_of(unsigned char error_code, unsigned char request_code) {
    XErrorEvent error{};
    error.error_code = error_code;
    error.request_code = request_code;
    return error;
}

// A wake-up sent as the window closed once ended the game with exit code 1 (Xlib's default
// handler); any other X error must still reach the handler that was there before.
TEST(X11Errors, OnlyAWakeUpToAWindowThatIsGoneIsTolerated) {
    const XErrorHandler before = XSetErrorHandler(count_error);
    tolerate_late_wake_ups();
    tolerate_late_wake_ups();  // a second call must not make the handler its own predecessor
    // Xlib's handler is now the one installed; it is taken out to be called here.
    const XErrorHandler handle_x_error = XSetErrorHandler(before);
    ASSERT_NE(handle_x_error, count_error);
    XErrorEvent late_wake_up = error_of(BadWindow, X_SendEvent);
    XErrorEvent other_request = error_of(BadWindow, X_MapWindow);
    XErrorEvent other_error = error_of(BadValue, X_SendEvent);
    EXPECT_EQ(handle_x_error(nullptr, &late_wake_up), 0);
    EXPECT_EQ(errors_passed_on, 0);
    handle_x_error(nullptr, &other_request);
    handle_x_error(nullptr, &other_error);
    EXPECT_EQ(errors_passed_on, 2);
}

}  // namespace
}  // namespace console::sdl
