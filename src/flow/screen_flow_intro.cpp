// The screen flow's changes into and out of the intro: from the star map, back from the tutorial
// levels, and the star map set up afresh at the intro's end.
#include "audio/music.h"
#include "board/level.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "flow/camera_rig.h"
#include "flow/screen_flow.h"
#include "tutorial/tutorial_intro.h"

namespace moonshift {

engine::Routine ScreenFlow::playFromIntro(TutorialIntro& shown, LevelButton& first) {
    // Recorded before the change begins, because backToStarMap sends a tutorial level back to the
    // intro only while this reference is set.
    intro = &shown;
    return playRoutine(first);
}

void ScreenFlow::openIntro() {
    // Tested before anything is made, so a dropped request leaves no new intro in the scene.
    if (busy) return;
    // An intro still in the scene is used again; a second is never made beside it.
    if (!intro && introTemplate) {
        const engine::Object* shape = introTemplate.prototype();
        engine::Object& made =
            engine::instantiate(scene(), introTemplate, shape ? shape->localPosition : engine::Vec3{},
                                shape ? shape->localRotation : 0);
        intro = made.getComponent<TutorialIntro>();
    }
    if (CameraRig* camera = rig()) camera->followStarMap(false);
    Change c;
    c.change = [this] {
        hideCounters();
        hideMenus();
        if (CameraRig* camera = rig()) camera->jumpTo({TutorialIntro::kOpeningX, TutorialIntro::kOpeningY, -50});
        destroyLevel();
        return true;
    };
    c.settle = 0.1f;
    // Runs once busy is false again, so the intro's sequence can ask for a screen change without
    // being dropped.
    c.done = [this] {
        if (TutorialIntro* shown = intro.get()) startRoutine(shown->sequence0());
        if (Music* music = scene().service<Music>()) startRoutine(music->startTutorialMusic());
    };
    startRoutine(changeScreen(std::move(c)));
}

// Does not test busy itself: nextLevel and backToStarMap both return early on it before coming
// here.
void ScreenFlow::backToIntroAfterTutorial() {
    if (CameraRig* camera = rig()) camera->followStarMap(false);
    Change c;
    c.change = [this] {
        hideCounters();
        hideMenus();
        const TutorialIntro* shown = intro.get();
        if (CameraRig* camera = rig())
            camera->jumpTo({TutorialIntro::kOpeningX, shown ? shown->position(0) : TutorialIntro::kOpeningY, -50});
        destroyLevel();
        // destroyLevel clears only the level and its mode, so the button has to be let go
        // separately.
        levelButton.reset();
        return true;
    };
    c.settle = 0.1f;
    c.done = [this] {
        if (TutorialIntro* shown = intro.get()) startRoutine(shown->nextSequence(false));
    };
    startRoutine(changeScreen(std::move(c)));
}

engine::Routine ScreenFlow::starMapAfterIntro() {
    engine::Ref<ScreenFlow> self(this);
    startRoutine(showStarMap());
    // The intro outlives the start of showStarMap by one second. Clearing the reference afterwards
    // lets openIntro make a fresh one.
    co_await engine::wait(1.0f);
    if (!self) co_return;
    if (TutorialIntro* shown = intro.get()) shown->object().destroy();
    intro.reset();
}

}  // namespace moonshift
