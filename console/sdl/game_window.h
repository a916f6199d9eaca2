// The window itself, on the main thread: 640x480 titled "Untitled", presented through SDL's
// window surface (a plain shared-memory image), only the changed cells drawn and updated; Alt+
// Enter's full screen shows the picture scaled by a whole number, centred on black.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "console/screen.h"
#include "console/sdl/cell_painter.h"

namespace console::sdl {

class GameWindow {
public:
    // Opens the window after SDL's video is initialised. On failure returns null and says why
    // in `error`.
    static std::unique_ptr<GameWindow> open(std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Draws the cells of `page` that changed since the page shown before and updates them.
    void show(const Page& page);
    // After the window's size changed: the surface is new, everything is drawn again.
    void surface_changed();
    // After part of the window was uncovered: the picture is put up again.
    void exposed();
    void toggle_full_screen();

private:
    explicit GameWindow(SDL_Window* window) : window_(window) {}
    // The current window surface, attached to the painter (afresh when it changed).
    SDL_Surface* surface();

    SDL_Window* window_;
    CellPainter painter_;
    Page shown_{};
    bool full_screen_ = false;
    bool borderless_full_screen_ = false;
    int windowed_x_ = 0;
    int windowed_y_ = 0;
};

}  // namespace console::sdl
