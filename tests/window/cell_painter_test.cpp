/*
 * Tests CellPainter, which renders a Page of character cells with the VGA font onto an SDL surface
 * and hands back the rectangles it changed. The tests read pixels back as RGB and decode glyphs
 * with window_test::decode_cells. The painter scales the 640x480 picture by a whole number, 1 when
 * it does not fit, centres it on an axis that fits and cuts it off on one that does not; later
 * draws repaint only changed cells. GuardedSurface and the surface_cases table check this clipping
 * at many sizes and two pixel formats, including that nothing is written or reported outside the
 * surface.
 */
#include "console/sdl/cell_painter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "console/screen.h"
#include "console/sdl/vga_font.h"
#include "tests/window/screen_decoder.h"

namespace console::sdl {
namespace {

using SurfacePointer = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Owns a new 32-bit surface, RGB888 unless told otherwise; the deleter frees it when the pointer
// goes.
SurfacePointer surface(int width, int height, Uint32 format = SDL_PIXELFORMAT_RGB888) {
    return {SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format), &SDL_FreeSurface};
}

// The surface as a screenshot would show it.
window_test::Picture picture_of(const SDL_Surface& s) {
    window_test::Picture picture{s.w, s.h, {}};
    // Reads each pixel's BytesPerPixel bytes, 4 for RGB888 and 3 for RGB24, into a 32-bit value,
    // and SDL_GetRGB maps it through the surface format, so pictures of either format compare as
    // plain RGB.
    const int bytes = s.format->BytesPerPixel;
    for (int y = 0; y < s.h; ++y) {
        for (int x = 0; x < s.w; ++x) {
            const auto* at = static_cast<const Uint8*>(s.pixels) + y * s.pitch + x * bytes;
            Uint32 value = 0;
            std::memcpy(&value, at, static_cast<std::size_t>(bytes));
            Uint8 r, g, b;
            SDL_GetRGB(value, s.format, &r, &g, &b);
            picture.rgb.insert(picture.rgb.end(), {r, g, b});
        }
    }
    return picture;
}

// A cleared screen set to draw colour 2 on colour 0.
Screen green_screen() {
    Screen screen;
    screen.set_mode();
    screen.set_color(2, 0);
    screen.clear();
    return screen;
}

TEST(CellPainter, EveryCharacterReadsBackFromItsCell) {
    Screen screen = green_screen();
    std::string all(256, ' ');
    for (int c = 0; c < 256; ++c) all[static_cast<std::size_t>(c)] = static_cast<char>(c);
    screen.move_cursor(5, 1);
    screen.print_item(all, false);  // rows 5 to 8, 80 characters a row
    const SurfacePointer target = surface(picture_width, picture_height);
    CellPainter painter;
    painter.attach(target.get());
    painter.draw(screen.visible());

    const std::vector<std::string> rows = window_test::decode_cells(picture_of(*target), {});
    // 256 characters from row 5 fill rows 5 to 7 (indices 4 to 6) and the first 16 columns of row
    // 8: 3 * 80 + 16 = 256.
    std::string read_back = rows[4] + rows[5] + rows[6] + rows[7].substr(0, 16);
    // The three blank glyphs read as the space.
    all[0] = ' ';
    all[255] = ' ';
    EXPECT_EQ(read_back, all);
    EXPECT_EQ(rows[0], std::string(80, ' '));
}

TEST(CellPainter, RedrawsOnlyTheCellsThatChanged) {
    Screen screen = green_screen();
    screen.print_item("> ", false);
    const SurfacePointer target = surface(picture_width, picture_height);
    CellPainter painter;
    painter.attach(target.get());
    EXPECT_EQ(painter.draw(screen.visible()).size(), 30u) << "the first draw draws every row";

    // Nine characters at row 2, column 34, on a screen the painter has already drawn.
    screen.move_cursor(2, 34);
    screen.print_item("59:58.475", false);
    const std::vector<SDL_Rect> changed = painter.draw(screen.visible());
    // Columns 34 to 42 of row 2.
    ASSERT_EQ(changed.size(), 1u);
    // Cells are 8 by 16 pixels at scale 1, so columns 34 to 42 start at x = 33 * 8 = 264 and span
    // 9 * 8 = 72, and row 2 starts at y = 16.
    EXPECT_EQ(changed[0].x, 33 * 8);
    EXPECT_EQ(changed[0].y, 16);
    EXPECT_EQ(changed[0].w, 9 * 8);
    EXPECT_EQ(changed[0].h, 16);
    EXPECT_TRUE(painter.draw(screen.visible()).empty()) << "an unchanged page draws nothing";
}

TEST(CellPainter, FullScreenScalesByAWholeNumberCentredOnBlack) {
    Screen screen = green_screen();
    screen.print_item("Marrowgloam", true);
    const SurfacePointer target = surface(1600, 1000);
    // The white fill shows whether the border around the scaled picture gets painted.
    SDL_FillRect(target.get(), nullptr, SDL_MapRGB(target->format, 255, 255, 255));
    CellPainter painter;
    painter.attach(target.get());
    painter.draw(screen.visible());

    const SDL_Rect picture = painter.picture();
    // 1600 / 640 = 2.5 and 1000 / 480 is about 2.08, so the whole scale is 2, and the 1280x960
    // picture is centred at ((1600 - 1280) / 2, (1000 - 960) / 2) = (160, 20).
    EXPECT_EQ(painter.scale(), 2);
    EXPECT_EQ((std::array{picture.x, picture.y, picture.w, picture.h}),
              (std::array{160, 20, 1280, 960}));
    const window_test::Picture shot = picture_of(*target);
    EXPECT_EQ(window_test::decode_cells(shot, {160, 20, 2})[0],
              std::string("Marrowgloam").append(69, ' '));
    EXPECT_EQ(window_test::pixels_outside_not(shot, {160, 20, 2}), 0);
}

TEST(CellPainter, DrawsOnSurfacesOfOtherPixelSizes) {
    Screen screen = green_screen();
    screen.print_item("Written by", false);
    // RGB24 packs a pixel into 3 bytes, so 4-byte pixel offsets would show here.
    const SurfacePointer target = surface(picture_width, picture_height, SDL_PIXELFORMAT_RGB24);
    CellPainter painter;
    painter.attach(target.get());
    painter.draw(screen.visible());
    EXPECT_EQ(window_test::decode_cells(picture_of(*target), {})[0],
              std::string("Written by").append(70, ' '));
}

// Every cell a different printable character, green on black.
Page numbered_page() {
    // Starting from a zeroed page, cell n = row * screen_columns + column gets '!' + n % 94,
    // cycling through the printable characters from '!' to '~'.
    Page page{};
    for (int row = 0; row < screen_rows; ++row) {
        for (int column = 0; column < screen_columns; ++column) {
            const int n = row * screen_columns + column;
            page[row][column] = {static_cast<std::uint8_t>('!' + n % 94), 2, 0};
        }
    }
    return page;
}

// A surface whose pixels lie inside a larger buffer, with guard bytes before and after them and
// unused bytes at the end of every row, so that a write outside the surface shows.
class GuardedSurface {
public:
    // Members are initialised in declaration order: row_bytes_ feeds pitch_, pitch_ sizes buffer_,
    // and buffer_ must exist before surface_ points into it. The buffer is a guard, then height
    // rows of pitch_ bytes (row_bytes_ of pixels and 64 spare), then a guard, all filled with
    // 0x5A. surface_ is destroyed before buffer_.
    GuardedSurface(int width, int height, Uint32 format)
        : row_bytes_(width * SDL_BYTESPERPIXEL(format)),
          pitch_(row_bytes_ + row_padding),
          buffer_(2 * guard + static_cast<std::size_t>(pitch_ * height), guard_value),
          surface_(SDL_CreateRGBSurfaceWithFormatFrom(buffer_.data() + guard, width, height,
                                                      SDL_BITSPERPIXEL(format), pitch_, format),
                   &SDL_FreeSurface) {}

