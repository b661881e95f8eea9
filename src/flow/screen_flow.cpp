// The screen flow's set-up, the star map's start, the making of a level from its button, the menus, and
// what the level on screen asks of the game.
#include "flow/screen_flow.h"

#include <cstdio>

#include "audio/music.h"
#include "board/level.h"
#include "board/level_template.h"
#include "board/palette.h"
#include "bridge/game_host.h"
#include "engine/platform/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_data_error.h"
#include "engine/tween/animate.h"
#include "flow/awards_panel.h"
#include "flow/camera_rig.h"
#include "flow/curtain.h"
#include "flow/hud.h"
#include "flow/menu.h"
#include "flow/typed_note.h"
#include "game/game.h"
#include "game/level_session.h"
#include "progress/level_button.h"
#include "progress/mode_select.h"
#include "progress/progress_tracker.h"
#include "progress/random_mode_button.h"
#include "tutorial/tutorial_intro.h"

namespace moonshift {

namespace {

// Closer than this (world units, well under a pixel at any window size) the camera stands where
// the start-up would glide it.
constexpr float kAlreadyThere = 1e-3f;

// Gives a position for the log, such as "(1.5, 0, -50)". A float takes at most 12 characters with
// %g, so the whole needs about 42 of the 96.
std::string written(engine::Vec3 p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g, %g)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return text;
}

}  // namespace

void ScreenFlow::fields(engine::FieldVisitor& v) {
    v.field("starMapCameraSpot", starMapCameraSpot);
    v.field("levelSpot", levelSpot);
    v.field("starMapMenu", starMapMenu);
    v.field("randomModeButton", randomModeButton);
    v.field("levelMenu", levelMenu);
    v.field("curtainTemplate", curtainTemplate);
    v.field("curtainColours", curtainColours);
    v.field("planetPosition", planetPosition);
    v.field("levelName", levelName);
    v.field("noHintNote", noHintNote);
    v.formerly("introTemplate", "TutorialScreenPrefab");
    v.field("introTemplate", introTemplate);
    v.field("generationPerFrame", generationPerFrame);
    v.field("generationPerFrameWaiting", generationPerFrameWaiting);
    v.field("dailyPlanet", dailyPlanet);
    v.field("sharedPlanet", sharedPlanet);
    v.field("boardCodeNotice", boardCodeNotice);
    v.field("introSkipButton", introSkipButton);
}

// One object answers for four service types, so code that knows only LevelLauncher, LevelPresence
// or TutorialHost reaches the flow without depending on ScreenFlow.
void ScreenFlow::awake() {
    scene().services().provide<ScreenFlow>(*this);
    scene().services().provide<LevelLauncher>(*this);
    scene().services().provide<LevelPresence>(*this);
    scene().services().provide<TutorialHost>(*this);
    // Templates are checked when the scene is loaded, not at the first change of screen.
    const std::string owner = "ScreenFlow of \"" + object().name + "\"";
    if (curtainTemplate && !curtainTemplate.prototype<Curtain>())
        throw engine::SceneDataError("(scene)", owner + ".curtainTemplate",
                                     "the template \"" + curtainTemplate.name() + "\" has no Curtain");
    if (introTemplate && !introTemplate.prototype<TutorialIntro>())
        throw engine::SceneDataError("(scene)", owner + ".TutorialScreenPrefab",
                                     "the template \"" + introTemplate.name() + "\" has no TutorialIntro");
    // The colours matter only with a curtain: a scene without the template may leave the list
    // empty, one with it fails on 0 or 1 colours.
    if (curtainTemplate && curtainColours.size() < 2)
        throw engine::SceneDataError("(scene)", owner + ".curtainColours", "expected two colours or more");
}

void ScreenFlow::start() {
    CameraRig* camera = rig();
    engine::Object* group = camera ? camera->group() : nullptr;
    // The star-map menu travels with the map: under the camera group, at the offset it had before.
    if (Menu* menu = starMapMenu.get(); menu && group) {
        engine::Object& o = menu->object();
        const engine::Vec3 local = o.localPosition;
        o.setParent(group, false);
        o.localPosition = local;
    }
    if (starMapMenu) starMapMenu->disableAll(0);
    // The random mode's shortcut, the board code's notice and the intro's way out stand on the screen
    // the same way, over the map.
    engine::Object* notice = boardCodeNotice ? &boardCodeNotice->object() : nullptr;
    for (engine::Object* onScreen : {randomModeButton.get(), notice, introSkipButton.get()})
        if (onScreen && group && onScreen->parent() != group) {
            const engine::Vec3 local = onScreen->localPosition;
            onScreen->setParent(group, false);
            onScreen->localPosition = local;
        }
    // The intro's way out is hidden until an intro played again shows it.
    if (engine::Object* skip = introSkipButton.get()) skip->setActive(false);
    // Everything erased: the random mode is locked again, and its shortcut goes with it.
    erased_ = game().progress().erased.add([this] { hideRandomButton(); });
}

game::Game& ScreenFlow::game() const { return gameOf(scene()); }

bool ScreenFlow::busy() const { return game().screens().changing(); }

