#include "console/sdl/cell_painter.h"

#include <algorithm>
#include <cstdint>

#include "console/sdl/palette.h"
#include "console/sdl/vga_font.h"

namespace console::sdl {

void CellPainter::attach(SDL_Surface* surface) {
    surface_ = surface;
    surface_width_ = surface->w;
    surface_height_ = surface->h;
    scale_ = std::max(1, std::min(surface->w / picture_width, surface->h / picture_height));
    left_ = (surface->w - picture_width * scale_) / 2;
    top_ = (surface->h - picture_height * scale_) / 2;
    for (std::size_t i = 0; i < vga_palette.size(); ++i) {
        const std::uint32_t rgb = vga_palette[i];
        colours_[i] = SDL_MapRGB(surface->format, static_cast<Uint8>(rgb >> 16),
                                 static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb));
    }
    SDL_FillRect(surface, nullptr, colours_[0]);
    all_stale_ = true;
}

bool CellPainter::attached_to(const SDL_Surface* surface) const {
    return surface != nullptr && surface == surface_ && surface->w == surface_width_ &&
           surface->h == surface_height_;
}

SDL_Rect CellPainter::picture() const {
    return {left_, top_, picture_width * scale_, picture_height * scale_};
}

std::vector<SDL_Rect> CellPainter::draw(const Page& page) {
    std::vector<SDL_Rect> changed;
    if (surface_ == nullptr) return changed;
    const bool locked = SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) == 0;
    for (int row = 0; row < screen_rows; ++row) {
        int first = -1;
        int last = -1;
        for (int column = 0; column < screen_columns; ++column) {
            const Cell& cell = page[row][column];
            if (!all_stale_ && cell == drawn_[row][column]) continue;
            draw_cell(row, column, cell);
            drawn_[row][column] = cell;
            if (first < 0) first = column;
            last = column;
        }
        if (first >= 0) {
            changed.push_back({left_ + first * glyph_width * scale_,
                               top_ + row * glyph_height * scale_,
                               (last - first + 1) * glyph_width * scale_, glyph_height * scale_});
        }
    }
    if (locked) SDL_UnlockSurface(surface_);
    all_stale_ = false;
    return changed;
}

void CellPainter::draw_cell(int row, int column, const Cell& cell) {
    const Glyph& glyph = vga_glyphs[cell.character];
    const Uint32 ink = colours_[cell.foreground & 15];
    const Uint32 paper = colours_[cell.background & 15];
    const int x0 = left_ + column * glyph_width * scale_;
    const int y0 = top_ + row * glyph_height * scale_;
    const bool four_bytes = surface_->format->BytesPerPixel == 4;
    for (int glyph_row = 0; glyph_row < glyph_height; ++glyph_row) {
        const std::uint8_t bits = glyph[glyph_row];
        for (int dy = 0; dy < scale_; ++dy) {
            const int y = y0 + glyph_row * scale_ + dy;
            if (four_bytes) {
                auto* pixel =
                    reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(surface_->pixels) +
                                              y * surface_->pitch) +
                    x0;
                for (int bit = 0; bit < glyph_width; ++bit) {
                    const Uint32 colour = (bits & (0x80 >> bit)) ? ink : paper;
                    pixel = std::fill_n(pixel, scale_, colour);
                }
            } else {
                for (int bit = 0; bit < glyph_width; ++bit) {
                    SDL_Rect block{x0 + bit * scale_, y, scale_, 1};
                    SDL_FillRect(surface_, &block, (bits & (0x80 >> bit)) ? ink : paper);
                }
            }
        }
    }
}

}  // namespace console::sdl
