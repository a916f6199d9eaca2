/*
 * String helpers for the console: ASCII-only upper-casing, trimming of spaces, comparisons,
 * substring search with 1-based results, left parts and characters from codes.
 */
#include <string>
#include <string_view>

#include "console/console.h"

namespace console {

std::string upper_case(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

std::string trim_left_spaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    // Only the space character is trimmed; an empty or all-space text gives an empty string.
    return first == std::string_view::npos ? std::string{} : std::string(text.substr(first));
}

std::string trim_right_spaces(std::string_view text) {
    const auto last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string{} : std::string(text.substr(0, last + 1));
}

bool string_equals(std::string_view a, std::string_view b) {
    return a == b;
}

bool string_differs(std::string_view a, std::string_view b) {
    return a != b;
}

int find_substring(std::string_view text, std::string_view word) {
    const auto at = text.find(word);
    // 1-based position, 0 when absent: "LO" in "HELLO" gives 4, and an empty word gives 1.
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

std::string left_part(std::string_view text, int length) {
    if (length <= 0) return {};
    // substr clamps a length beyond the text, so left_part("AB", 5) is "AB".
    return std::string(text.substr(0, static_cast<std::size_t>(length)));
}

std::string char_from_code(int code) {
    // Only the low byte is kept: 321 gives code 65.
    return std::string(1, static_cast<char>(code & 0xFF));
}

std::string spaces(int count) {
    return std::string(count > 0 ? count : 0, ' ');
}

}  // namespace console
