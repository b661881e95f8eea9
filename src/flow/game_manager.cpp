// The game manager's data, its creation, the set-up of the star map, the making of a level from its
// button, the switching of the menus, the counters and the awards panel.
#include "flow/game_manager.h"

#include <memory>

#include "audio/music.h"
#include "board/level.h"
#include "board/palette.h"
#include "board/level_template.h"
#include "engine/platform/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_data_error.h"
#include "engine/scene/template.h"
#include "engine/tween/animate.h"
#include "flow/counter.h"
#include "flow/gui_awards_and_buttons.h"
#include "flow/gui_counter.h"
#include "flow/menu.h"
#include "flow/vorhang.h"
#include "progress/progress_tracker.h"
#include "progress/level_button.h"
#include "progress/smooth_follow.h"

// Scene data fills the fields, awake() checks them and publishes the manager, and start() finds
// the camera rig that the star map hangs on. SpawnGame() then turns a level button into a running
// level and leaves it in CurrentLevel and currentLevelSelect, the state that the menus, the awards
// panel and the screen changes read afterwards. The menu methods only switch objects on and off
// and leave moving the camera to their callers. GetCounter() and GetGUIAwards() both clear what an
// earlier level left before they show anything new.
void GameManager::fields(engine::FieldVisitor& v) {
    v.field("busy", busy);
    v.field("canPlay", canPlay_);
    v.field("MenuCamPos", MenuCamPos);
    v.field("LevelCamPos", LevelCamPos);
    v.field("MainScreenMenu", MainScreenMenu);
    v.field("GoToRandomButton", GoToRandomButton);
    v.field("GameScreenMenu", GameScreenMenu);
    v.field("GUICounter", GUICounter);
    v.field("Counters", Counters);
    v.field("GUIAwardsPrefab", GUIAwardsPrefab);
    v.field("VorhangPrefab", VorhangPrefab);
    v.field("standardVorhangColors", standardVorhangColors);
    // The data name is that of the easing, but what is filled is the raw list of numbers; awake()
    // builds CamMenuMoveEase from it.
    v.field("CamMenuMoveEase", CamMenuMoveEaseKeys);
    v.field("PlanetPos", PlanetPos);
    v.field("LevelName", LevelName);
    v.field("TutorialScreenPrefab", TutorialScreenPrefab);
}

void GameManager::awake() {
    instance = this;
    // One object is registered under two interfaces, so a caller can ask the scene for a launcher
    // or for the level's presence without knowing this class.
    scene().services().provide<moonshift::LevelLauncher>(*this);
    scene().services().provide<moonshift::LevelPresence>(*this);
    // Templates are checked when the scene is loaded, not when a level ends.
    const std::string owner = "GameManager of \"" + object().name + "\"";
    // An empty template passes this check: GetGUIAwards() then returns null and no panel is shown.
    if (GUIAwardsPrefab && !GUIAwardsPrefab.prototype<GUIAwardsAndButtons>())
        throw engine::SceneDataError("(scene)", owner + ".GUIAwardsPrefab",
                                     "the template \"" + GUIAwardsPrefab.name() + "\" has no GUIAwardsAndButtons");
    if (VorhangPrefab && !VorhangPrefab.prototype<Vorhang>())
        throw engine::SceneDataError("(scene)", owner + ".VorhangPrefab",
                                     "the template \"" + VorhangPrefab.name() + "\" has no Vorhang");
    // The screen changes take colours 0 and 1. Without a curtain template no colours are needed,
    // because DoVorhang() returns before it uses them.
    if (VorhangPrefab && standardVorhangColors.size() < 2)
        throw engine::SceneDataError("(scene)", owner + ".standardVorhangColors", "expected two colours or more");
    // Without keys the easing keeps the InOutCubic it was declared with.
    if (CamMenuMoveEaseKeys.empty()) return;
    // Key frames of the curve: time, value, in-tangent, out-tangent, for each key in time order.
    const std::string where = "GameManager.CamMenuMoveEase of \"" + object().name + "\"";
    // Twelve numbers make three keys. Ten are refused because 10 % 4 leaves 2, and four are
    // refused because one key alone makes no curve.
    if (CamMenuMoveEaseKeys.size() % 4 != 0 || CamMenuMoveEaseKeys.size() < 8)
        throw engine::SceneDataError("(scene)", where,
                                     "expected two or more keys of 4 numbers [time, value, inTangent, outTangent], found " +
                                         std::to_string(CamMenuMoveEaseKeys.size()) + " numbers");
    auto curve = std::make_shared<engine::Curve>();
    for (std::size_t i = 0; i < CamMenuMoveEaseKeys.size(); i += 4) {
        const engine::CurveKey key{CamMenuMoveEaseKeys[i], CamMenuMoveEaseKeys[i + 1], CamMenuMoveEaseKeys[i + 2],
                                   CamMenuMoveEaseKeys[i + 3]};
        // Equal times are refused as well: keys at 0, 0.5 and 0.5 throw at the third.
        if (!curve->keys.empty() && key.time <= curve->keys.back().time)
            throw engine::SceneDataError("(scene)", where, "the key times must rise");
        curve->keys.push_back(key);
    }
    // Assigned only after every key has passed, so a throw above leaves the declared easing in
    // place.
    CamMenuMoveEase = engine::Easing(std::shared_ptr<const engine::Curve>(curve));
}

