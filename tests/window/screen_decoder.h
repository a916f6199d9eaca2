// Reads a screenshot of the window back as the 80x30 characters on it, with the game's own font
// table: a cell reads as the character whose glyph its pixels show exactly.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace window_test {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;            // 3 bytes a pixel, rows top to bottom
    std::uint32_t pixel(int x, int y) const;  // 0xRRGGBB
};

// A binary PPM (P6, maxval 255), as `convert ... -depth 8 ppm:-` writes it.
std::optional<Picture> read_ppm(std::istream& in);

// Where the 640x480 picture lies in the screenshot, and its whole-number scale.
struct Layout {
    int left = 0;
    int top = 0;
    int scale = 1;
};

inline constexpr std::uint32_t green = 0x00AA00;
inline constexpr std::uint32_t black = 0x000000;
// What a cell reads as when it shows no glyph drawn in `ink` on `paper`.
inline constexpr char unreadable = '\0';

// The 30 rows of 80 characters.
std::vector<std::string> decode_cells(const Picture& picture, Layout layout,
                                      std::uint32_t ink = green, std::uint32_t paper = black);

// The number of pixels outside the picture that are not `colour`.
long pixels_outside_not(const Picture& picture, Layout layout, std::uint32_t colour = black);

}  // namespace window_test
