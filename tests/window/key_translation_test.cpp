/*
 * Checks translate_key_press and translate_text. Given an SDL key press and the text the layout
 * produced for it, translate_key_press returns a KeyAction. A Key action carries an optional typed
 * entry and a code for the ring, while the Break, Pause and ToggleFullScreen kinds carry neither.
 * Each test builds a keysym with key(), writes the expected action with typed, ring_only or
 * command, and compares the two with EXPECT_EQ, so KeyAction must support equality and printing.
 */
#include "console/sdl/key_translation.h"

#include <gtest/gtest.h>

#include "console/keys.h"

namespace console::sdl {
namespace {

using Kind = KeyAction::Kind;

// Only the keycode and the modifier mask are set; the scancode stays SDL_SCANCODE_UNKNOWN, so
// every case here is decided by sym, mod and the text alone.
SDL_Keysym key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    return SDL_Keysym{SDL_SCANCODE_UNKNOWN, sym, mod, 0};
}

// A press that puts entry in the typed-key queue and code in the ring.
KeyAction typed(std::string entry, int code) {
    return {Kind::Key, std::move(entry), code};
}
// A press that reaches the ring but types nothing.
KeyAction ring_only(int code) {
    return {Kind::Key, std::nullopt, code};
}
// A window command, with no entry and code zero.
KeyAction command(Kind kind) {
    return {kind, std::nullopt, 0};
}

TEST(KeyTranslation, LettersAreUpperCaseUnderShiftOrCapsLockButNotBoth) {
    struct Case {
        Uint16 mod;
        const char* text;
        const char* entry;
        int code;
    };
    // The entry is not simply the layout's text: in the last case the text is "A", yet the entry
    // and the code are both 'a' (97), the same as with Caps Lock and right Shift.
    for (const Case& c :
         {Case{KMOD_NONE, "a", "a", 'a'}, Case{KMOD_LSHIFT, "A", "A", 'A'},
          Case{KMOD_CAPS, "A", "A", 'A'}, Case{KMOD_CAPS | KMOD_RSHIFT, "a", "a", 'a'},
          // a layout that ignores Shift under Caps Lock still gives lower case
          Case{KMOD_CAPS | KMOD_LSHIFT, "A", "a", 'a'}}) {
        // The trace shows the modifier mask, so a failure names the case.
        SCOPED_TRACE(c.mod);
        EXPECT_EQ(translate_key_press(key(SDLK_a, c.mod), c.text), typed(c.entry, c.code));
    }
}

TEST(KeyTranslation, CharactersFollowTheLayoutsText) {
    EXPECT_EQ(translate_key_press(key(SDLK_SLASH, KMOD_LSHIFT), "?"), typed("?", '?'));
    EXPECT_EQ(translate_key_press(key(SDLK_QUOTE), "'"), typed("'", '\''));
    // For a printable ASCII character the code is the byte itself, 32 for the space.
    EXPECT_EQ(translate_key_press(key(SDLK_SPACE), " "), typed(" ", 32));
    // With Num Lock on, keypad 8 follows its text and types '8'; without Num Lock the same key
    // gives the up arrow's scan code (see the scan code test).
    EXPECT_EQ(translate_key_press(key(SDLK_KP_8, KMOD_NUM), "8"), typed("8", '8'));
    // A non-ASCII character becomes its code page 437 byte: e acute is 0x82, the pound 0x9C.
    EXPECT_EQ(translate_key_press(key(SDLK_e), "\xC3\xA9"), typed("\x82", 0x82));
    // The one-byte entry and the ring code agree, here 0x9C for a Shift+3 whose text is the pound
    // sign.
    EXPECT_EQ(translate_key_press(key(SDLK_3, KMOD_LSHIFT), "\xC2\xA3"), typed("\x9C", 0x9C));
    // The euro sign has no glyph: still a press, in the ring only.
    EXPECT_EQ(translate_key_press(key(SDLK_e), "\xE2\x82\xAC"), ring_only(keys::other_key));
}

TEST(KeyTranslation, KeysWithoutTextOfTheirOwn) {
    // Enter gives "\r" with code 13 whatever the text, with Ctrl held, and from the keypad.
    EXPECT_EQ(translate_key_press(key(SDLK_RETURN), ""), typed("\r", 13));
    EXPECT_EQ(translate_key_press(key(SDLK_RETURN, KMOD_LCTRL), ""), typed("\r", 13));
    EXPECT_EQ(translate_key_press(key(SDLK_KP_ENTER), ""), typed("\r", 13));
    // Backspace, Tab and Escape type their ASCII control bytes (8, 9, 27), and each byte is also
    // the code.
    EXPECT_EQ(translate_key_press(key(SDLK_BACKSPACE), ""), typed("\b", 8));
    EXPECT_EQ(translate_key_press(key(SDLK_TAB), ""), typed("\t", 9));
    EXPECT_EQ(translate_key_press(key(SDLK_ESCAPE), ""), typed("\x1b", 27));
}

// The entry is the letter's position in the alphabet (a gives 1, z gives 0x1A), but the code stays
// the letter, so Shift turns the code into 'Z' while the entry is still 0x1A.
TEST(KeyTranslation, CtrlLetterTypesItsControlCharacterAndKeepsTheLettersCode) {
    EXPECT_EQ(translate_key_press(key(SDLK_a, KMOD_LCTRL), ""), typed("\x01", 'a'));
    EXPECT_EQ(translate_key_press(key(SDLK_z, KMOD_RCTRL | KMOD_LSHIFT), ""), typed("\x1a", 'Z'));
}

// The ring code is the scan code times 256, so its low byte is zero, and the entry comes from
// keys::typed_of_scan.
TEST(KeyTranslation, KeysWithoutACharacterGiveTheirScanCode) {
    namespace scan = keys::scan;
    struct Case {
        SDL_Keycode sym;
        int scan_code;
    };
    for (const Case& c :
         {Case{SDLK_F1, scan::f1}, Case{SDLK_F10, scan::f10}, Case{SDLK_F11, scan::f11},
          Case{SDLK_F12, scan::f12}, Case{SDLK_UP, scan::up}, Case{SDLK_DOWN, scan::down},
          Case{SDLK_LEFT, scan::left}, Case{SDLK_RIGHT, scan::right}, Case{SDLK_HOME, scan::home},
          Case{SDLK_END, scan::end}, Case{SDLK_PAGEUP, scan::page_up},
          Case{SDLK_PAGEDOWN, scan::page_down}, Case{SDLK_INSERT, scan::insert},
          Case{SDLK_DELETE, scan::del},
          // the keypad without Num Lock types no digit
          Case{SDLK_KP_8, scan::up}, Case{SDLK_KP_PERIOD, scan::del},
          // these were once dropped, so that they ended no wait
          Case{SDLK_SCROLLLOCK, scan::scroll_lock}, Case{SDLK_PRINTSCREEN, scan::print_screen},
          Case{SDLK_LGUI, scan::left_windows}, Case{SDLK_RGUI, scan::right_windows},
          Case{SDLK_APPLICATION, scan::menu}}) {
        // SDL_GetKeyName puts a readable key name in a failure message.
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        EXPECT_EQ(translate_key_press(key(c.sym), ""),
                  typed(keys::typed_of_scan(c.scan_code), c.scan_code * 256));
    }
}

// A modifier is a press of its own keys:: code even when mod already holds its own bit, as for
// left Shift here.
TEST(KeyTranslation, LoneModifiersGoToTheRingOnly) {
    EXPECT_EQ(translate_key_press(key(SDLK_LSHIFT, KMOD_LSHIFT), ""), ring_only(keys::shift));
    EXPECT_EQ(translate_key_press(key(SDLK_RCTRL), ""), ring_only(keys::control));
    EXPECT_EQ(translate_key_press(key(SDLK_LALT), ""), ring_only(keys::alt));
    EXPECT_EQ(translate_key_press(key(SDLK_CAPSLOCK), ""), ring_only(keys::caps_lock));
    EXPECT_EQ(translate_key_press(key(SDLK_NUMLOCKCLEAR), ""), ring_only(keys::num_lock));
}

// An unmapped key or undecodable text still gives a ring entry, keys::other_key, rather than
// nothing at all.
TEST(KeyTranslation, AKeyWithNothingToGiveIsStillAPress) {
    EXPECT_EQ(translate_key_press(key(SDLK_AUDIOMUTE), ""), ring_only(keys::other_key));
    EXPECT_EQ(translate_key_press(key(SDLK_UNKNOWN), ""), ring_only(keys::other_key));
    EXPECT_EQ(translate_key_press(key(SDLK_a), "\xFF"), ring_only(keys::other_key))
        << "text that is no UTF-8";
}

// Ctrl with Pause or with Scroll Lock (either Ctrl) is Break, and Pause alone is Pause. Either Alt
// with either Enter toggles full screen.
TEST(KeyTranslation, TheWindowsOwnKeys) {
    EXPECT_EQ(translate_key_press(key(SDLK_PAUSE, KMOD_LCTRL), ""), command(Kind::Break));
    EXPECT_EQ(translate_key_press(key(SDLK_SCROLLLOCK, KMOD_RCTRL), ""), command(Kind::Break));
    EXPECT_EQ(translate_key_press(key(SDLK_PAUSE), ""), command(Kind::Pause));
    EXPECT_EQ(translate_key_press(key(SDLK_RETURN, KMOD_LALT), ""),
              command(Kind::ToggleFullScreen));
    EXPECT_EQ(translate_key_press(key(SDLK_KP_ENTER, KMOD_RALT), ""),
              command(Kind::ToggleFullScreen));
}

// Text with no key press behind it drops a character the font lacks, here the euro sign in the
// middle. Inside translate_key_press that same character still gives a ring_only press.
TEST(KeyTranslation, TextWithoutAKeyPressTypesEachCharacterTheFontHas) {
    EXPECT_EQ(translate_text("\xC3\xA9x\xE2\x82\xAC"),
              (std::vector<KeyAction>{typed("\x82", 0x82), typed("x", 'x')}));
}

}  // namespace
}  // namespace console::sdl