void GameManager::start() {
    // Called for its side effect: it fills camGroup, which the next condition tests.
    camera();
    // The star-map menu travels with the map: under the camera group, at the offset it had before.
    if (Menu* menu = MainScreenMenu.get(); menu && camGroup) {
        engine::Object& o = menu->object();
        const engine::Vec3 local = o.localPosition;
        o.setParent(camGroup.get(), false);
        o.localPosition = local;
    }
    if (MainScreenMenu) MainScreenMenu->DisableAll(0);
}

void GameManager::onDestroy() {
    // If another manager has become the instance meanwhile, the end of this one must not clear it.
    if (instance.get() == this) instance.reset();
}

// Looks up the camera, its parent and the parent's follow together and keeps them. While no camera
// is found, each call searches again, so it works before start() too. camGroup stays null for a
// camera without a parent, and callers must test it separately.
engine::Object* GameManager::camera() {
    if (!cam) {
        cam = scene().findWithTag("MainCamera");
        camGroup = cam ? cam->parent() : nullptr;
        camSmoothFollow = camGroup ? camGroup->getComponent<moonshift::SmoothFollow>() : nullptr;
    }
    return cam.get();
}

void GameManager::startRoutine(engine::Routine routine) { scene().startRoutine(object(), std::move(routine)); }

engine::Routine GameManager::InitializeGame() {
    // The manager can be destroyed during a wait. The reference is tested after each one, before
    // any member is touched.
    engine::Ref<GameManager> self(this);
    // Held through the short wait, so requests that test busy are dropped until the star map is
    // ready.
    busy = true;
    co_await engine::wait(0.1f);
    if (!self) co_return;
    if (moonshift::Music* music = scene().service<moonshift::Music>()) startRoutine(music->startStarMapMusic());
    if (moonshift::ProgressTracker* progress = scene().service<moonshift::ProgressTracker>()) progress->showPlanetLines();
    allowCamMovement(true);
    if (MainScreenMenu) MainScreenMenu->OnGameStart(1, false);
    if (randomModeUnlocked()) showRandomButton();
    busy = false;
}

void GameManager::allowCamMovement(bool allow) {
    camera();
    // Recorded even when there is no follow to switch, so isInStarsMenu() answers correctly
    // without one.
    inStarsMenu = allow;
    moonshift::SmoothFollow* follow = camSmoothFollow.get();
    if (!follow) return;
    follow->active = allow;
    // The follow continues from where the camera is, so the group does not jump when it starts.
    if (engine::Object* target = follow->target.get(); target && camGroup && cam) {
        // The x comes from the group, y and z from the camera: with the group at x 5 and the
        // camera at (6, 9, -50), the target goes to (5, 9, -50). This happens when the follow is
        // switched off too.
        const engine::Vec3 c = cam->position();
        target->setPosition({camGroup->position().x, c.y, c.z});
    }
}

bool GameManager::randomModeUnlocked() const {
    // Worked out anew at every start by the progress tracker's check of the constellations.
    const moonshift::ProgressTracker* tracker = scene().service<moonshift::ProgressTracker>();
    // Without a tracker the random mode counts as locked.
    return tracker && tracker->randomModeOpen();
}

void GameManager::showRandomButton() {
    engine::Object* button = GoToRandomButton.get();
    if (!button) return;
    button->setActive(true);
    // The button is active at once, but its sprite starts to fade in after 1 s and is full after
    // 1.5 s.
    if (auto* sprite = button->getComponentInChildren<engine::SpriteRenderer>(true))
        engine::tween::fade(*sprite, 1, 0.5f).setDelay(1.0f);
}

void GameManager::hideRandomButton() {
    engine::Object* button = GoToRandomButton.get();
    if (!button) return;
    // Cleared so that the next showRandomButton() fades in from nothing.
    if (auto* sprite = button->getComponentInChildren<engine::SpriteRenderer>(true)) sprite->color.a = 0;
    button->setActive(false);
}

