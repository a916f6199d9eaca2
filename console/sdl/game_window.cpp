/*
 * Owns the SDL window and keeps the painter attached to the window's current surface, holding a
 * copy of the last page shown so that a fresh surface can be repainted in full. show stores the
 * page, lets surface() reattach if the surface changed, draws the changed cells and pushes only
 * their rectangles. surface_changed reattaches unconditionally and repaints everything.
 * toggle_full_screen switches between desktop full screen and a borderless window covering the
 * display, and ends by calling surface_changed.
 */
#include "console/sdl/game_window.h"

#include "console/sdl/window_gone.h"
#include "console/sdl/window_manager.h"

namespace console::sdl {

std::unique_ptr<GameWindow> GameWindow::open(std::string& error) {
    // The window opens at the picture's size, so it starts at scale 1 with no margin.
    SDL_Window* window = SDL_CreateWindow("Untitled", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, picture_width, picture_height, 0);
    if (window == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    watch_window(window);
    std::unique_ptr<GameWindow> game_window(new GameWindow(window));
    // Asking for the surface also attaches the painter. When it fails, returning null destroys
    // game_window, and its destructor destroys the window.
    if (game_window->surface() == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    return game_window;
}

GameWindow::~GameWindow() {
    SDL_DestroyWindow(window_);
}

SDL_Surface* GameWindow::surface() {
    SDL_Surface* current = SDL_GetWindowSurface(window_);
    if (current != nullptr && !painter_.attached_to(current)) {
        painter_.attach(current);
        // Paints shown_ so that a new surface shows the last page instead of black; before the
        // first show that page is all blank cells.
        painter_.draw(shown_);
        SDL_UpdateWindowSurface(window_);
    }
    return current;
}

void GameWindow::show(const Page& page) {
    // Stored before the surface check, so a later reattach still repaints this page even when no
    // surface is available now.
    shown_ = page;
    if (surface() == nullptr) return;
    const std::vector<SDL_Rect> changed = painter_.draw(page);
    if (changed.empty()) return;
    // A failed update is handled as a surface that is no longer valid: everything is attached and
    // drawn again.
    if (SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size())) !=
        0) {
        surface_changed();
    }
}

// Unlike surface(), this reattaches even when the pointer and size are unchanged, which forces a
// full repaint.
void GameWindow::surface_changed() {
    SDL_Surface* current = SDL_GetWindowSurface(window_);
    if (current == nullptr) return;
    painter_.attach(current);
    painter_.draw(shown_);
    SDL_UpdateWindowSurface(window_);
}

void GameWindow::exposed() {
    if (surface() != nullptr) SDL_UpdateWindowSurface(window_);
}

void GameWindow::toggle_full_screen() {
    if (!full_screen_) {
        // Remembered so that leaving borderless full screen can put the window back where it was.
        SDL_GetWindowPosition(window_, &windowed_x_, &windowed_y_);
        borderless_full_screen_ = !has_window_manager(window_);
        SDL_Rect bounds{};
        if (!borderless_full_screen_) {
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) == 0) {
            // No window manager to make it full screen: a borderless window over the display.
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, bounds.x, bounds.y);
            SDL_SetWindowSize(window_, bounds.w, bounds.h);
        }
        full_screen_ = true;
    } else {
        if (borderless_full_screen_) {
            // The size is restored before the border and the position.
            SDL_SetWindowSize(window_, picture_width, picture_height);
            SDL_SetWindowBordered(window_, SDL_TRUE);
            SDL_SetWindowPosition(window_, windowed_x_, windowed_y_);
        } else {
            SDL_SetWindowFullscreen(window_, 0);
        }
        full_screen_ = false;
    }
    // The new size brings a new window surface, so the picture is laid out and drawn again.
    surface_changed();
}

}  // namespace console::sdl
