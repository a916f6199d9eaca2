/*
 * Lays the 640x480 cell picture out on an SDL surface at a whole-number scale and repaints only
 * the cells that differ from the page painted before. attach works out the scale, the offsets, the
 * part of the picture on the surface and the 16 colours in the surface's pixel format, then marks
 * every cell stale. draw compares each cell with drawn_, repaints the differing ones through
 * draw_cell and collects one rectangle per changed row. attach must come before draw; until then
 * draw returns nothing.
 */
#include "console/sdl/cell_painter.h"

#include <algorithm>
#include <cstdint>

#include "console/sdl/palette.h"
#include "console/sdl/vga_font.h"

namespace console::sdl {

namespace {

// Where `length` pixels of picture start on `room` pixels: centred where they fit, else at 0.
int picture_start(int room, int length) {
    // For example, room 1920 and length 1280 give 320; room 600 and length 640 give 0, so the far
    // edge is cut off instead of both edges.
    return room >= length ? (room - length) / 2 : 0;
}

}  // namespace

void CellPainter::attach(SDL_Surface* surface) {
    surface_ = surface;
    surface_width_ = surface->w;
    surface_height_ = surface->h;
    // For example, 1920x1080 gives min(3, 2) = 2; on 600x400 both quotients are 0, and the max
    // keeps the scale at 1.
    scale_ = std::max(1, std::min(surface->w / picture_width, surface->h / picture_height));
    left_ = picture_start(surface->w, picture_width * scale_);
    top_ = picture_start(surface->h, picture_height * scale_);
    const SDL_Rect whole = picture();
    const SDL_Rect bounds{0, 0, surface->w, surface->h};
    // An empty visible_ (a surface of zero size, say) makes every draw_cell return at once and
    // draw report no rectangles.
    if (!SDL_IntersectRect(&whole, &bounds, &visible_)) visible_ = {};
    for (std::size_t i = 0; i < vga_palette.size(); ++i) {
        const std::uint32_t rgb = vga_palette[i];
        // Splits 0xRRGGBB into its bytes: 0xAA5500 gives red 0xAA, green 0x55, blue 0x00.
        colours_[i] = SDL_MapRGB(surface->format, static_cast<Uint8>(rgb >> 16),
                                 static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb));
    }
    // Colour 0 is black; this is the only place the margins around a centred picture are painted,
    // since draw touches cells only.
    SDL_FillRect(surface, nullptr, colours_[0]);
    all_stale_ = true;
}

bool CellPainter::attached_to(const SDL_Surface* surface) const {
    // The same surface pointer with a different size counts as not attached, so the caller lays
    // the picture out again.
    return surface != nullptr && surface == surface_ && surface->w == surface_width_ &&
           surface->h == surface_height_;
}

SDL_Rect CellPainter::picture() const {
    return {left_, top_, picture_width * scale_, picture_height * scale_};
}

SDL_Rect CellPainter::cells_area(int row, int column, int columns) const {
    return {left_ + column * glyph_width * scale_, top_ + row * glyph_height * scale_,
            columns * glyph_width * scale_, glyph_height * scale_};
}

std::vector<SDL_Rect> CellPainter::draw(const Page& page) {
    std::vector<SDL_Rect> changed;
    if (surface_ == nullptr) return changed;
    // Unlocks at the end only when this lock was actually taken.
    const bool locked = SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) == 0;
    for (int row = 0; row < screen_rows; ++row) {
        int first = -1;
        int last = -1;
        for (int column = 0; column < screen_columns; ++column) {
            const Cell& cell = page[row][column];
            // Right after attach, all_stale_ makes every cell paint, whatever drawn_ holds.
            if (!all_stale_ && cell == drawn_[row][column]) continue;
            draw_cell(row, column, cell);
            drawn_[row][column] = cell;
            if (first < 0) first = column;
            last = column;
        }
        if (first < 0) continue;
        // The span covers the unchanged cells between the first and last change: changes at
        // columns 3 and 10 give one rectangle 8 cells wide.
        const SDL_Rect span = cells_area(row, first, last - first + 1);
        SDL_Rect shown;
        if (SDL_IntersectRect(&span, &visible_, &shown)) changed.push_back(shown);
    }
    if (locked) SDL_UnlockSurface(surface_);
    // Cleared only after a whole pass, so every cell was painted once on the new surface.
    all_stale_ = false;
    return changed;
}

void CellPainter::draw_cell(int row, int column, const Cell& cell) {
    const SDL_Rect area = cells_area(row, column, 1);
    SDL_Rect shown;
    if (!SDL_IntersectRect(&area, &visible_, &shown)) return;
    // The character is a uint8_t, so it always indexes the 256 glyphs.
    const Glyph& glyph = vga_glyphs[cell.character];
    // The mask keeps colour indices within the 16 mapped colours: 18 paints as 2.
    const Uint32 ink = colours_[cell.foreground & 15];
    const Uint32 paper = colours_[cell.background & 15];
    const bool four_bytes = surface_->format->BytesPerPixel == 4;
    // Each glyph pixel is a scale x scale block; of a cell cut by the surface's edge, only the
    // part of each block on the surface is filled.
    for (int y = shown.y; y < shown.y + shown.h; ++y) {
        // The glyph row under surface line y: at scale 2, y - area.y = 5 reads row 2.
        const std::uint8_t bits = glyph[static_cast<std::size_t>((y - area.y) / scale_)];
        auto* line = static_cast<std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
        for (int bit = 0; bit < glyph_width; ++bit) {
            // Bit 3 at scale 2 covers area.x+6 up to area.x+8; begin and end clip that to the
            // shown part.
            const int begin = std::max(shown.x, area.x + bit * scale_);
            const int end = std::min(shown.x + shown.w, area.x + (bit + 1) * scale_);
            if (begin >= end) continue;
            // Bit 0 is the glyph's leftmost pixel, held in the byte's top bit.
            const Uint32 colour = (bits & (0x80 >> bit)) ? ink : paper;
            // Four-byte pixels are written straight into the row; other depths go through
            // SDL_FillRect one strip at a time.
            if (four_bytes) {
                auto* pixels = reinterpret_cast<Uint32*>(line);
                std::fill(pixels + begin, pixels + end, colour);
            } else {
                SDL_Rect block{begin, y, end - begin, 1};
                SDL_FillRect(surface_, &block, colour);
            }
        }
    }
}

}  // namespace console::sdl
