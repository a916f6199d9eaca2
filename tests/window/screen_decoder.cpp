/*
 * Decodes a screenshot back into the 80x30 text grid with the game's own font table. read_ppm
 * parses a binary PPM into a Picture, and decode_cells runs decode_cell on every cell, row by row.
 * For each font pixel, decode_cell samples a block of layout.scale by layout.scale screen pixels
 * and requires the whole block to have one colour, either ink or paper. It builds the glyph's row
 * bitmasks and looks them up in a glyph-to-character map that is built once. pixels_outside_not
 * counts the pixels around the grid that are not the given colour.
 */
#include "tests/window/screen_decoder.h"

#include <cctype>
#include <map>
#include <stdexcept>

#include "console/sdl/vga_font.h"

namespace window_test {

namespace {

constexpr int columns = 80;
constexpr int rows = 30;
constexpr int cell_width = console::sdl::glyph_width;
constexpr int cell_height = console::sdl::glyph_height;

// Glyph shape to character. Three characters are blank; the space stands for them.
const std::map<console::sdl::Glyph, char>& characters_by_glyph() {
    // The static local is built on the first call only. emplace keeps the first entry it gets for
    // a key, so a glyph equal to the space's decodes as ' ', and among any other equal glyphs the
    // lowest code wins.
    static const std::map<console::sdl::Glyph, char> table = [] {
        std::map<console::sdl::Glyph, char> built;
        built.emplace(console::sdl::vga_glyphs[' '], ' ');
        for (int c = 0; c < 256; ++c)
            built.emplace(console::sdl::vga_glyphs[c], static_cast<char>(c));
        return built;
    }();
    return table;
}

// Returns unreadable when a block is not one colour, when a colour is neither ink nor paper, or
// when the bitmask matches no glyph. With Layout{100, 20, 2}, cell (row 1, column 3) starts at x0
// = 100 + 3*cell_width*2 and y0 = 20 + cell_height*2.
char decode_cell(const Picture& picture, Layout layout, int row, int column, std::uint32_t ink,
                 std::uint32_t paper) {
    console::sdl::Glyph glyph{};
    const int x0 = layout.left + column * cell_width * layout.scale;
    const int y0 = layout.top + row * cell_height * layout.scale;
    for (int glyph_row = 0; glyph_row < cell_height; ++glyph_row) {
        for (int bit = 0; bit < cell_width; ++bit) {
            // The top-left pixel of the block sets the colour that the rest of the block must
            // match. Past the picture's edge pixel() gives 0xFFFFFFFF, which fails as neither ink
            // nor paper.
            const std::uint32_t colour =
                picture.pixel(x0 + bit * layout.scale, y0 + glyph_row * layout.scale);
            // Every pixel of the scaled block must have the same colour.
            for (int dy = 0; dy < layout.scale; ++dy) {
                for (int dx = 0; dx < layout.scale; ++dx) {
                    const int x = x0 + bit * layout.scale + dx;
                    const int y = y0 + glyph_row * layout.scale + dy;
                    if (picture.pixel(x, y) != colour) return unreadable;
                }
            }
            if (colour == ink) {
                // Bit 0 is the leftmost pixel and sets 0x80, so each glyph row is a byte with its
                // leftmost pixel in the high bit; ink at bits 0 and 7 gives 0x81.
                glyph[glyph_row] = static_cast<std::uint8_t>(glyph[glyph_row] | (0x80 >> bit));
            } else if (colour != paper) {
                return unreadable;
            }
        }
    }
    const auto& table = characters_by_glyph();
    const auto found = table.find(glyph);
    return found == table.end() ? unreadable : found->second;
}

}  // namespace

// Rows run top to bottom at 3 bytes a pixel. In a picture 640 wide, pixel (2, 1) starts at (1*640
// + 2)*3 = 1926.
std::uint32_t Picture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFF;  // no colour at all
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)) *
                           3;
    // The bytes are promoted to int before shifting, so the red byte lands in bits 16 to 23
    // without overflow.
    return static_cast<std::uint32_t>(rgb[at] << 16 | rgb[at + 1] << 8 | rgb[at + 2]);
}

std::optional<Picture> read_ppm(std::istream& in) {
    // Header: "P6", width, height, maxval, separated by white space and # comments.
    auto next_token = [&in]() -> std::string {
        // A '#' skips to the end of the line and white space ends a token. At EOF the token is
        // returned as it is, so it may be empty, and an empty token fails the checks below.
        std::string token;
        for (int c; (c = in.get()) != EOF;) {
            if (c == '#') {
                while ((c = in.get()) != EOF && c != '\n') {
                }
                continue;
            }
            if (std::isspace(c)) {
                if (!token.empty()) return token;
                continue;
            }
            token += static_cast<char>(c);
        }
        return token;
    };
    if (next_token() != "P6") return std::nullopt;
    Picture picture;
    try {
        // std::stoi throws on text that has no leading number or that overflows, and the catch
        // turns that into nullopt. Text after leading digits is ignored.
        picture.width = std::stoi(next_token());
        picture.height = std::stoi(next_token());
        // The token for maxval ends on the single white-space byte that follows it, so the read
        // below starts at the first pixel byte. Only 255 is accepted, so each sample is one byte.
        if (std::stoi(next_token()) != 255) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // A size of zero or less is rejected before the buffer is sized.
    if (picture.width <= 0 || picture.height <= 0) return std::nullopt;
    picture.rgb.resize(static_cast<std::size_t>(picture.width) *
                       static_cast<std::size_t>(picture.height) * 3);
    in.read(reinterpret_cast<char*>(picture.rgb.data()),
            static_cast<std::streamsize>(picture.rgb.size()));
    // A short read rejects the picture; bytes after the pixels are left unread.
    if (in.gcount() != static_cast<std::streamsize>(picture.rgb.size())) return std::nullopt;
    return picture;
}

std::vector<std::string> decode_cells(const Picture& picture, Layout layout, std::uint32_t ink,
                                      std::uint32_t paper) {
    // Each line has exactly 80 characters, and any of them may be the zero byte unreadable.
    std::vector<std::string> lines;
    for (int row = 0; row < rows; ++row) {
        std::string line;
        for (int column = 0; column < columns; ++column) {
            line += decode_cell(picture, layout, row, column, ink, paper);
        }
        lines.push_back(line);
    }
    return lines;
}

// right and bottom lie one past the grid, and only pixels of the picture are visited, so a grid
// reaching past the picture counts nothing there.
long pixels_outside_not(const Picture& picture, Layout layout, std::uint32_t colour) {
    const int right = layout.left + columns * cell_width * layout.scale;
    const int bottom = layout.top + rows * cell_height * layout.scale;
    long count = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const bool inside = x >= layout.left && x < right && y >= layout.top && y < bottom;
            if (!inside && picture.pixel(x, y) != colour) ++count;
        }
    }
    return count;
}

}  // namespace window_test
