// SDL's key events into the console's key queues, on the main thread. Each press comes with
// the text SDL typed for it; the code of every key held down is kept so that its release goes
// to the ring as the negated press code. Every press counts for wait_for_keypress. Pause
// suspends the game until the next key press, whatever the key; that press only ends the pause
// and goes into neither queue, except that Alt+Enter still toggles full screen. Break and
// Alt+Enter go back to the caller.
#pragma once

#include <SDL.h>

#include <map>
#include <string_view>

#include "console/sdl/key_translation.h"
#include "console/sdl/window_console.h"

namespace console::sdl {

class KeyboardInput {
public:
    enum class Command { None, EndProgram, ToggleFullScreen };

    explicit KeyboardInput(WindowConsole& console) : console_(console) {}

    // A key press; `text` is its SDL_TEXTINPUT, "" when it had none.
    Command key_down(const SDL_KeyboardEvent& key, std::string_view text);
    void key_up(const SDL_KeyboardEvent& key);
    // Text that came without a key press: each character pressed and released.
    void text_alone(std::string_view text);

private:
    // Puts a press into the queues, or ends a pause with it. True when it went into the queues.
    bool deliver(const KeyAction& action);
    // A press that goes into neither queue: counts it, and resumes the game when it is paused.
    // True when it ended a pause.
    bool counted_press_ends_pause();

    WindowConsole& console_;
    std::map<SDL_Scancode, int> held_codes_;
};

}  // namespace console::sdl
