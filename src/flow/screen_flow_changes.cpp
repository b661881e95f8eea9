// The screen flow's changes of screen: each asked of the game's screen machine, then shown through one
// outline: to a level, on to the next, the same again, back to the star map.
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
#include "game/game.h"
#include "progress/level_button.h"
#include "progress/mode_select.h"
#include "progress/progress_tracker.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_intro.h"

namespace moonshift {

namespace {

using Kind = game::ScreenRequest::Kind;

LevelButton* buttonOf(const engine::Scene& scene, int number) {
    const ProgressTracker* progress = scene.service<ProgressTracker>();
    return progress ? progress->levelButton(number) : nullptr;
}

int buttonCount(const engine::Scene& scene) {
    const ProgressTracker* progress = scene.service<ProgressTracker>();
    return progress ? static_cast<int>(progress->levelButtons.size()) : 0;
}

}  // namespace

game::ScreenDecision ScreenFlow::preview(const game::ScreenRequest& request) const {
    return game().screens().preview(request);
}

game::ScreenDecision ScreenFlow::ask(Asked asked) {
    game::ScreenDecision d = game().screens().request(asked.request);
    if (d.started()) run(asked);
    else if (d.verdict == game::ScreenDecision::Verdict::queued) waiting_ = std::move(asked);
    logDecision(d);
    return d;
}

void ScreenFlow::logDecision(const game::ScreenDecision& d) const {
    if (d.started()) return;
    const bool waits = d.verdict == game::ScreenDecision::Verdict::queued;
    engine::log(std::string("screen change \"") + game::requestName(d.request.kind) +
                (waits ? "\" waits: " : "\" refused: ") + d.reason);
}

void ScreenFlow::finishChange(game::Screen now) {
    std::optional<game::ScreenDecision> next = game().screens().finish(now);
    // What kept a board from opening is told as soon as the star map shows.
    if (untoldFault_ && now == game::Screen::starMap) tellBoardFault(*untoldFault_);
    if (!next) return;
    logDecision(*next);
    std::optional<Asked> asked = std::move(waiting_);
    waiting_.reset();
    if (next->started() && asked) run(*asked);
}

void ScreenFlow::run(const Asked& asked) {
    switch (asked.request.kind) {
        case Kind::openLevel:
        case Kind::introToLevel:
            if (asked.intro) intro = asked.intro;
            if (asked.button) {
                // Run on the button, which lives as long as the star map.
                LevelButton& b = *asked.button;
                b.scene().startRoutine(b.object(), levelChange(asked.button));
            } else {
                finishChange(game().screens().screen());
            }
            return;
        case Kind::openRandomMode:
            if (asked.mode) modeChange(*asked.mode);
            else finishChange(game().screens().screen());
            return;
        case Kind::openDaily: dailyChange(); return;
        case Kind::openBoard: boardChange(asked.code); return;
        case Kind::nextLevel: nextLevelChange(); return;
        case Kind::restartLevel: restartChange(); return;
        case Kind::backToStarMap:
        case Kind::backToIntro: backToStarMapChange(); return;
        case Kind::openIntro: introChange(); return;
        case Kind::leaveIntro: leaveIntroChange(); return;
        case Kind::startUp: startRoutine(startToStarMap()); return;
    }
}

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
    game::Screen arrives = game().screens().screen();
    const Curtain* closing = c.swapped ? closeCurtain(curtainColour(1), curtainColour(0), c.label)
                                       : closeCurtain(curtainColour(0), curtainColour(1), c.label);
    co_await engine::wait(closing ? closing->slideTime : 0.0f);
    if (!self) co_return;
    while (c.ready && !c.ready()) {
        co_await engine::nextFrame();
        if (!self) co_return;
    }
    if (c.change(arrives)) {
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
    if (c.finishes) finishChange(arrives);
    if (c.done) c.done();
}

game::ScreenDecision ScreenFlow::play(LevelButton& button) {
    Asked asked{{Kind::openLevel, button.levelNumber}, &button, {}, {}, {}};
    return ask(std::move(asked));
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a routine needs its own copy; a reference would dangle
engine::Routine ScreenFlow::levelChange(engine::Ref<LevelButton> chosen) {
    if (CameraRig* camera = rig()) camera->followStarMap(false);
    Change c;
    if (chosen) c.label = chosen->labelText();  // named as its planet is: the custom name, else the number
    c.change = [this, chosen](game::Screen& arrives) {
        if (!chosen) return false;
        const engine::Object* at = levelSpot.get();
        if (CameraRig* camera = rig()) camera->jumpTo(at ? at->position() : engine::Vec3{});
        destroyLevel();
        if (Music* music = scene().service<Music>()) music->startLevelMusic(chosen->isTutorial);
        spawnLevel(*chosen);
        arrives = level ? game::Screen::level : game::Screen::starMap;
        // Recorded again for a button whose level could not be built.
        if (ProgressTracker* progress = scene().service<ProgressTracker>()) progress->setLastPlayed(*chosen);
        return true;
    };
    c.settle = 0.6f;
    return changeScreen(std::move(c));
}

game::ScreenDecision ScreenFlow::playMode(ModeSelect& chosen) {
    if (chosen.randomLevels.empty()) {
        // Nothing to play: the map stays as it was.
        engine::log("the random mode \"" + chosen.object().name + "\" has no level to draw");
        game::ScreenDecision none;
        none.request = {Kind::openRandomMode};
        none.reason = "the random mode has no level to draw";
        return none;
    }
    Asked asked{{Kind::openRandomMode}, {}, &chosen, {}, {}};
    return ask(std::move(asked));
}

void ScreenFlow::modeChange(ModeSelect& chosen) {
    if (CameraRig* camera = rig()) camera->followStarMap(false);
    const bool fromStarMap = !level || !level->fromMode();
    // A series starts on the star map; from one of its levels it goes on with its score.
    if (fromStarMap) chosen.startSeries();
    engine::Ref<ModeSelect> from(&chosen);
    // A fresh board is made while the curtain closes, if it was not made ahead; one the generator
    // cannot make gives way to the series' next draw.
    auto drawn = std::make_shared<ModeDraw>(chosen.drawLevel());
    if (drawn->fresh) game().boards().want(*drawn->fresh, true);
    Change c;
    c.ready = [this, from, drawn] {
        for (int redraws = 0; drawn->fresh && from; ++redraws) {
            if (!boardReady(*drawn->fresh)) return false;
            const board::GenerationResult* made = game().boards().made(*drawn->fresh);
            if (made->ok() || redraws >= kFreshBoardRedraws) return true;
            engine::log("the random mode's fresh board could not be made: " + made->failure);
            *drawn = from->drawLevel();
        }
        return true;
    };
    c.change = [this, from, fromStarMap, drawn](game::Screen& arrives) {
        if (!from) return false;
        const engine::Object* at = levelSpot.get();
        if (CameraRig* camera = rig()) camera->jumpTo(at ? at->position() : engine::Vec3{});
        destroyLevel();
        if (Music* music = scene().service<Music>(); music && fromStarMap) music->startLevelMusic(false);
        const board::GenerationResult* made = drawn->fresh ? game().boards().made(*drawn->fresh) : nullptr;
        if (made && made->ok()) {
            const board::GeneratedBoard board = *made->board;
            spawnGeneratedLevel(board, game::LevelOrigin::modeLevel(board.code), *from);
        } else {
            // A fresh board the generator could not make, again and again: a board of the pool instead.
            spawnModeLevel(*from, drawn->fresh ? from->getLevel() : drawn->pool);
        }
        // The series' next fresh board is made while this one is played.
        if (const std::optional<board::BoardRequest>& next = game().progress().randomRun().upcoming)
            game().boards().want(*next);
        arrives = level ? game::Screen::level : game::Screen::starMap;
        return true;
    };
    c.settle = 0.6f;
    // Run on the mode's button, which lives as long as the star map.
    chosen.scene().startRoutine(chosen.object(), changeScreen(std::move(c)));
}

void ScreenFlow::moveStarMapTo(float height) {
    if (CameraRig* camera = rig()) camera->moveFollowTargetTo(height);
}

game::ScreenDecision ScreenFlow::nextLevel(bool byPlayer) {
    return ask({{Kind::nextLevel, -1, byPlayer}, {}, {}, {}, {}});
}

void ScreenFlow::nextLevelChange() {
    if (!level) {
        backToStarMapChange();
        return;
    }
    // A level of the random mode goes on with the next one of the series.
    if (level->fromMode()) {
        if (ModeSelect* current = mode.get()) {
            current->countLevel();
            modeChange(*current);
        } else {
            backToStarMapChange();
        }
        return;
    }
    LevelButton* current = levelButton.get();
    const int n = current ? current->levelNumber : -1;
    const LevelButton* following = current && n + 1 < buttonCount(scene()) ? buttonOf(scene(), n + 1) : nullptr;
    if (!following || !following->isUnlocked() || current->backToMenuAfterComplete) {
        backToStarMapChange();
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
    c.change = [this, next](game::Screen& arrives) {
        destroyLevel();
        arrives = next ? game::Screen::level : game::Screen::starMap;
        return true;
    };
    c.settle = 0.1f;
    c.settled = [this, next] {
        if (next) spawnLevel(*next);
    };
    startRoutine(changeScreen(std::move(c)));
}

game::ScreenDecision ScreenFlow::restartLevel() { return ask({{Kind::restartLevel}, {}, {}, {}, {}}); }

void ScreenFlow::restartChange() {
    engine::Ref<Level> again = level;
    Change c;
    const LevelButton* button = levelButton.get();
    if (again && !again->fromMode() && button) c.label = button->labelText();
    c.change = [this, again](game::Screen& arrives) {
        if (again && again->isTutorial) {
            // A tutorial level starts afresh, its tutorial with it.
            engine::Ref<LevelButton> same = levelButton;
            destroyLevel();
            if (same) spawnLevel(*same);
        } else if (again) {
            again->restart();
        }
        arrives = level ? game::Screen::level : game::Screen::starMap;
        CameraRig* camera = rig();
        if (engine::Object* view = camera ? camera->camera() : nullptr) view->localPosition = {};
        return false;
    };
    c.waitForOpening = true;
    startRoutine(changeScreen(std::move(c)));
}

game::ScreenDecision ScreenFlow::backToStarMap() { return ask({backRequest(), {}, {}, {}, {}}); }

game::ScreenRequest ScreenFlow::backRequest() const {
    // From the intro the way back is the intro's way out, the star map set up as after the launch.
    if (game().screens().screen() == game::Screen::intro && !game().screens().changing()) return {Kind::leaveIntro};
    // Tutorial levels have no way back of their own: a request made in one leads to the intro.
    const Level* shown = level.get();
    const bool toIntro = shown && shown->isTutorial && intro;
    return {toIntro ? Kind::backToIntro : Kind::backToStarMap};
}

void ScreenFlow::backToStarMapChange() {
    if (const Level* shown = level.get(); shown && shown->isTutorial && intro) {
        backToIntroAfterTutorial();
        return;
    }
    Change c;
    c.swapped = true;  // the way back closes with the colours swapped against every other change
    // Back from a series of the random mode, its summary shows once the curtain has opened.
    engine::Ref<ModeSelect> series = level && level->fromMode() ? mode.get() : nullptr;
    c.change = [this](game::Screen& arrives) {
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
        arrives = game::Screen::starMap;
        return true;
    };
    c.settle = 0.6f;
    c.done = [this, series] {
        if (CameraRig* camera = rig()) camera->followStarMap(true);
        if (ModeSelect* left = series.get()) left->showSummary();
    };
    startRoutine(changeScreen(std::move(c)));
}

game::ScreenDecision ScreenFlow::backToStarMapFromIntro() {
    return ask({{Kind::leaveIntro, -1, false}, {}, {}, {}, {}});
}

void ScreenFlow::leaveIntroChange() {
    // The fade back to the player's volume gives way to the star-map piece's own fades once they begin.
    auto fade = std::make_shared<engine::TweenRef>();
    Change c;
    c.swapped = true;
    c.change = [this, fade](game::Screen& arrives) {
        showIntroSkipButton(false);
        hideCounters();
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
        arrives = game::Screen::starMap;
        return true;
    };
    c.settle = 0.6f;
    // The star map is set up afresh before the change ends.
    c.finishes = false;
    c.done = [this, fade] {
        fade->kill();
        if (CameraRig* camera = rig()) camera->followStarMap(true);
        startRoutine(starMapAfterIntro());
    };
    startRoutine(changeScreen(std::move(c)));
}

}  // namespace moonshift
