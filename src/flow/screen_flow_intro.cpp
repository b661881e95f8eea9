// The screen flow's changes into and out of the intro: from the star map, back from the tutorial
// levels, and the star map set up afresh at the intro's end.
#include "audio/music.h"
#include "board/level.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "flow/camera_rig.h"
#include "flow/screen_flow.h"
#include "game/game.h"
#include "progress/level_button.h"
#include "tutorial/tutorial_intro.h"

namespace moonshift {

using Kind = game::ScreenRequest::Kind;

void ScreenFlow::playFromIntro(TutorialIntro& shown, LevelButton& first) {
    ask({{Kind::introToLevel, first.levelNumber, false}, &first, {}, &shown, {}});
}

void ScreenFlow::openIntro() { ask({{Kind::openIntro}, {}, {}, {}, {}}); }

void ScreenFlow::introChange() {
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
    };
    startRoutine(changeScreen(std::move(c)));
}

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

engine::Routine ScreenFlow::starMapAfterIntro() {
    engine::Ref<ScreenFlow> self(this);
    co_await showStarMap();
    if (!self) co_return;
    finishChange(game::Screen::starMap);
    co_await engine::wait(0.9f);
    if (!self) co_return;
    if (TutorialIntro* shown = intro.get()) shown->object().destroy();
    intro.reset();
}

}  // namespace moonshift
