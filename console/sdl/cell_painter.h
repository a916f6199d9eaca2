// Draws pages of cells onto an SDL surface: the 640x480 picture scaled by the largest whole
// number that fits the surface, centred on black, nearest-neighbour. On a surface narrower or
// lower than 640x480 the picture starts at 0 on that axis and is cut off at the far edge, so
// that its top left (the countdown, the prompt) stays in sight. Only the cells that differ from
// the page drawn before are drawn again.
#pragma once

#include <SDL.h>

#include <vector>

#include "console/screen.h"

namespace console::sdl {

inline constexpr int picture_width = 640;
inline constexpr int picture_height = 480;

class CellPainter {
public:
    // Lays the picture out on `surface` (which outlives the painter's use of it), fills the
    // surface with black and forgets what was drawn: the next draw draws every cell.
    void attach(SDL_Surface* surface);
    bool attached_to(const SDL_Surface* surface) const;

    // Draws the cells of `page` that changed since the last draw. Returns one rectangle per row
    // that changed, spanning its changed cells and cut to the surface, in surface coordinates;
    // a row whose changes lie wholly off the surface gives none.
    std::vector<SDL_Rect> draw(const Page& page);

    // Where the whole picture lies relative to the surface, and its scale.
    SDL_Rect picture() const;
    int scale() const { return scale_; }
    // The part of the picture that lies on the surface: all of it from 640x480 up.
    SDL_Rect visible() const { return visible_; }

private:
    // The pixels of `columns` cells of `row` from `column` on, relative to the surface.
    SDL_Rect cells_area(int row, int column, int columns) const;
    void draw_cell(int row, int column, const Cell& cell);

    SDL_Surface* surface_ = nullptr;
    int surface_width_ = 0;
    int surface_height_ = 0;
    int scale_ = 1;
    int left_ = 0;
    int top_ = 0;
    SDL_Rect visible_{};
    bool all_stale_ = true;
    Page drawn_{};
    Uint32 colours_[16] = {};
};

}  // namespace console::sdl
