// The window's own keys: F11 and Alt+Enter switch full screen and never reach the game; the phone's
// back button comes through under the name the game listens for.
#include <gtest/gtest.h>

#include "engine/backend/sdl/pointer_translator.h"
#include "engine/backend/sdl/window_keys.h"
#include "sdl_test_support.h"

namespace {

// Everything not set here stays zero, the scancode included, so code under test can recognise the
// key only by its keycode.
SDL_Event keyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

struct KeyCase {
    const char* name;
    SDL_Event event;
    bool toggles;
};

}  // namespace

TEST(WindowKeys, F11AndAltEnterToggleFullScreenOnceAPress) {
    // Same key as the first case with only the event type changed, so nothing but the type can
    // make it be refused.
    SDL_Event release = keyDown(SDLK_F11);
    release.type = SDL_KEYUP;
    // Either Alt key counts, and a further modifier such as Shift does no harm. Repeats are
    // refused because a held key would otherwise flip the window back and forth.
    const KeyCase cases[] = {
        {"F11", keyDown(SDLK_F11), true},
        {"left Alt+Enter", keyDown(SDLK_RETURN, KMOD_LALT), true},
        {"right Alt+keypad Enter", keyDown(SDLK_KP_ENTER, KMOD_RALT), true},
        {"Alt+Shift+Enter", keyDown(SDLK_RETURN, KMOD_LALT | KMOD_LSHIFT), true},
        {"Enter alone", keyDown(SDLK_RETURN), false},
        {"Ctrl+Enter", keyDown(SDLK_RETURN, KMOD_LCTRL), false},
        {"Alt alone", keyDown(SDLK_LALT, KMOD_LALT), false},
        {"F11 held (repeat)", keyDown(SDLK_F11, KMOD_NONE, true), false},
        {"Alt+Enter held (repeat)", keyDown(SDLK_RETURN, KMOD_LALT, true), false},
        {"F11 released", release, false},
        {"Escape", keyDown(SDLK_ESCAPE), false},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(engine::sdl::togglesFullscreen(c.event), c.toggles) << c.name;
}

// "AC Back" is SDL's own name for this keycode, and the game compares against that exact text.
TEST(WindowKeys, ThePhonesBackButtonIsReportedAsACBack) {
    engine::sdl::PointerTranslator t;
    engine::InputFrame f;
    t.translate(keyDown(SDLK_AC_BACK), f);
    EXPECT_EQ(f.keys, (std::vector<std::string>{"AC Back"}));
}

TEST(WindowKeys, TheBackendSwitchesFullScreenAndKeepsTheKeyFromTheGame) {
    sdl_test::Stage stage;
    // Opening the window may leave events waiting. Pumping first brings them into SDL's queue,
    // where the flush can drop them, so the poll below reports only the keys pushed here.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ASSERT_FALSE(stage.backend->fullscreen());
    // The window's state carries over between rounds: F11 turns full screen on, then Alt+Enter
    // turns it off.
    for (bool expected : {true, false}) {
        SDL_Event toggle = expected ? keyDown(SDLK_F11) : keyDown(SDLK_RETURN, KMOD_LALT);
        // Escape travels in the same poll as the toggle, showing that only the toggle is withheld
        // and that the keys after it still arrive.
        SDL_Event other = keyDown(SDLK_ESCAPE);
        ASSERT_EQ(SDL_PushEvent(&toggle), 1);
        ASSERT_EQ(SDL_PushEvent(&other), 1);
        const engine::InputFrame f = stage.backend->poll();
        EXPECT_EQ(stage.backend->fullscreen(), expected);
        EXPECT_EQ(f.keys, (std::vector<std::string>{"Escape"}));
    }
}

TEST(WindowKeys, AFullScreenStartOpensOnTheWholeScreen) {
    engine::SdlOptions options = sdl_test::Stage::defaults();
    options.fullscreen = true;
    sdl_test::Stage stage(options);
    EXPECT_TRUE(stage.backend->fullscreen());
}