    SDL_Surface* get() const { return surface_.get(); }

    // The bytes around the pixels that no longer hold the guard value.
    long bytes_written_outside() const {
        long count = 0;
        for (std::size_t i = 0; i < buffer_.size(); ++i) {
            // A byte counts as a pixel when it lies between the guards and within the first
            // row_bytes_ of its pitch-long row; for 639-wide RGB888, row_bytes_ is 2556 and pitch_
            // is 2620.
            const bool pixel = i >= guard && i < buffer_.size() - guard &&
                               static_cast<int>(i - guard) % pitch_ < row_bytes_;
            if (!pixel && buffer_[i] != guard_value) ++count;
        }
        return count;
    }

private:
    // Farther than a picture laid out off the surface would reach, at every size in the table.
    static constexpr std::size_t guard = 1 << 20;
    static constexpr int row_padding = 64;
    static constexpr Uint8 guard_value = 0x5A;

    int row_bytes_;
    int pitch_;
    std::vector<Uint8> buffer_;
    SurfacePointer surface_;
};

// One surface size and the layout that attach is expected to derive from it.
struct SurfaceCase {
    int width;
    int height;
    int scale;
    SDL_Rect picture;  // where the whole 640x480 picture would lie
    SDL_Rect visible;  // the part of it on the surface
};

// An axis the picture fits is centred; one it does not fit starts at 0 and is cut off.
const SurfaceCase surface_cases[] = {
    {1, 1, 1, {0, 0, 640, 480}, {0, 0, 1, 1}},
    {320, 240, 1, {0, 0, 640, 480}, {0, 0, 320, 240}},
    {600, 400, 1, {0, 0, 640, 480}, {0, 0, 600, 400}},
    {639, 479, 1, {0, 0, 640, 480}, {0, 0, 639, 479}},
    {640, 479, 1, {0, 0, 640, 480}, {0, 0, 640, 479}},
    {1280, 479, 1, {320, 0, 640, 480}, {320, 0, 640, 479}},
    {639, 960, 1, {0, 240, 640, 480}, {0, 240, 639, 480}},
    {640, 480, 1, {0, 0, 640, 480}, {0, 0, 640, 480}},
    {1280, 960, 2, {0, 0, 1280, 960}, {0, 0, 1280, 960}},
    {1300, 1000, 2, {10, 20, 1280, 960}, {10, 20, 1280, 960}},
};

// Four-byte and three-byte pixels, so that offsets fixed to one size show up.
const Uint32 pixel_formats[] = {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB24};

std::array<int, 4> as_array(const SDL_Rect& r) {
    return {r.x, r.y, r.w, r.h};
}

// True when inner lies wholly inside outer, with shared edges allowed; used both for cut
// rectangles and for whole cells.
bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

std::string describe(const SurfaceCase& c, Uint32 format) {
    return std::to_string(c.width) + "x" + std::to_string(c.height) + " " +
           SDL_GetPixelFormatName(format);
}

TEST(CellPainter, LaysThePictureOutOnSurfacesOfEverySize) {
    for (const SurfaceCase& c : surface_cases) {
        SCOPED_TRACE(describe(c, SDL_PIXELFORMAT_RGB888));
        const SurfacePointer target = surface(c.width, c.height);
        CellPainter painter;
        painter.attach(target.get());
        // attach alone fixes the layout, before anything is drawn.
        EXPECT_EQ(painter.scale(), c.scale);
        EXPECT_EQ(as_array(painter.picture()), as_array(c.picture));
        EXPECT_EQ(as_array(painter.visible()), as_array(c.visible));
    }
}

// Catches cells drawn, or rectangles handed to SDL, beyond a surface smaller than the picture.
TEST(CellPainter, DrawsAndUpdatesNothingOutsideTheSurface) {
    for (const SurfaceCase& c : surface_cases) {
        for (const Uint32 format : pixel_formats) {
            SCOPED_TRACE(describe(c, format));
            GuardedSurface target(c.width, c.height, format);
            CellPainter painter;
            painter.attach(target.get());
            // A first draw repaints every row, so the rectangles must cover all of the visible
            // part.
            const std::vector<SDL_Rect> changed = painter.draw(numbered_page());
            // No guard byte changed: nothing was drawn before or after the pixels, or into the
            // padding at the end of a row.
            EXPECT_EQ(target.bytes_written_outside(), 0);
            // The rows drawn, each cut to the surface, cover its visible part once.
            long area = 0;
            for (const SDL_Rect& rect : changed) {
                EXPECT_GT(rect.w, 0);
                EXPECT_GT(rect.h, 0);
                EXPECT_TRUE(contains(c.visible, rect)) << testing::PrintToString(as_array(rect));
                area += static_cast<long>(rect.w) * rect.h;
            }
            // Each rectangle lies inside the visible part and their areas add up to exactly its
            // area: 639 * 479 = 306,081 pixels for the 639x479 case.
            EXPECT_EQ(area, static_cast<long>(c.visible.w) * c.visible.h);
        }
    }
}

TEST(CellPainter, ShowsTheVisiblePartOfThePicturePixelForPixel) {
    const Page page = numbered_page();
    for (const SurfaceCase& c : surface_cases) {
        for (const Uint32 format : pixel_formats) {
            SCOPED_TRACE(describe(c, format));
            // A surface exactly the picture's size holds the picture whole at the same scale and
            // serves as the reference image.
            const SurfacePointer whole = surface(c.picture.w, c.picture.h, format);
            CellPainter reference;
            reference.attach(whole.get());
            reference.draw(page);
            const window_test::Picture expected = picture_of(*whole);

            const SurfacePointer target = surface(c.width, c.height, format);
            CellPainter painter;
            painter.attach(target.get());
            painter.draw(page);
            const window_test::Picture shot = picture_of(*target);

            long wrong = 0;
            for (int y = 0; y < c.height; ++y) {
                for (int x = 0; x < c.width; ++x) {
                    const SDL_Point point{x, y};
                    // Inside the visible part, a pixel must match the reference shifted by the
                    // picture's origin; outside it, the pixel must be black.
                    const std::uint32_t want =
                        SDL_PointInRect(&point, &c.visible)
                            ? expected.pixel(x - c.picture.x, y - c.picture.y)
                            : window_test::black;
                    if (shot.pixel(x, y) != want) ++wrong;
                }
            }
            EXPECT_EQ(wrong, 0);

            // A cell wholly on the surface reads as its character; one cut off reads as none.
            const int cell_width = glyph_width * c.scale;
            const int cell_height = glyph_height * c.scale;
            const std::vector<std::string> rows =
                window_test::decode_cells(shot, {c.picture.x, c.picture.y, c.scale});
            int whole_cells = 0;
            for (int row = 0; row < screen_rows; ++row) {
                for (int column = 0; column < screen_columns; ++column) {
                    const SDL_Rect area{c.picture.x + column * cell_width,
                                        c.picture.y + row * cell_height, cell_width, cell_height};
                    const bool on_surface = contains({0, 0, c.width, c.height}, area);
                    whole_cells += on_surface;
                    EXPECT_EQ(rows[row][column],
                              on_surface ? static_cast<char>(page[row][column].character)
                                         : window_test::unreadable)
                        << "row " << row << ", column " << column;
                }
            }
            // Only whole cells count: at 639x479 and scale 1 there are 639 / 8 = 79 columns and
            // 479 / 16 = 29 rows, 2,291 cells.
            EXPECT_EQ(whole_cells, (c.visible.w / cell_width) * (c.visible.h / cell_height));
        }
    }
}

TEST(CellPainter, UpdatesOnlyThePartOfAChangeThatIsOnTheSurface) {
    // On a surface of width x height, cells first_column to last_column of row change.
    struct Change {
        int width;
        int height;
        int row;
        int first_column;
        int last_column;
        std::vector<std::array<int, 4>> updated;  // the rectangles handed back
    };
    // At 639x479, cell (29, 79) starts at (632, 464) and is cut to 639 - 632 = 7 by 479 - 464 =
    // 15; at 1280x479, row 29 starts 320 in, where the picture is centred; a change wholly off the
    // surface, such as row 29 on 320x240, hands back nothing.
    const Change changes[] = {
        {639, 479, 29, 79, 79, {{632, 464, 7, 15}}},
        {1280, 479, 29, 0, 79, {{320, 464, 640, 15}}},
        {320, 240, 10, 35, 45, {{280, 160, 40, 16}}},
        {320, 240, 29, 0, 0, {}},
        {320, 240, 5, 40, 79, {}},
        {1, 1, 0, 0, 3, {{0, 0, 1, 1}}},
        {1, 1, 0, 1, 79, {}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(std::to_string(change.width) + "x" + std::to_string(change.height) + ", row " +
                     std::to_string(change.row));
        GuardedSurface target(change.width, change.height, SDL_PIXELFORMAT_RGB888);
        CellPainter painter;
        painter.attach(target.get());
        Page page = numbered_page();
        // The first draw gives the painter the page it compares against; only the second draw's
        // rectangles are checked.
        painter.draw(page);
        for (int column = change.first_column; column <= change.last_column; ++column) {
            page[change.row][column].character = 0xDB;  // a full block: in no cell before
        }
        std::vector<std::array<int, 4>> updated;
        for (const SDL_Rect& rect : painter.draw(page)) updated.push_back(as_array(rect));
        EXPECT_EQ(updated, change.updated);
        EXPECT_EQ(target.bytes_written_outside(), 0);
    }
}

}  // namespace
}  // namespace console::sdl
