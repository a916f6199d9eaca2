// The IBM VGA 8x16 font in code page 437 order, generated at build time from Debian's
// console-data font (default8x16.psf.gz; GNU GPL version 2). One byte per pixel row, the most
// significant bit leftmost.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace console::sdl {

inline constexpr int glyph_width = 8;
inline constexpr int glyph_height = 16;

using Glyph = std::array<std::uint8_t, glyph_height>;

// The shape of each of the 256 characters.
extern const std::array<Glyph, 256> vga_glyphs;

struct CodePointGlyph {
    char32_t code_point;
    std::uint8_t glyph;
};
// The font's own Unicode table, sorted by code point.
extern const std::span<const CodePointGlyph> unicode_glyphs;

// The character (code page 437) that shows `code_point`, when the font has one.
std::optional<std::uint8_t> glyph_for_code_point(char32_t code_point);

}  // namespace console::sdl