bool ScreenFlow::canPlay() const {
    const game::LevelSession* session = game().level();
    return level && session && session->tapsAct();
}

CameraRig* ScreenFlow::rig() const { return scene().service<CameraRig>(); }
Hud* ScreenFlow::hud() const { return scene().service<Hud>(); }

// Ties the routine to the flow's own object. Work that must end with a level or a panel is started
// on that object instead, as showAwards does.
void ScreenFlow::startRoutine(engine::Routine routine) { scene().startRoutine(object(), std::move(routine)); }

engine::Routine ScreenFlow::startToStarMap() {
    engine::Ref<ScreenFlow> self(this);
    // From the first frame to the star map's set-up, a planet tapped waits for the glide's end.
    const game::ScreenDecision began = game().screens().request({game::ScreenRequest::Kind::startUp, -1, false});
    if (!began.started()) {
        logDecision(began);
        co_return;
    }
    co_await engine::wait(1.0f);
    if (!self) co_return;
    // The glide to where the player left off, else to the second planet.
    CameraRig* camera = rig();
    engine::Vec3 target{starMapCameraSpot ? starMapCameraSpot->position().x : 0, 0, -50};
    float y = 0;
    if (lastPlayedHeight(y)) {
        target.y = y;
    } else {
        const ProgressTracker* progress = scene().service<ProgressTracker>();
        const LevelButton* second = progress ? progress->levelButton(1) : nullptr;
        target.y = second ? second->object().position().y : 0;
        if (camera && camera->group()) engine::log("no level played yet: the camera glides to " + written(target));
    }
    // A camera that already stands there has nothing to glide to: the map is set up at once, and a
    // planet tapped meanwhile opens without the 4 s wait.
    const engine::Object* group = camera ? camera->group() : nullptr;
    if (group && engine::distance(group->position(), target) < kAlreadyThere) {
        engine::log("the camera already stands at " + written(target) + ": no glide");
    } else {
        if (camera) camera->glideGroupTo(target, 4.0f);
        co_await engine::wait(4.0f);
        if (!self) co_return;
    }
    co_await showStarMap();
    if (!self) co_return;
    finishChange(game::Screen::starMap);
}

engine::Routine ScreenFlow::showStarMap() {
    engine::Ref<ScreenFlow> self(this);
    co_await engine::wait(0.1f);
    if (!self) co_return;
    if (Music* music = scene().service<Music>()) startRoutine(music->startStarMapMusic());
    if (ProgressTracker* progress = scene().service<ProgressTracker>()) progress->showPlanetLines();
    if (CameraRig* camera = rig()) camera->followStarMap(true);
    if (starMapMenu) starMapMenu->onGameStart(1, false);
    if (randomModeUnlocked()) showRandomButton();
}

bool ScreenFlow::lastPlayedHeight(float& y) const {
    const std::optional<int> stored = game().progress().lastPlayed();
    const ProgressTracker* progress = scene().service<ProgressTracker>();
    const LevelButton* button = stored && progress ? progress->levelButton(*stored) : nullptr;
    if (!button) return false;
    y = button->object().position().y;
    return true;
}

bool ScreenFlow::randomModeUnlocked() const { return game().progress().randomModeOpen(); }

GoToRandomModeButton* ScreenFlow::randomModeShortcut() const {
    engine::Object* button = randomModeButton.get();
    return button ? button->getComponent<GoToRandomModeButton>() : nullptr;
}

// A button without the GoToRandomModeButton component has its sprite faded in directly: it starts
// after 1 s and is full at 1.5 s.
void ScreenFlow::showRandomButton() {
    engine::Object* button = randomModeButton.get();
    if (!button) return;
    button->setActive(true);
    if (GoToRandomModeButton* shortcut = randomModeShortcut()) shortcut->enableSprite();
    else if (auto* sprite = button->getComponentInChildren<engine::SpriteRenderer>(true))
        engine::tween::fade(*sprite, 1, 0.5f).setDelay(1.0f);
}

void ScreenFlow::hideRandomButton() {
    engine::Object* button = randomModeButton.get();
    if (!button) return;
    // The fallback puts the alpha at 0 before the object is switched off, so the next
    // showRandomButton() fades in from nothing.
    if (GoToRandomModeButton* shortcut = randomModeShortcut()) shortcut->disableSprite();
    else if (auto* sprite = button->getComponentInChildren<engine::SpriteRenderer>(true)) sprite->color.a = 0;
    button->setActive(false);
}

void ScreenFlow::spawnLevel(LevelButton& button) {
    if (!button.levelTemplate) {
        engine::log("level button " + std::to_string(button.levelNumber) + " has no level to build");
        return;
    }
    const engine::Object* at = levelSpot.get();
    Level& made =
        instantiateLevel(scene(), button.levelTemplate, at ? at->position() : engine::Vec3{}, at ? at->rotation() : 0);
    level = &made;
    levelButton = &button;
    mode.reset();
    made.setHost(*this);
    made.origin = originOf(button);
    made.setValues(button.parameters());
    // The level takes its button's parameters rather than the button, so the level played last is
    // recorded here, where the button is known.
    if (ProgressTracker* progress = scene().service<ProgressTracker>()) progress->setLastPlayed(button);
    made.buildLevel();
    if (button.isTutorial) hideMenus();
    else showLevelMenu(true);
}

