/*
 * Turns a pattern and a list of numbers into text. format_with_pattern walks the pattern and
 * copies plain characters as they are. At each field start it hands the pattern to read_field,
 * which counts the '#' places before and after an optional point. It then passes that field to
 * format_number together with the next number in order.
 */
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace console {

namespace {

// Widths of one field: the '#' marks before the point and after it.
struct Field {
    int integer_places = 0;
    int decimal_places = 0;
};

// Reads the field that starts at `at` (a '#', or a '.' followed by '#') and moves past it.
Field read_field(std::string_view pattern, std::size_t& at) {
    Field field;
    while (at < pattern.size() && pattern[at] == '#') {
        ++field.integer_places;
        ++at;
    }
    // A point joins the field only when a '#' follows it; in '##.' the field ends at the point,
    // and the point is then copied as plain text.
    if (at < pattern.size() && pattern[at] == '.' && at + 1 < pattern.size() &&
        pattern[at + 1] == '#') {
        ++at;
        while (at < pattern.size() && pattern[at] == '#') {
            ++field.decimal_places;
            ++at;
        }
    }
    return field;
}

std::string format_number(double value, const Field& field) {
    const int decimals = field.decimal_places;
    const double scale = std::pow(10.0, decimals);
    const bool negative = value < 0;
    // Half up on the magnitude; the clamp keeps absurd inputs from overflowing the integer.
    const double scaled = std::floor(std::fabs(value) * scale + 0.5);
    const auto units = static_cast<std::uint64_t>(std::fmin(scaled, 1e18));
    const auto divisor = static_cast<std::uint64_t>(scale);
    // Example: 3.14159 in '##.##' gives scale 100, scaled 314 and units 314; 314/100 is 3 and
    // 314%100 is 14, so the text is ' 3.14'.
    std::string digits = std::to_string(units / divisor);
    // A value that rounds to zero loses its sign: -0.004 in '#.##' gives units 0 and prints
    // '0.00'.
    if (negative && units != 0) digits.insert(digits.begin(), '-');
    // The minus sign counts toward the integer width, so -12 in '##' is too wide and comes out as
    // '%-12'.
    const int integer_width = static_cast<int>(digits.size());
    if (field.decimal_places > 0) {
        const std::string fraction = std::to_string(units % divisor);
        // Leading zeros put back the places the remainder lost: units 305 with two decimals gives
        // fraction '5', padded to '05'.
        digits += '.' + std::string(decimals - fraction.size(), '0') + fraction;
    }
    if (integer_width > field.integer_places) return '%' + digits;
    return std::string(field.integer_places - integer_width, ' ') + digits;
}

}  // namespace

std::string format_with_pattern(std::string_view pattern, const std::vector<double>& numbers) {
    std::string text;
    std::size_t next_number = 0;
    std::size_t at = 0;
    while (at < pattern.size()) {
        const bool field_starts =
            pattern[at] == '#' ||
            (pattern[at] == '.' && at + 1 < pattern.size() && pattern[at + 1] == '#');
        if (!field_starts) {
            text += pattern[at++];
            continue;
        }
        const Field field = read_field(pattern, at);
        // A field beyond the end of the list prints 0; numbers left over are ignored.
        const double value = next_number < numbers.size() ? numbers[next_number] : 0.0;
        ++next_number;
        text += format_number(value, field);
    }
    return text;
}

}  // namespace console