// Builds the button's level and makes it the current one. It does not remove a level already
// there, so callers run destroyLevel() first. A button without a template changes nothing but the
// log.
void GameManager::SpawnGame(moonshift::LevelButton& levelSelect) {
    if (!levelSelect.levelTemplate) {
        engine::log("level button " + std::to_string(levelSelect.LevelNumber) + " has no level to build");
        return;
    }
    const engine::Object* at = LevelCamPos.get();
    Level& level = instantiateLevel(scene(), levelSelect.levelTemplate, at ? at->position() : engine::Vec3{},
                                    at ? at->rotation() : 0);
    // Set before the menus are switched below, because enableGameScreenMenu() takes its colour
    // from CurrentLevel.
    CurrentLevel = &level;
    currentLevelSelect = &levelSelect;
    level.setHost(*this);
    level.levelNumber = levelSelect.LevelNumber;
    level.SetValues(levelSelect.parameters());
    // The level takes its button's parameters rather than the button, so the level played last is
    // recorded here, where the button is known.
    if (moonshift::ProgressTracker* progress = scene().service<moonshift::ProgressTracker>()) progress->setLastPlayed(levelSelect);
    // Comes after the host, the number and the parameters are set, so the level has all three
    // while it builds.
    level.BuildLevel();
    if (levelSelect.isTutorial) DisableAllMenus();
    else enableGameScreenMenu(true);
}

void GameManager::enableGameScreenMenu(bool canRestart) {
    hideRandomButton();
    if (MainScreenMenu) MainScreenMenu->object().setActive(false);
    Menu* menu = GameScreenMenu.get();
    if (!menu) return;
    menu->object().setActive(true);
    engine::Color c;
    const Palette* palette = scene().service<Palette>();
    // The colour is used only if the palette has a readable one for the line colour; otherwise the
    // menu keeps the colours it has.
    if (const Level* level = CurrentLevel.get(); level && palette &&
        palette->readableColorOf(level->normalLineColor, c))
        menu->ChangeColors(c);  // the menu reads against the sky like the counters
    menu->OnGameStart(3, canRestart);
}

void GameManager::enableMainMenu() {
    if (randomModeUnlocked()) showRandomButton();
    if (GameScreenMenu) GameScreenMenu->object().setActive(false);
    if (Menu* menu = MainScreenMenu.get()) {
        menu->object().setActive(true);
        menu->Reset();
    }
}

void GameManager::DisableAllMenus() {
    if (GameScreenMenu) GameScreenMenu->object().setActive(false);
    if (MainScreenMenu) MainScreenMenu->object().setActive(false);
    hideRandomButton();
}

void GameManager::DisableAllCounters() { hideAllCounters(); }

void GameManager::hideAllCounters() {
    // The leading :: is needed because the member GUICounter hides the class of the same name.
    if (::GUICounter* group = GUICounter.get()) group->object().setActive(false);
    // The stand-alone counters go too: a level that showed them must not leave them standing over
    // the next level's pair.
    for (const auto& ref : Counters)
        if (Counter* counter = ref.get()) counter->object().setActive(false);
}

bool GameManager::countersShown() const {
    // Tested in the hierarchy, so a counter that is active itself but sits under an inactive
    // parent does not count as shown.
    if (const ::GUICounter* group = GUICounter.get(); group && group->object().activeInHierarchy()) return true;
    for (const auto& ref : Counters)
        if (const Counter* counter = ref.get(); counter && counter->object().activeInHierarchy()) return true;
    return false;
}

void GameManager::GetCounter(::counterType counters, engine::Color color) {
    // DisableAllCounters' own step; called directly so that watching the calls a level makes sees
    // only the level's.
    hideAllCounters();
    auto standAlone = [&](std::size_t i) {
        // A short list or an empty entry is skipped: with two counters in the data, index 2 gives
        // null and only the score shows.
        Counter* counter = i < Counters.size() ? Counters[i].get() : nullptr;
        if (!counter) return;
        counter->object().setActive(true);
        counter->enable(color);
    };
    switch (counters) {
        case ::counterType::Both:
            if (::GUICounter* group = GUICounter.get()) {
                group->object().setActive(true);
                group->EnableCounters(color);
            }
            break;
        case ::counterType::TimeAndScore:
            standAlone(0);
            standAlone(1);
            break;
        case ::counterType::StepsAndScore:
            standAlone(0);
            standAlone(2);
            break;
        // Nothing left to do: the counters were hidden before the switch.
        case ::counterType::None:
            break;
    }
}

// Makes a new panel at every call. The old one is destroyed even when there is no template and the
// result is null.
GUIAwardsAndButtons* GameManager::GetGUIAwards() {
    if (GUIAwardsAndButtons* old = GUIAwards.get()) old->object().destroy();
    GUIAwards.reset();
    if (!GUIAwardsPrefab) return nullptr;
    engine::Object& panel = engine::instantiate(scene(), GUIAwardsPrefab);
    // Under the level the panel goes when the level is destroyed; without a level it stays where
    // it was made.
    if (Level* level = CurrentLevel.get()) panel.setParent(&level->object(), false);
    // Set after the parent, so the offset counts from the level.
    panel.localPosition = {0, 0, -15};
    GUIAwards = panel.getComponent<GUIAwardsAndButtons>();
    return GUIAwards.get();
}
