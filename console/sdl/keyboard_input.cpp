/*
 * Feeds translated key presses into the WindowConsole: window commands go back to the caller, and
 * keys go into the queues unless the game is paused, in which case the press only ends the pause.
 * held_codes_ maps each physical SDL scancode to the code its press delivered, and key_up releases
 * that code.
 */
#include "console/sdl/keyboard_input.h"

namespace console::sdl {

using Kind = KeyAction::Kind;

KeyboardInput::Command KeyboardInput::key_down(const SDL_KeyboardEvent& key,
                                               std::string_view text) {
    const KeyAction action = translate_key_press(key.keysym, text);
    switch (action.kind) {
        case Kind::Break:
            return Command::EndProgram;
        case Kind::ToggleFullScreen:
            // Auto-repeat is ignored, so holding Alt+Enter toggles only once.
            if (key.repeat) return Command::None;
            // The press still counts and ends a pause, and the toggle happens either way.
            counted_press_ends_pause();
            return Command::ToggleFullScreen;
        case Kind::Pause:
            if (key.repeat) return Command::None;
            // A Pause press while paused ends the pause instead of pausing again.
            if (!counted_press_ends_pause()) console_.pause();
            return Command::None;
        case Kind::Key:
            // A key held down through the pause repeats; that is no new press.
            if (key.repeat && console_.paused()) return Command::None;
            // Keyed by physical scancode, so the release sends the same code even if Shift changed
            // the letter's case in between.
            if (deliver(action)) held_codes_[key.keysym.scancode] = action.code;
            return Command::None;
    }
    return Command::None;
}

void KeyboardInput::key_up(const SDL_KeyboardEvent& key) {
    const auto held = held_codes_.find(key.keysym.scancode);
    // A press that only ended a pause was never recorded, so its release sends nothing.
    if (held == held_codes_.end()) return;  // its press did not go into the queues
    console_.keys().release(held->second);
    held_codes_.erase(held);
}

void KeyboardInput::text_alone(std::string_view text) {
    for (const KeyAction& action : translate_text(text)) {
        // Text has no key-up of its own, so each delivered character is released at once.
        if (deliver(action)) console_.keys().release(action.code);
    }
}

bool KeyboardInput::deliver(const KeyAction& action) {
    if (console_.paused()) {
        counted_press_ends_pause();
        return false;
    }
    console_.keys().press(action.typed, action.code);
    return true;
}

bool KeyboardInput::counted_press_ends_pause() {
    // Counted whether or not the game is paused.
    console_.keys().count_press();
    if (!console_.paused()) return false;
    console_.resume();
    return true;
}

}  // namespace console::sdl
