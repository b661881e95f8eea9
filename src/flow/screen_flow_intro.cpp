// The screen flow's changes into and out of the intro: from the star map, back from the tutorial
// levels, and the star map set up afresh at the intro's end.
#include "audio/music.h"
#include "board/level.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/tween/animate.h"
#include "flow/camera_rig.h"
#include "flow/screen_flow.h"
#include "game/game.h"
#include "progress/level_button.h"
#include "tutorial/tutorial_intro.h"

namespace moonshift {

using Kind = game::ScreenRequest::Kind;

// The intro travels in the request beside the button: run() stores it in `intro` before the level
// change begins, and that is what later lets backRequest() lead from a tutorial level back to the
// intro.
void ScreenFlow::playFromIntro(TutorialIntro& shown, LevelButton& first) {
    ask({{Kind::introToLevel, first.levelNumber, false}, &first, {}, &shown, {}});
}

void ScreenFlow::openIntro() { ask({{Kind::openIntro}, {}, {}, {}, {}}); }

// True on the intro's own screen and in a tutorial level, but only once the stored progress says
// the intro was seen.
bool ScreenFlow::introSkippable() const {
    if (!intro || !game().progress().introSeen()) return false;
    const game::Screen now = game().screens().screen();
    return now == game::Screen::intro || (now == game::Screen::level && level && level->isTutorial);
}

void ScreenFlow::skipIntro() {
    // A first start plays the intro through: its player has not seen it yet.
    if (!introSkippable()) return;
    ask({{Kind::leaveIntro}, {}, {}, {}, {}});
}

// Hiding takes effect at once. Showing starts from alpha 0, waits half a second and then fades in
// over another half.
void ScreenFlow::showIntroSkipButton(bool shown) {
    engine::Object* skip = introSkipButton.get();
    if (!skip) return;
    skip->setActive(shown);
    if (auto* sprite = skip->getComponent<engine::SpriteRenderer>()) {
        sprite->color.a = 0;
        if (shown) engine::tween::fade(*sprite, 1, 0.5f).setDelay(0.5f);
    }
}

void ScreenFlow::introChange() {
    // An intro that still exists is used again; a new one is built only when the reference is
    // empty.
    if (!intro && introTemplate) {
        const engine::Object* shape = introTemplate.prototype();
        engine::Object& made =
            engine::instantiate(scene(), introTemplate, shape ? shape->localPosition : engine::Vec3{},
                                shape ? shape->localRotation : 0);
        intro = made.getComponent<TutorialIntro>();
    }
    if (CameraRig* camera = rig()) camera->followStarMap(false);
    Change c;
    c.change = [this](game::Screen& arrives) {
        hideCounters();
        hideMenus();
        if (CameraRig* camera = rig()) camera->jumpTo({TutorialIntro::kOpeningX, TutorialIntro::kOpeningY, -50});
        destroyLevel();
        arrives = game::Screen::intro;
        return true;
    };
    c.settle = 0.1f;
    c.done = [this] {
        if (TutorialIntro* shown = intro.get()) startRoutine(shown->sequence0());
        if (Music* music = scene().service<Music>()) startRoutine(music->startTutorialMusic());
        // Asked for from the star map: its player has seen it and may leave it at any time.
        showIntroSkipButton(game().progress().introSeen());
    };
    startRoutine(changeScreen(std::move(c)));
}

// Unlike introChange(), this goes on with the intro's next sequence instead of its first, and puts
// the camera at the intro's own position(0), or at the opening height if the intro is gone.
void ScreenFlow::backToIntroAfterTutorial() {
    if (CameraRig* camera = rig()) camera->followStarMap(false);
    Change c;
    c.change = [this](game::Screen& arrives) {
        hideCounters();
        hideMenus();
        const TutorialIntro* shown = intro.get();
        if (CameraRig* camera = rig())
            camera->jumpTo({TutorialIntro::kOpeningX, shown ? shown->position(0) : TutorialIntro::kOpeningY, -50});
        destroyLevel();
        // destroyLevel() clears the level and the mode but not the button, which nextLevelChange()
        // and restartChange() read.
        levelButton.reset();
        arrives = game::Screen::intro;
        return true;
    };
    c.settle = 0.1f;
    c.done = [this] {
        if (TutorialIntro* shown = intro.get()) startRoutine(shown->nextSequence(false));
    };
    startRoutine(changeScreen(std::move(c)));
}

// leaveIntroChange() turns off the finish in changeScreen(), so this routine has to end the change
// itself. The flow may be gone after either wait, hence the check of `self` each time.
engine::Routine ScreenFlow::starMapAfterIntro() {
    engine::Ref<ScreenFlow> self(this);
    co_await showStarMap();
    if (!self) co_return;
    finishChange(game::Screen::starMap);
    co_await engine::wait(0.9f);
    if (!self) co_return;
    // Clearing the reference makes introChange() build a fresh intro next time.
    if (TutorialIntro* shown = intro.get()) shown->object().destroy();
    intro.reset();
}

}  // namespace moonshift
