/*
 * Turns one SDL key press and the text SDL typed with it into a KeyAction, checking in a fixed
 * order. First come the window's commands and keys with fixed entries, then Ctrl+letter, then the
 * delivered text, then the scan codes of keys without a character, and last the key symbol itself.
 * Text is decoded from UTF-8 and mapped to code page 437 through the font's Unicode table. The
 * small helpers only assemble KeyActions.
 */
#include "console/sdl/key_translation.h"

#include <cstdint>

#include "console/keys.h"
#include "console/sdl/vga_font.h"

namespace console::sdl {

namespace {

using Kind = KeyAction::Kind;

bool held(Uint16 mod, int mask) {
    return (mod & mask) != 0;
}

bool letters_upper_case(Uint16 mod) {
    // Upper case when exactly one of Shift and Caps Lock is on; with both, letters are lower case.
    return held(mod, KMOD_SHIFT) != held(mod, KMOD_CAPS);
}

bool is_ascii_letter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

KeyAction typed(std::uint8_t character) {
    // The entry is the single byte, and the ring code is that same byte.
    return {Kind::Key, std::string(1, static_cast<char>(character)), character};
}

KeyAction typed(std::string entry, int code) {
    return {Kind::Key, std::move(entry), code};
}

KeyAction ring_only(int code) {
    return {Kind::Key, std::nullopt, code};
}

KeyAction without_character(int scan_code) {
    // Both the entry and the code are looked up in the keys tables from the scan code.
    return {Kind::Key, keys::typed_of_scan(scan_code), keys::code_of_scan(scan_code)};
}

// A key press with nothing the game could be given for it: still a press, in the ring only.
KeyAction other_key() {
    return ring_only(keys::other_key);
}

KeyAction command(Kind kind) {
    return {kind, std::nullopt, 0};
}

// A letter in the case that Shift and Caps Lock give.
std::uint8_t cased_letter(char32_t letter, Uint16 mod) {
    // OR-ing 0x20 lowers an ASCII letter ('A' 0x41 becomes 0x61), and subtracting 0x20 raises it
    // again.
    const auto lower = static_cast<std::uint8_t>(letter | 0x20);
    return letters_upper_case(mod) ? static_cast<std::uint8_t>(lower - 0x20) : lower;
}

// The PC scan code of a key without a character. The keypad's keys count as the cursor keys
// when they type no digit (Num Lock off).
std::optional<int> scan_code_of(SDL_Keycode key) {
    namespace scan = keys::scan;
    // Reached only when the press came with no text, so keypad digits land here only when they
    // typed nothing.
    switch (key) {
        case SDLK_F1:
            return scan::f1;
        case SDLK_F2:
            return scan::f2;
        case SDLK_F3:
            return scan::f3;
        case SDLK_F4:
            return scan::f4;
        case SDLK_F5:
            return scan::f5;
        case SDLK_F6:
            return scan::f6;
        case SDLK_F7:
            return scan::f7;
        case SDLK_F8:
            return scan::f8;
        case SDLK_F9:
            return scan::f9;
        case SDLK_F10:
            return scan::f10;
        case SDLK_F11:
            return scan::f11;
        case SDLK_F12:
            return scan::f12;
        case SDLK_HOME:
        case SDLK_KP_7:
            return scan::home;
        case SDLK_UP:
        case SDLK_KP_8:
            return scan::up;
        case SDLK_PAGEUP:
        case SDLK_KP_9:
            return scan::page_up;
        case SDLK_LEFT:
        case SDLK_KP_4:
            return scan::left;
        case SDLK_RIGHT:
        case SDLK_KP_6:
            return scan::right;
        case SDLK_END:
        case SDLK_KP_1:
            return scan::end;
        case SDLK_DOWN:
        case SDLK_KP_2:
            return scan::down;
        case SDLK_PAGEDOWN:
        case SDLK_KP_3:
            return scan::page_down;
        case SDLK_INSERT:
        case SDLK_KP_0:
            return scan::insert;
        case SDLK_DELETE:
        case SDLK_KP_PERIOD:
            return scan::del;
        case SDLK_SCROLLLOCK:
            return scan::scroll_lock;
        case SDLK_PRINTSCREEN:
        case SDLK_SYSREQ:
            return scan::print_screen;
        case SDLK_LGUI:
            return scan::left_windows;
        case SDLK_RGUI:
            return scan::right_windows;
        case SDLK_APPLICATION:
        case SDLK_MENU:
            return scan::menu;
        default:
            return std::nullopt;
    }
}

// The code points of UTF-8 text; a malformed byte stops the decoding.
std::vector<char32_t> code_points(std::string_view text) {
    std::vector<char32_t> result;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 110xxxxx is 2, 1110xxxx is 3, 11110xxx is 4. A
        // continuation byte or 0xF8 and up gives 0.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        // A bad lead byte or a sequence cut off at the end of the text stops decoding and keeps
        // what came before.
        if (length == 0 || i + length > text.size()) break;
        // The mask keeps the lead's payload bits: 0x1F for length 2, 0x0F for 3, 0x07 for 4. For
        // example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        char32_t value = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            // A byte that is no continuation ends decoding and drops the partial code point.
            if ((next & 0xC0) != 0x80) return result;
            value = (value << 6) | (next & 0x3F);
        }
        result.push_back(value);
        i += length;
    }
    return result;
}

