/*
 * Checks KeyboardInput, which feeds SDL key events into a WindowConsole's KeyQueues. key_down puts
 * a typed entry in the typed-key queue and a code in the event ring, and key_up puts the negated
 * press code in the ring. Both calls may instead act on the window: key_down returns a Command,
 * and Pause puts the console in a paused state. The Fixture owns the console and its input. Its
 * ring() drains the ring as it reads, so a test can call it only once to see the whole ring.
 */
#include "console/sdl/keyboard_input.h"

#include <gtest/gtest.h>

#include "console/keys.h"

namespace console::sdl {
namespace {

using Command = KeyboardInput::Command;

// repeat marks an auto-repeated key-down; the keysym carries only scancode, sym and mod.
SDL_KeyboardEvent key(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE,
                      bool repeat = false) {
    SDL_KeyboardEvent event{};
    event.type = SDL_KEYDOWN;
    event.repeat = repeat ? 1 : 0;
    event.keysym = SDL_Keysym{scancode, sym, mod, 0};
    return event;
}

struct Fixture {
    // The wake callback does nothing, since these tests take no frames.
    WindowConsole console{[] {}};
    KeyboardInput input{console};
    KeyQueues& keys() { return console.keys(); }
    // The loop stops at the first read that returns 0, so it returns the codes in the order they
    // arrived.
    std::vector<int> ring() {
        std::vector<int> events;
        while (int e = keys().read_key_event()) events.push_back(e);
        return events;
    }
};

// The release code comes from the press, not from the release's own modifiers: the release has no
// Shift, yet the ring gets -'A' (-65).
TEST(KeyboardInput, APressGoesToBothQueuesAndItsReleaseToTheRingAsTheNegatedPressCode) {
    Fixture f;
    EXPECT_EQ(f.input.key_down(key(SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT), "A"), Command::None);
    f.input.key_up(key(SDL_SCANCODE_A, SDLK_a));  // Shift let go first: still the press code
    EXPECT_EQ(f.keys().read_typed_key(), "A");
    EXPECT_EQ(f.ring(), (std::vector<int>{'A', -'A'}));
}

// A repeated key-down is a full press, with a typed entry and a ring code, so one release follows
// two presses here.
TEST(KeyboardInput, KeyRepeatCountsAsFurtherPresses) {
    Fixture f;
    f.input.key_down(key(SDL_SCANCODE_N, SDLK_n), "n");
    f.input.key_down(key(SDL_SCANCODE_N, SDLK_n, KMOD_NONE, true), "n");
    f.input.key_up(key(SDL_SCANCODE_N, SDLK_n));
    EXPECT_EQ(f.keys().typed_count(), 2u);
    EXPECT_EQ(f.ring(), (std::vector<int>{'n', 'n', -'n'}));
}

// press_count counts the Shift press, although nothing was typed.
TEST(KeyboardInput, ALoneModifierGoesToTheRingOnly) {
    Fixture f;
    f.input.key_down(key(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT), "");
    f.input.key_up(key(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT));
    EXPECT_EQ(f.keys().typed_count(), 0u);
    EXPECT_EQ(f.ring(), (std::vector<int>{keys::shift, -keys::shift}));
    EXPECT_EQ(f.keys().press_count(), 1u);
}

// A pause once ended only on a key other than a lone modifier, so a lone Shift left it frozen.
TEST(KeyboardInput, PauseHoldsTheGameUntilTheNextKeyWhateverItIsWhichIsConsumed) {
    struct Case {
        const char* name;
        SDL_KeyboardEvent press;
        const char* text;
        Command command;
    };
    for (const Case& c : {
             Case{"a letter", key(SDL_SCANCODE_X, SDLK_x, KMOD_LSHIFT), "X", Command::None},
             Case{"a lone Shift", key(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT), "",
                  Command::None},
             Case{"Scroll Lock", key(SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK), "", Command::None},
             Case{"Pause again", key(SDL_SCANCODE_PAUSE, SDLK_PAUSE), "", Command::None},
             Case{"Alt+Enter, which still toggles",
                  key(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), "", Command::ToggleFullScreen},
         }) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // A press and release of Pause pauses the console, and this press is not in the queues
        // afterwards.
        f.input.key_down(key(SDL_SCANCODE_PAUSE, SDLK_PAUSE), "");
        f.input.key_up(key(SDL_SCANCODE_PAUSE, SDLK_PAUSE));
        ASSERT_TRUE(f.console.paused());
        // A copy of the resuming press with repeat set must not end the pause.
        SDL_KeyboardEvent repeat = c.press;
        repeat.repeat = 1;
        f.input.key_down(repeat, c.text);
        EXPECT_TRUE(f.console.paused()) << "a held key's repeat is no new press";
        // The resuming press still returns its command, so Alt+Enter toggles full screen while it
        // resumes the game.
        EXPECT_EQ(f.input.key_down(c.press, c.text), c.command);
        f.input.key_up(c.press);
        EXPECT_FALSE(f.console.paused());
        // The resuming key is consumed: no typed entry and no ring code, for both its press and
        // its release.
        EXPECT_EQ(f.keys().typed_count(), 0u);
        EXPECT_TRUE(f.ring().empty()) << "the resuming key left no trace in the queues";
        // The two presses are the Pause and the key that ended the pause.
        EXPECT_EQ(f.keys().press_count(), 2u) << "but both presses count as presses";
    }
}

// press_count counts all four presses, even Alt+Enter, which reaches neither queue. Mute has no
// scan code, so it reaches the ring as other_key but types nothing.
TEST(KeyboardInput, EveryPressCountsAsAPress) {
    Fixture f;
    f.input.key_down(key(SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK), "");
    f.input.key_down(key(SDL_SCANCODE_LGUI, SDLK_LGUI), "");
    f.input.key_down(key(SDL_SCANCODE_MUTE, SDLK_AUDIOMUTE), "");
    f.input.key_down(key(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), "");
    EXPECT_EQ(f.keys().press_count(), 4u);
    EXPECT_EQ(f.keys().read_typed_key(), keys::typed_of_scan(keys::scan::scroll_lock));
    EXPECT_EQ(f.keys().read_typed_key(), keys::typed_of_scan(keys::scan::left_windows));
    EXPECT_EQ(f.keys().read_typed_key(), "") << "a key with no scan code types nothing";
    // A key with no character of its own is in the ring as keys::code_of_scan of its scan code.
    EXPECT_EQ(f.ring(),
              (std::vector<int>{keys::code_of_scan(keys::scan::scroll_lock),
                                keys::code_of_scan(keys::scan::left_windows), keys::other_key}));
}

TEST(KeyboardInput, AltEnterTogglesFullScreenAndIsNoKeyOfTheGame) {
    Fixture f;
    EXPECT_EQ(f.input.key_down(key(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), ""),
              Command::ToggleFullScreen);
    // A repeated Alt+Enter returns None, so holding the keys does not toggle again and again.
    EXPECT_EQ(f.input.key_down(key(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, true), ""),
              Command::None)
        << "a held Alt+Enter toggles once";
    f.input.key_up(key(SDL_SCANCODE_RETURN, SDLK_RETURN));
    // The Enter release after Alt+Enter leaves no negated code in the ring.
    EXPECT_EQ(f.keys().typed_count(), 0u);
    EXPECT_TRUE(f.ring().empty());
}

TEST(KeyboardInput, BreakEndsTheProgram) {
    Fixture f;
    // Ctrl+Pause and Ctrl+Scroll Lock both end the program through the returned command.
    EXPECT_EQ(f.input.key_down(key(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL), ""),
              Command::EndProgram);
    EXPECT_EQ(f.input.key_down(key(SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, KMOD_RCTRL), ""),
              Command::EndProgram);
}

TEST(KeyboardInput, TextWithoutAKeyIsPressedAndReleased) {
    Fixture f;
    // Text without a key is a whole press: the UTF-8 pound sign becomes the byte 0x9C, is typed,
    // and is followed at once by its release, -0x9C, in the ring.
    f.input.text_alone("\xC2\xA3");
    EXPECT_EQ(f.keys().read_typed_key(), "\x9C");
    EXPECT_EQ(f.ring(), (std::vector<int>{0x9C, -0x9C}));
}

}  // namespace
}  // namespace console::sdl
