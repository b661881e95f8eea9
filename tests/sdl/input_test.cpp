// SDL events into the game's pointer (left button or first finger, in drawable pixels), keys and quit.
#include <gtest/gtest.h>

#include "engine/backend/sdl/pointer_translator.h"
#include "sdl_test_support.h"

namespace {

using engine::InputFrame;
using engine::PointerEvent;
using engine::Vec2;
using engine::sdl::PointerTranslator;
using Kind = PointerEvent::Kind;

// A which of 0 stands for an ordinary mouse; SDL_TOUCH_MOUSEID marks events that SDL makes up from
// touches.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not in pixels, so the tests
// set a screen size to turn them into pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(SDL_Keycode sym, bool repeat = false, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// The translator is taken by reference because it remembers things from one event to the next,
// such as which finger is the pointer. All the events go into one frame in the order given.
InputFrame translate(PointerTranslator& t, const std::vector<SDL_Event>& events) {
    InputFrame f;
    for (const SDL_Event& e : events) t.translate(e, f);
    return f;
}

void expectPointer(const InputFrame& f, const std::vector<PointerEvent>& expected) {
    // A differing count ends this helper before it reads past the end of the shorter list. The
    // calling test carries on after it.
    ASSERT_EQ(f.pointer.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(f.pointer[i].kind, expected[i].kind) << i;
        EXPECT_EQ(f.pointer[i].position, expected[i].position) << i;
    }
}

TEST(SdlInput, LeftMouseButtonIsThePointerInDrawablePixels) {
    PointerTranslator t;
    // The first pair is the drawable size, the second the factor for mouse coordinates: (10, 20) *
    // 2 = (20, 40).
    t.setScreen({1080, 1920}, {2, 2});  // a high-density screen: twice the window's coordinates
    const auto f = translate(t, {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), mouseMotion(15, 25),
                                 mouseButton(SDL_MOUSEBUTTONUP, 16, 26)});
    expectPointer(f, {{Kind::Down, {20, 40}}, {Kind::Move, {30, 50}}, {Kind::Up, {32, 52}}});
}

TEST(SdlInput, OtherMouseButtonsAreNotThePointer) {
    PointerTranslator t;
    const auto f = translate(t, {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT),
                                 mouseButton(SDL_MOUSEBUTTONUP, 10, 20, SDL_BUTTON_RIGHT),
                                 mouseButton(SDL_MOUSEBUTTONDOWN, 1, 2, SDL_BUTTON_MIDDLE)});
    EXPECT_TRUE(f.pointer.empty());
}

// The finger at (0.5, 0.25) of 540 x 960 is at (270, 240), the same spot as the made-up mouse
// press. If both were taken, one tap would reach the game as two presses.
TEST(SdlInput, MouseEventsMadeFromTouchesAreSkipped) {
    PointerTranslator t;
    t.setScreen({540, 960}, {1, 1});
    const auto f = translate(t, {finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f),
                                 mouseButton(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                                 mouseMotion(271, 240, SDL_TOUCH_MOUSEID), finger(SDL_FINGERUP, 7, 0.5f, 0.25f),
                                 mouseButton(SDL_MOUSEBUTTONUP, 270, 240, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
    expectPointer(f, {{Kind::Down, {270, 240}}, {Kind::Up, {270, 240}}});
}

// The pointer follows the finger's id, not the order of events, so finger 2 adds nothing even
// while it moves between the events of finger 1. Lifting reports the place where the finger left:
// 0.3 * 1000 = 300. Only after that can another touch, here finger 3, take over.
TEST(SdlInput, OnlyTheFirstFingerIsThePointerUntilItLifts) {
    PointerTranslator t;
    t.setScreen({1000, 2000}, {1, 1});
    const auto f = translate(t, {finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f),
                                 finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f), finger(SDL_FINGERMOTION, 1, 0.2f, 0.1f),
                                 finger(SDL_FINGERUP, 2, 0.8f, 0.8f), finger(SDL_FINGERUP, 1, 0.3f, 0.1f),
                                 // Now a new touch becomes the pointer.
                                 finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f)});
    expectPointer(
        f, {{Kind::Down, {100, 200}}, {Kind::Move, {200, 200}}, {Kind::Up, {300, 200}}, {Kind::Down, {500, 1000}}});
}

TEST(SdlInput, SecondFingerLiftingDoesNotEndTheTouch) {
    PointerTranslator t;
    t.setScreen({100, 100}, {1, 1});
    const auto f = translate(t, {finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f),
                                 finger(SDL_FINGERUP, 2, 0.1f, 0.1f)});
    expectPointer(f, {{Kind::Down, {50, 50}}});
}

// The second R is marked as a repeat by SDL and is dropped, so holding a key counts as one press.
// Quit sets a flag and adds no key name.
TEST(SdlInput, KeysByNameWithoutRepeatsAndQuit) {
    PointerTranslator t;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    const auto f = translate(t, {key(SDLK_r), key(SDLK_r, true), key(SDLK_ESCAPE), key(SDLK_F12), quit});
    EXPECT_EQ(f.keys, (std::vector<std::string>{"R", "Escape", "F12"}));
    EXPECT_TRUE(f.quit);
}

// Ctrl and Cmd (SDL's GUI modifier) give the same name, so one shortcut serves both kinds of
// keyboard. Shift adds nothing to the name.
TEST(SdlInput, AKeyHeldWithCtrlOrCmdIsNamedWithIt) {
    PointerTranslator t;
    const auto f = translate(t, {key(SDLK_z, false, KMOD_LCTRL), key(SDLK_z), key(SDLK_z, false, KMOD_RGUI),
                                 key(SDLK_z, false, KMOD_LSHIFT)});
    EXPECT_EQ(f.keys, (std::vector<std::string>{"Ctrl+Z", "Z", "Ctrl+Z", "Z"}));
}

TEST(SdlInput, BackendPollReadsQueuedEvents) {
    sdl_test::Stage stage;
    // Opening the window can queue events of its own. They are pumped in and thrown away first, so
    // that the poll below finds just the three pushed here.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event down = mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200);
    // The press is addressed to the backend's own window, as a real one would be.
    down.button.windowID = SDL_GetWindowID(stage.backend->window());
    SDL_Event k = key(SDLK_SPACE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL_PushEvent returns 1 once the event is queued, 0 if a filter dropped it and a negative
    // number on failure. It copies the event, so the locals can be reused or go away.
    ASSERT_EQ(SDL_PushEvent(&down), 1);
    ASSERT_EQ(SDL_PushEvent(&k), 1);
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    const InputFrame f = stage.backend->poll();
    // The position comes out unchanged, so the stage's drawable must be as large in pixels as its
    // window.
    expectPointer(f, {{Kind::Down, {100, 200}}});
    EXPECT_EQ(f.keys, (std::vector<std::string>{"Space"}));
    EXPECT_TRUE(f.quit);
    EXPECT_FALSE(stage.backend->poll().quit);  // each event is read once
}

}  // namespace
