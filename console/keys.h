// Key codes that both back ends give for keys without a character of their own.
#pragma once

#include <string>

namespace console::keys {

inline constexpr int backspace = 8;
inline constexpr int tab = 9;
inline constexpr int enter = 13;
inline constexpr int escape = 27;
inline constexpr int space = 32;

// A key without a character: ring code = PC scan code x 256; typed entry = zero byte, scan code.
constexpr int code_of_scan(int scan_code) {
    return scan_code * 256;
}
inline std::string typed_of_scan(int scan_code) {
    return std::string{'\0', static_cast<char>(scan_code)};
}

// PC scan codes of the keys without a character.
namespace scan {
inline constexpr int f1 = 0x3B, f2 = 0x3C, f3 = 0x3D, f4 = 0x3E, f5 = 0x3F, f6 = 0x40;
inline constexpr int f7 = 0x41, f8 = 0x42, f9 = 0x43, f10 = 0x44, f11 = 0x85, f12 = 0x86;
inline constexpr int home = 0x47, up = 0x48, page_up = 0x49, left = 0x4B, right = 0x4D;
inline constexpr int end = 0x4F, down = 0x50, page_down = 0x51, insert = 0x52, del = 0x53;
inline constexpr int scroll_lock = 0x46, print_screen = 0x37;
inline constexpr int left_windows = 0x5B, right_windows = 0x5C, menu = 0x5D;
}  // namespace scan

// Lone modifier presses go to the event ring only, with these codes.
inline constexpr int shift = 0x10001;
inline constexpr int control = 0x10002;
inline constexpr int alt = 0x10003;
inline constexpr int caps_lock = 0x10004;
inline constexpr int num_lock = 0x10005;
// Any other key (one the PC keyboard lacks, or a character the font lacks): ring only.
inline constexpr int other_key = 0x10006;

}  // namespace console::keys