void ScreenFlow::spawnModeLevel(ModeSelect& from, const engine::TemplateRef& drawn) {
    if (!drawn) {
        engine::log("the random mode \"" + from.object().name + "\" has no level to draw");
        return;
    }
    const engine::Object* at = levelSpot.get();
    Level& made = instantiateLevel(scene(), drawn, at ? at->position() : engine::Vec3{}, at ? at->rotation() : 0);
    level = &made;
    levelButton.reset();
    mode = &from;
    from.curLevel = &made;
    made.setHost(*this);
    made.origin = game::LevelOrigin::modeLevel();
    made.setValues(from.parameters());
    made.buildLevel();
    showLevelMenu(from.randomMode);
}

// The star map's menu and shortcut are put away first, so they go even when the scene has no level
// menu.
void ScreenFlow::showLevelMenu(bool canRestart) {
    hideRandomButton();
    if (starMapMenu) starMapMenu->object().setActive(false);
    Menu* menu = levelMenu.get();
    if (!menu) return;
    menu->object().setActive(true);
    engine::Color c;
    const Palette* palette = scene().service<Palette>();
    // c is used only when the palette has a readable colour for the level's lines; otherwise the
    // menu keeps the colours it has.
    if (const Level* shown = level.get(); shown && palette && palette->readableColorOf(shown->normalLineColor, c))
        menu->changeColors(c);  // the menu reads against the sky like the counters
    // Hides all the buttons at once, then starts the fade-in of the opening and the optional third
    // button after 3 s, which ends at 3.5 s. Their tap areas also come back at 3 s.
    menu->onGameStart(3, canRestart);
}

// While the random mode is locked, its shortcut is left as it is, not hidden; showLevelMenu() and
// hideMenus() are what hide it.
void ScreenFlow::showStarMapMenu() {
    if (randomModeUnlocked()) showRandomButton();
    if (levelMenu) levelMenu->object().setActive(false);
    if (Menu* menu = starMapMenu.get()) {
        menu->object().setActive(true);
        menu->reset();
    }
}

void ScreenFlow::hideMenus() {
    if (levelMenu) levelMenu->object().setActive(false);
    if (starMapMenu) starMapMenu->object().setActive(false);
    hideRandomButton();
}

void ScreenFlow::showCounters(CounterType counters, engine::Color color) {
    const Level* shown = level.get();
    // Only a level drawn by a mode has a score to show, and no level counts as none: TimeAndScore
    // then shows the time alone.
    if (Hud* h = hud()) h->showCounters(counters, color, shown && shown->fromMode());
}

void ScreenFlow::hideCounters() {
    if (Hud* h = hud()) h->hideCounters();
}

bool ScreenFlow::countersShown() const {
    const Hud* h = hud();
    return h && h->countersShown();
}

void ScreenFlow::showAwards(bool timeAward, bool stepsAward) {
    Hud* h = hud();
    // The show belongs to the panel, which sits under the level: it ends when a restart takes the
    // panel away as well as when the player leaves the level.
    if (AwardsPanel* panel = h ? h->spawnAwardsPanel(level ? &level->object() : nullptr) : nullptr) {
        // Why the steps award is missing, when a hint is the reason; a generated board's code goes
        // with its awards, for the player to hand on.
        const game::LevelSession* session = level ? level->session() : nullptr;
        panel->noteHint(!stepsAward && session && session->solvedWithHint());
        panel->showBoardCode(session ? session->origin().boardCode : std::string());
        scene().startRoutine(panel->object(), panel->showAwards(timeAward, stepsAward));
    }
}

void ScreenFlow::sayNoHint(bool pastLimit) {
    if (TypedNote* note = noHintNote.get()) note->say(pastLimit);
}

void ScreenFlow::removeAwards() {
    if (Hud* h = hud()) h->removeAwardsPanel();
}

game::LevelOrigin ScreenFlow::originOf(const LevelButton& button) {
    return button.isTutorial ? game::LevelOrigin::tutorialLevel(button.levelNumber)
                             : game::LevelOrigin::planet(button.levelNumber);
}

engine::Routine ScreenFlow::shakeCamera(float delay) {
    if (CameraRig* camera = rig()) return camera->shake(delay);
    // Without a camera the routine just waits out the delay, so a caller awaiting it still pauses.
    // The delay is passed as a parameter, not captured: the coroutine keeps its own copy of a
    // parameter, while a capture would die with the temporary lambda before the wait is over.
    return [](float seconds) -> engine::Routine { co_await engine::wait(seconds); }(delay);
}

void ScreenFlow::menuForEnd() {
    // Fades the buttons out over 0.4 s, but an open menu keeps button 1, the way back to the
    // board.
    if (levelMenu) levelMenu->disableAllButTheWayBack(0.4f);
}

void ScreenFlow::showLevelName(const std::string& name) {
    if (levelName) levelName->text = name;
}

}  // namespace moonshift
