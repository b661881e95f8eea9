// The screen flow's changes of screen: to a level, on to the next, the same again, back to the star
// map; all through one outline.
#include <memory>
#include <utility>

#include "audio/music.h"
#include "board/level.h"
#include "engine/audio/music_player.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/tween/animate.h"
#include "flow/camera_rig.h"
#include "flow/curtain.h"
#include "flow/screen_flow.h"
#include "progress/level_button.h"
#include "progress/mode_select.h"
#include "progress/progress_tracker.h"
#include "tutorial/tutorial.h"

namespace moonshift {

namespace {

LevelButton* buttonOf(const engine::Scene& scene, int nr) {
    const ProgressTracker* progress = scene.service<ProgressTracker>();
    return progress ? progress->levelButton(nr) : nullptr;
}

int buttonCount(const engine::Scene& scene) {
    const ProgressTracker* progress = scene.service<ProgressTracker>();
    return progress ? static_cast<int>(progress->levelButtons.size()) : 0;
}

}  // namespace

engine::Color ScreenFlow::curtainColour(std::size_t i) const {
    return i < curtainColours.size() ? curtainColours[i] : engine::Color{};
}

Curtain* ScreenFlow::closeCurtain(engine::Color first, engine::Color second, const std::optional<std::string>& label) {
    if (Curtain* old = curtain_.get()) old->remove();
    curtain_.reset();
    if (!curtainTemplate) return nullptr;
    const engine::Object* shape = curtainTemplate.prototype();
    engine::Object& o = engine::instantiate(scene(), curtainTemplate, {0, 0, 0}, shape ? shape->localRotation : 0);
    Curtain* fresh = o.getComponent<Curtain>();
    curtain_ = fresh;
    if (!fresh) return nullptr;
    CameraRig* camera = rig();
    if (engine::Object* c = camera ? camera->camera() : nullptr) o.setParent(c, false);
    o.localPosition = fresh->startPos;
    fresh->close(first, second, label);
    return fresh;
}

void ScreenFlow::destroyLevel() {
    if (Level* shown = level.get()) shown->object().destroy();
    level.reset();
    mode.reset();
}

engine::Routine ScreenFlow::changeScreen(Change c) {
    engine::Ref<ScreenFlow> self(this);
    busy = true;
    const Curtain* closing = c.swapped ? closeCurtain(curtainColour(1), curtainColour(0), c.label)
                                       : closeCurtain(curtainColour(0), curtainColour(1), c.label);
    co_await engine::wait(closing ? closing->slideTime : 0.0f);
    if (!self) co_return;
    if (c.change()) {
        co_await engine::wait(c.settle);
        if (!self) co_return;
        if (c.settled) c.settled();
    }
    if (Curtain* open = curtain_.get()) open->open();
    if (c.waitForOpening) {
        const Curtain* opening = curtain_.get();
        co_await engine::wait(opening ? opening->slideTime : 0.0f);
        if (!self) co_return;
    }
    busy = false;
    if (c.done) c.done();
}

void ScreenFlow::play(LevelButton& button) {
    // Run on the button, which lives as long as the star map.
    button.scene().startRoutine(button.object(), playRoutine(button));
}

engine::Routine ScreenFlow::playRoutine(LevelButton& button) {
    if (CameraRig* camera = rig()) camera->followStarMap(false);
    if (busy) return [](float) -> engine::Routine { co_return; }(0);
    engine::Ref<LevelButton> chosen(&button);
    Change c;
    c.label = button.labelText();  // named as its planet is: the custom name, else the number
    c.change = [this, chosen] {
        if (!chosen) return false;
        const engine::Object* at = levelSpot.get();
        if (CameraRig* camera = rig()) camera->jumpTo(at ? at->position() : engine::Vec3{});
        destroyLevel();
        if (Music* music = scene().service<Music>()) music->startLevelMusic(chosen->isTutorial);
        spawnLevel(*chosen);
        // Recorded again for a button whose level could not be built.
        if (ProgressTracker* progress = scene().service<ProgressTracker>()) progress->setLastPlayed(*chosen);
        return true;
    };
    c.settle = 0.6f;
    return changeScreen(std::move(c));
}

void ScreenFlow::playMode(ModeSelect& chosen) {
    if (chosen.randomLevels.empty()) {
        // Nothing to play: the request is dropped and the map stays as it was.
        engine::log("the random mode \"" + chosen.object().name + "\" has no level to draw");
        return;
    }
    if (CameraRig* camera = rig()) camera->followStarMap(false);
    if (busy) return;
    const bool fromStarMap = !level || !level->fromMode();
    // A series starts on the star map; from one of its levels it goes on with its score.
    if (fromStarMap) chosen.startSeries();
    engine::Ref<ModeSelect> from(&chosen);
    Change c;
    c.change = [this, from, fromStarMap] {
        if (!from) return false;
        const engine::Object* at = levelSpot.get();
        if (CameraRig* camera = rig()) camera->jumpTo(at ? at->position() : engine::Vec3{});
        destroyLevel();
        if (Music* music = scene().service<Music>(); music && fromStarMap) music->startLevelMusic(false);
        spawnModeLevel(*from);
        return true;
    };
    c.settle = 0.6f;
    // Run on the mode's button, which lives as long as the star map.
    chosen.scene().startRoutine(chosen.object(), changeScreen(std::move(c)));
}

void ScreenFlow::moveStarMapTo(float height) {
    if (CameraRig* camera = rig()) camera->moveFollowTargetTo(height);
}

void ScreenFlow::nextLevel() {
    if (busy || !level) return;
    // A level of the random mode goes on with the next one of the series.
    if (level->fromMode()) {
        if (ModeSelect* current = mode.get()) current->loadNext(0);
        else backToStarMap();
        return;
    }
    LevelButton* current = levelButton.get();
    const int n = current ? current->levelNumber : -1;
    const LevelButton* following = current && n + 1 < buttonCount(scene()) ? buttonOf(scene(), n + 1) : nullptr;
    if (!following || !following->unlocked || current->backToMenuAfterComplete) {
        backToStarMap();
        return;
    }
    if (level->isLastTutorial) {
        backToIntroAfterTutorial();
        return;
    }
    if (level->isTutorial)
        if (const auto* texts = dynamic_cast<const Tutorial*>(level->tutorial()))
            if (LevelButton* chained = texts->nextTutorialButton()) {
                // The chain of tutorial levels keeps the next level's name to itself.
                continueTo(chained, "?");
                return;
            }
    engine::Ref<LevelButton> next =
        current->customNextLevel ? current->customNextLevel.get() : buttonOf(scene(), n + 1);
    continueTo(next, next ? next->labelText() : std::string());
}

void ScreenFlow::continueTo(const engine::Ref<LevelButton>& next, std::string label) {
    Change c;
    c.label = std::move(label);
    c.change = [this] {
        destroyLevel();
        return true;
    };
    c.settle = 0.1f;
    c.settled = [this, next] {
        if (next) spawnLevel(*next);
    };
    startRoutine(changeScreen(std::move(c)));
}

void ScreenFlow::restartLevel() {
    if (busy || !level) return;
    engine::Ref<Level> again = level;
    Change c;
    const LevelButton* button = levelButton.get();
    if (!again->fromMode() && button) c.label = button->labelText();
    c.change = [this, again] {
        if (again && again->isTutorial) {
            // A tutorial level starts afresh, its tutorial with it.
            engine::Ref<LevelButton> same = levelButton;
            destroyLevel();
            if (same) spawnLevel(*same);
        } else if (again) {
            again->restart();
        }
        CameraRig* camera = rig();
        if (engine::Object* view = camera ? camera->camera() : nullptr) view->localPosition = {};
        return false;
    };
    c.waitForOpening = true;
    startRoutine(changeScreen(std::move(c)));
}

void ScreenFlow::backToStarMap() {
    if (busy) return;
    // Tutorial levels have no way back of their own: a request made in one leads to the intro.
    if (const Level* shown = level.get(); shown && shown->isTutorial && intro) {
        backToIntroAfterTutorial();
        return;
    }
    Change c;
    c.swapped = true;  // the way back closes with the colours swapped against every other change
    c.change = [this] {
        float y = starMapCameraSpot ? starMapCameraSpot->position().y : 0;
        // Back from the random mode the map shows its button; else the planet played last.
        const ModeSelect* from = level && level->fromMode() ? mode.get() : nullptr;
        if (from) y = from->object().position().y;
        else lastPlayedHeight(y);
        if (CameraRig* camera = rig())
            camera->jumpTo({starMapCameraSpot ? starMapCameraSpot->position().x : 0, y, -50});
        showStarMapMenu();
        destroyLevel();
        if (Music* music = scene().service<Music>()) startRoutine(music->startStarMapMusic());
        return true;
    };
    c.settle = 0.6f;
    c.done = [this] {
        if (CameraRig* camera = rig()) camera->followStarMap(true);
    };
    startRoutine(changeScreen(std::move(c)));
}

void ScreenFlow::backToStarMapFromIntro() {
    if (busy) return;
    // The fade back to the player's volume gives way to the star-map piece's own fades once they begin.
    auto fade = std::make_shared<engine::TweenRef>();
    Change c;
    c.swapped = true;
    c.change = [this, fade] {
        float y = starMapCameraSpot ? starMapCameraSpot->position().y : 0;
        lastPlayedHeight(y);
        if (CameraRig* camera = rig())
            camera->jumpTo({starMapCameraSpot ? starMapCameraSpot->position().x : 0, y, -50});
        showStarMapMenu();
        destroyLevel();
        Music* music = scene().service<Music>();
        if (engine::MusicPlayer* player = music ? music->musicSource.get() : nullptr; player && !music->isMuted) {
            engine::Ref<engine::MusicPlayer> source(player);
            *fade = engine::tween::value(
                player->object(), [source] { return source ? source->volume : 0.0f; },
                [source](float v) {
                    if (source) source->volume = v;
                },
                music->musicVolume, 3.0f);
        }
        return true;
    };
    c.settle = 0.6f;
    c.done = [this, fade] {
        fade->kill();
        if (CameraRig* camera = rig()) camera->followStarMap(true);
        startRoutine(starMapAfterIntro());
    };
    startRoutine(changeScreen(std::move(c)));
}

}  // namespace moonshift
