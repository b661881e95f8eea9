#include "flow/start_script.h"

#include "bridge/game_host.h"
#include "engine/input/camera.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/tween/animate.h"
#include "flow/camera_rig.h"
#include "flow/screen_flow.h"
#include "game/game.h"
#include "language/language_manager.h"
#include "tutorial/tutorial_intro.h"

namespace moonshift {

void StartScript::fields(engine::FieldVisitor& v) {
    v.formerly("introTemplate", "TutorialScreenIntro");
    v.field("introTemplate", introTemplate);
    v.field("corners", corners);
    v.field("startCamera", startCamera);
    v.field("title", title);
    v.field("storeNote", storeNote);
    v.field("mainScene", mainScene);
}

void StartScript::start() { scene().startRoutine(object(), run()); }

engine::Routine StartScript::run() {
    engine::Ref<StartScript> self(this);
    co_await engine::wait(0.5f);
    if (!self) co_return;
    // Nothing of the store is read before it can be: the main scene's records and language, and
    // the choice between the intro and the star map, would otherwise see a returning player as new.
    const double waitFrom = clock().now;
    for (engine::SettingsStore* store = scene().settings(); store && !store->tryOpenAgain();) {
        if (engine::Object* note = storeNote.get(); note && clock().now - waitFrom >= kStoreNoteAfter - 1e-6)
            note->setActive(true);
        co_await engine::wait(0.1f);
        if (!self) co_return;
    }
    if (engine::Object* note = storeNote.get()) note->destroy();
    loadMain();
    // The flag is written only at the end of the intro. A stored 0 (never written by the game) counts
    // as no flag: a player must never be left on an empty screen. A flag that cannot be read leaves
    // it to the records (the main scene has just handed the game its map). A board handed over by its
    // code is what the player came for: the intro waits for the next start.
    if (!gameOf(scene()).progress().opensOnIntro() || !startBoard.empty())
        scene().startRoutine(object(), switchToMain());
    else scene().startRoutine(object(), switchToTutorial());

    // The screen's own shape: the camera of the scene just loaded learns it only at the next frame.
    const engine::Vec2 screen = scene().screenSize();
    if (screen.y > 0 && screen.x / screen.y > kCornerAspect) {
        placeCorners();
        for (const auto& corner : corners)
            if (engine::SpriteRenderer* sprite = corner.get()) engine::tween::fade(*sprite, 1, 0.75f).setDelay(2.5f);
    }
}

void StartScript::loadMain() {
    // The main scene's camera takes the view from its first frame on.
    if (engine::Camera* cam = startCamera.get()) cam->object().tag.clear();
    if (engine::TemplateLibrary* library = scene().templates()) library->loadScene(mainScene, scene());
    loaded_ = true;
    engine::log("start: main scene loaded");
    scene().startRoutine(object(), leaveStartView());
    // Before the languages' first frame, so that they start in it.
    if (startLanguage)
        if (LanguageManager* languages = scene().service<LanguageManager>()) languages->startIn(*startLanguage);
    // The corners belong to the view: they ride on the camera from now on.
    if (CameraRig* rig = scene().service<CameraRig>())
        if (engine::Object* cam = rig->camera())
            for (const auto& corner : corners)
                if (engine::SpriteRenderer* sprite = corner.get()) sprite->object().setParent(cam, false);
}

// The start's sky stays one frame more, until the main scene's own sky has been laid; the title
// fades over the star map or the intro's first screen.
engine::Routine StartScript::leaveStartView() {
    engine::Ref<StartScript> self(this);
    constexpr float kTitleFade = 0.3f;
    co_await engine::nextFrame();
    if (!self) co_return;
    engine::log("start: main scene on screen");
    engine::Object* view = nullptr;
    if (engine::Camera* cam = startCamera.get())
        view = cam->object().parent() ? cam->object().parent() : &cam->object();
    if (engine::TextRenderer* shown = title.get()) {
        if (view && shown->object().parent() == view) shown->object().setParent(nullptr, true);
        engine::tween::fade(*shown, 0, kTitleFade);
    }
    if (view) view->destroy();
    co_await engine::wait(kTitleFade);
    if (!self) co_return;
    if (engine::TextRenderer* shown = title.get()) shown->object().destroy();
}

void StartScript::lateUpdate() { placeCorners(); }

void StartScript::placeCorners() {
    const engine::Camera* cam = scene().mainCamera();
    if (!cam || !loaded_) return;
    for (const auto& corner : corners) {
        engine::SpriteRenderer* sprite = corner.get();
        if (!sprite) continue;
        engine::Object& o = sprite->object();
        // Each corner keeps to the corner its side of the scene data names (the signs of its x and y).
        const float sx = o.localPosition.x < 0 ? -1.0f : 1.0f;
        const float sy = o.localPosition.y < 0 ? -1.0f : 1.0f;
        o.localPosition.x = sx * (cam->halfWidth() - sprite->size.x * 0.5f);
        o.localPosition.y = sy * (cam->halfHeight - sprite->size.y * 0.5f);
    }
}

engine::Routine StartScript::switchToTutorial() {
    engine::Ref<StartScript> self(this);
    TutorialIntro* intro = nullptr;
    if (introTemplate) {
        const engine::Object* shape = introTemplate.prototype();
        engine::Object& made =
            engine::instantiate(scene(), introTemplate, shape ? shape->localPosition : engine::Vec3{},
                                shape ? shape->localRotation : 0);
        intro = made.getComponent<TutorialIntro>();
    }
    engine::Ref<TutorialIntro> shown(intro);
    if (ScreenFlow* flow = scene().service<ScreenFlow>()) flow->intro = shown;
    gameOf(scene()).screens().begin(game::Screen::intro);
    if (CameraRig* rig = scene().service<CameraRig>())
        rig->jumpTo({TutorialIntro::kOpeningX, TutorialIntro::kOpeningY, -50});
    co_await engine::wait(0.5f);
    if (!self) co_return;
    if (TutorialIntro* opened = shown.get()) scene().startRoutine(opened->object(), opened->sequence0());
}

engine::Routine StartScript::switchToMain() {
    engine::Ref<StartScript> self(this);
    while (splashShowing && splashShowing()) {
        co_await engine::wait(0.1f);
        if (!self) co_return;
    }
    // The flow's start: 1 s, the 4 s glide with the flow busy, then the star map.
    ScreenFlow* flow = scene().service<ScreenFlow>();
    if (!flow) co_return;
    scene().startRoutine(flow->object(), flow->startToStarMap());
    // Asked for now, it waits for the opening glide, and the board is made meanwhile.
    if (!startBoard.empty()) flow->openBoard(startBoard);
}

}  // namespace moonshift