// The code page 437 character that types `code_point`: printable ASCII as it is, anything else
// through the font's Unicode table; never a control character.
std::optional<std::uint8_t> character_for(char32_t code_point) {
    if (code_point >= 0x20 && code_point < 0x7F) return static_cast<std::uint8_t>(code_point);
    // ASCII control characters and DEL type nothing.
    if (code_point < 0x80) return std::nullopt;
    const std::optional<std::uint8_t> glyph = glyph_for_code_point(code_point);
    // A font position below 0x20 or at 0x7F is refused even when the table maps to it, so typed
    // text never holds a control character.
    if (!glyph || *glyph < 0x20 || *glyph == 0x7F) return std::nullopt;
    return glyph;
}

}  // namespace

KeyAction translate_key_press(const SDL_Keysym& key, std::string_view text) {
    const SDL_Keycode sym = key.sym;
    const Uint16 mod = key.mod;
    const bool ctrl = held(mod, KMOD_CTRL);
    // Commands are checked before anything else, so Alt+Enter never types a carriage return.
    switch (sym) {
        case SDLK_PAUSE:
            return command(ctrl ? Kind::Break : Kind::Pause);
        case SDLK_SCROLLLOCK:
            if (ctrl) return command(Kind::Break);
            // Scroll Lock without Ctrl falls through and reaches its scan code when no text came
            // with it.
            break;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER:
            if (held(mod, KMOD_ALT)) return command(Kind::ToggleFullScreen);
            return typed("\r", keys::enter);
        case SDLK_BACKSPACE:
            return typed("\b", keys::backspace);
        case SDLK_TAB:
            return typed("\t", keys::tab);
        case SDLK_ESCAPE:
            return typed("\x1b", keys::escape);
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return ring_only(keys::shift);
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return ring_only(keys::control);
        case SDLK_LALT:
        case SDLK_RALT:
        case SDLK_MODE:
            return ring_only(keys::alt);
        case SDLK_CAPSLOCK:
            return ring_only(keys::caps_lock);
        case SDLK_NUMLOCKCLEAR:
            return ring_only(keys::num_lock);
        default:
            break;
    }
    const bool letter_key = sym >= SDLK_a && sym <= SDLK_z;
    if (letter_key && ctrl) {
        // Ctrl+letter: the letter's code in the ring, its control character as the typed key.
        const auto control_character = static_cast<char>(sym - SDLK_a + 1);
        return typed(std::string(1, control_character),
                     cased_letter(static_cast<char32_t>(sym), mod));
    }
    if (!text.empty()) {
        const std::vector<char32_t> characters = code_points(text);
        // Text arrived but no code point could be decoded from it.
        if (characters.empty()) return other_key();
        // Only the first code point counts. A letter is recased from the modifiers rather than
        // taken as SDL typed it.
        if (is_ascii_letter(characters.front()))
            return typed(cased_letter(characters.front(), mod));
        const std::optional<std::uint8_t> character = character_for(characters.front());
        return character ? typed(*character) : other_key();
    }
    if (const std::optional<int> scan_code = scan_code_of(sym))
        return without_character(*scan_code);
    // A character key whose text did not come (Ctrl held, or no text input): its key symbol.
    if (letter_key) return typed(cased_letter(static_cast<char32_t>(sym), mod));
    // For example, a '1' key with no text types '1'; keysyms outside printable ASCII go to the
    // ring only.
    if (sym >= 0x20 && sym < 0x7F) return typed(static_cast<std::uint8_t>(sym));
    return other_key();
}

std::vector<KeyAction> translate_text(std::string_view text) {
    // Characters that character_for refuses produce no action, so the result can be shorter than
    // the text.
    std::vector<KeyAction> actions;
    for (char32_t code_point : code_points(text)) {
        if (const std::optional<std::uint8_t> character = character_for(code_point)) {
            actions.push_back(typed(*character));
        }
    }
    return actions;
}

}  // namespace console::sdl
