/*
 * Looks up the code page 437 character for a code point by binary search of the sorted Unicode
 * table.
 */
#include "console/sdl/vga_font.h"

#include <algorithm>

namespace console::sdl {

std::optional<std::uint8_t> glyph_for_code_point(char32_t code_point) {
    const auto found = std::lower_bound(
        unicode_glyphs.begin(), unicode_glyphs.end(), code_point,
        [](const CodePointGlyph& entry, char32_t wanted) { return entry.code_point < wanted; });
    // A code point the table lacks lands on a larger entry or on the end.
    if (found == unicode_glyphs.end() || found->code_point != code_point) return std::nullopt;
    return found->glyph;
}

}  // namespace console::sdl
