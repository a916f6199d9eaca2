// What one key press means, from SDL's key and the text SDL typed with it: a key for the game's
// two queues (console/keys.h gives the codes), or one of the window's own commands. Stateless;
// the keyboard input keeps the pause and the codes of the keys held down.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace console::sdl {

struct KeyAction {
    enum class Kind {
        Key,               // a press for the queues: `typed` (when the key types) and `code`
        Break,             // Ctrl+Pause (Break) or Ctrl+Scroll Lock: end the program at once
        Pause,             // Pause: suspend the game until the next key press
        ToggleFullScreen,  // Alt+Enter: not a key of the game
    };
    Kind kind = Kind::Key;
    std::optional<std::string> typed;  // the type-ahead entry; none for a ring-only press
    int code = 0;                      // the press's key event ring code

    bool operator==(const KeyAction&) const = default;
};

// A key press. `text` is the text SDL delivered with it (its SDL_TEXTINPUT), "" when none:
// characters follow the keyboard layout, letters are upper case under Shift or Caps Lock but
// not both, a letter with Ctrl types its control character (1-26) and keeps the letter's code.
// Every press that is no command of the window is a key: one without a character gives its
// scan code; one with nothing to give (no PC scan code, a character the font lacks) goes to the
// ring only as keys::other_key.
KeyAction translate_key_press(const SDL_Keysym& key, std::string_view text);

// Text that came without a key press of its own (an input method, a remapped key): one key per
// character that the font has; the others are dropped.
std::vector<KeyAction> translate_text(std::string_view text);

}  // namespace console::sdl
