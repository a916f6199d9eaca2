#include "console/sdl/cell_painter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>

#include "console/screen.h"
#include "tests/window/screen_decoder.h"

namespace console::sdl {
namespace {

using SurfacePointer = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePointer surface(int width, int height, Uint32 format = SDL_PIXELFORMAT_RGB888) {
    return {SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format), &SDL_FreeSurface};
}

// The surface as a screenshot would show it.
window_test::Picture picture_of(const SDL_Surface& s) {
    window_test::Picture picture{s.w, s.h, {}};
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

    screen.move_cursor(2, 34);
    screen.print_item("59:58.475", false);
    const std::vector<SDL_Rect> changed = painter.draw(screen.visible());
    // Columns 34 to 42 of row 2.
    ASSERT_EQ(changed.size(), 1u);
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
    SDL_FillRect(target.get(), nullptr, SDL_MapRGB(target->format, 255, 255, 255));
    CellPainter painter;
    painter.attach(target.get());
    painter.draw(screen.visible());

    const SDL_Rect picture = painter.picture();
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
    const SurfacePointer target = surface(picture_width, picture_height, SDL_PIXELFORMAT_RGB24);
    CellPainter painter;
    painter.attach(target.get());
    painter.draw(screen.visible());
    EXPECT_EQ(window_test::decode_cells(picture_of(*target), {})[0],
              std::string("Written by").append(70, ' '));
}

}  // namespace
}  // namespace console::sdl
