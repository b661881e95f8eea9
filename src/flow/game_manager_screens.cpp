// The game manager's changes of screen. Each marks the manager busy, closes the curtain over the
// camera, changes the scene under it, waits a little, opens the curtain and clears busy.
#include <cstdio>
#include <optional>
#include <string>

#include "audio/music.h"
#include "board/level.h"
#include "engine/audio/music_player.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "engine/tween/animate.h"
#include "flow/game_manager.h"
#include "flow/vorhang.h"
#include "progress/progress_tracker.h"
#include "progress/level_button.h"
#include "progress/saved_progress.h"

namespace {

// The level button of a level number, or null.
moonshift::LevelButton* buttonOf(const engine::Scene& scene, int nr) {
    const moonshift::ProgressTracker* progress = scene.service<moonshift::ProgressTracker>();
    return progress ? progress->levelButton(nr) : nullptr;
}

std::string written(engine::Vec3 p) {
    char text[96];
    // A float takes at most 12 characters in this format, so three of them with brackets and
    // commas need 42 and fit.
    std::snprintf(text, sizeof text, "(%g, %g, %g)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return text;
}

int buttonCount(const engine::Scene& scene) {
    const moonshift::ProgressTracker* progress = scene.service<moonshift::ProgressTracker>();
    return progress ? static_cast<int>(progress->LevelButtons.size()) : 0;
}

}  // namespace

void GameManager::destroyLevel() {
    if (Level* level = CurrentLevel.get()) level->object().destroy();
    // currentLevelSelect is left as it is, so a button there does not prove that a level is on
    // screen; test CurrentLevel for that.
    CurrentLevel.reset();
}

bool GameManager::lastPlayedHeight(float& y) const {
    const std::optional<int> stored = moonshift::SavedProgress(scene().settings()).lastPlayed();
    const moonshift::LevelButton* button = stored ? buttonOf(scene(), *stored) : nullptr;
    // On failure y is left untouched, so a caller can put its fallback there beforehand, as
    // DoReturnToMenuFromLevel() does.
    if (!button) return false;
    y = button->object().position().y;
    return true;
}

engine::Routine GameManager::SwitchToLevelFromMenu(moonshift::LevelButton& L) { return switchToLevel(engine::Ref<moonshift::LevelButton>(&L)); }

void GameManager::play(moonshift::LevelButton& button) { button.scene().startRoutine(button.object(), SwitchToLevelFromMenu(button)); }

void GameManager::DoSwitchToLevelFromMenu(moonshift::LevelButton& L) { startRoutine(SwitchToLevelFromMenu(L)); }

// Holds the button by reference object, since it may be gone by the time the curtain has closed.
engine::Routine GameManager::switchToLevel(engine::Ref<moonshift::LevelButton> L) {
    engine::Ref<GameManager> self(this);
    allowCamMovement(false);
    if (busy || !L) co_return;
    busy = true;
    // Named as its planet is: the custom name, else the number.
    DoVorhang(curtainColor(0), curtainColor(1), L->labelText());
    // The time comes from the curtain just made, so this must follow DoVorhang(). The scene
    // changes only once the view is covered.
    co_await engine::wait(curtainTime());
    if (!self) co_return;
    // If the button has gone, the change is skipped, but the curtain still opens and busy is still
    // cleared; otherwise later requests would be dropped for good.
    if (L) {
        const engine::Object* at = LevelCamPos.get();
        // This also ends a menu glide still running, which would carry the camera off the new
        // level.
        MoveCameraGroup(at ? at->position() : engine::Vec3{});
        destroyLevel();
        if (moonshift::Music* music = scene().service<moonshift::Music>()) music->startLevelMusic(L->isTutorial);
        SpawnGame(*L);
        if (moonshift::ProgressTracker* progress = scene().service<moonshift::ProgressTracker>()) progress->setLastPlayed(*L);
        co_await engine::wait(0.6f);
        if (!self) co_return;
    }
    openCurtain();
    busy = false;
}

void GameManager::ContinueToNextLevel() {
    if (busy) return;
    const Level* level = CurrentLevel.get();
    if (!level) return;
    // A level of the random mode goes on with the next random level once the mode exists; until then
    // no level has a mode.
    const moonshift::LevelButton* current = currentLevelSelect.get();
    const int n = current ? current->LevelNumber : -1;
    // With 20 buttons, level 18 finds button 19, while level 19 fails 20 < 20, gets null and goes
    // back to the star map.
    const moonshift::LevelButton* next = current && n + 1 < buttonCount(scene()) ? buttonOf(scene(), n + 1) : nullptr;
    // A next button exists only if there is a current one, so current needs no test of its own
    // here.
    if (next && next->unlocked && !current->backToMenuAfterComplete) {
        // The chain of tutorial levels (on to the next one with "?", or back to the intro screens)
        // joins here with the in-level tutorial.
        startRoutine(DoContinueToNextLevel());
        return;
    }
    ReturnToMenuFromLevel(false);
}

engine::Routine GameManager::DoContinueToNextLevel() {
    const Level* level = CurrentLevel.get();
    moonshift::LevelButton* current = level ? currentLevelSelect.get() : nullptr;
    moonshift::LevelButton* next = nullptr;
    // A custom next level wins over the number: level 4 goes to 5 unless its button names another.
    if (current) next = current->customNextLevel ? current->customNextLevel.get() : buttonOf(scene(), current->LevelNumber + 1);
    // No coroutine itself: the next button is chosen at the call, before the curtain closes, and
    // continueTo() does the waiting.
    return continueTo(next, next ? next->labelText() : std::string());
}

engine::Routine GameManager::DoContinueToNextLevel(moonshift::LevelButton& nextTutorial) { return continueTo(&nextTutorial, "?"); }

// Both parameters are taken by value because the coroutine keeps its own copies across the waits;
// a reference to the caller's temporary label would dangle.
engine::Routine GameManager::continueTo(engine::Ref<moonshift::LevelButton> next, std::string label) {
    engine::Ref<GameManager> self(this);
    busy = true;
    DoVorhang(curtainColor(0), curtainColor(1), label);
    co_await engine::wait(curtainTime());
    if (!self) co_return;
    destroyLevel();
    co_await engine::wait(0.1f);
    if (!self) co_return;
    // The camera group is not moved, as it already stands at LevelCamPos, where SpawnGame()
    // builds. With no next button the curtain opens on no level.
    if (next) SpawnGame(*next);
    openCurtain();
    busy = false;
}

void GameManager::RestartSameLevel() {
    if (busy || !CurrentLevel) return;
    startRoutine(DoRestartSameLevel());
}

engine::Routine GameManager::DoRestartSameLevel() {
    engine::Ref<GameManager> self(this);
    engine::Ref<Level> level = CurrentLevel;
    busy = true;
    const moonshift::LevelButton* button = level ? currentLevelSelect.get() : nullptr;
    // A level that comes from a mode, or has no button, gets a curtain without a name.
    if (!level || level->fromMode() || !button) DoVorhang(curtainColor(0), curtainColor(1));
    else DoVorhang(curtainColor(0), curtainColor(1), button->labelText());
    co_await engine::wait(curtainTime());
    if (!self) co_return;
    if (level && level->isTutorial) {
        // A tutorial level starts afresh, its tutorial with it.
        engine::Ref<moonshift::LevelButton> again = currentLevelSelect;
        destroyLevel();
        if (again) SpawnGame(*again);
    } else if (level) {
        // An ordinary level is kept and restarts itself, so CurrentLevel and its button stay
        // valid.
        level->RestartLevel();
    }
    // Takes out any offset from the group that a shake or a glide has left.
    if (engine::Object* c = camera()) c->localPosition = {};
    openCurtain();
    // Here busy lasts until the curtain has had time to open, where the other changes clear it as
    // the opening starts. With a curtain time of 0.6 s, a restart blocks requests for about 1.2 s.
    co_await engine::wait(curtainTime());
    if (!self) co_return;
    busy = false;
}

void GameManager::ReturnToMenuFromLevel(bool fromTutorial) {
    if (busy) return;
    // A tutorial level leads back to the intro screens once they exist; without them the way back is
    // the star map.
    startRoutine(DoReturnToMenuFromLevel(fromTutorial));
}

engine::Routine GameManager::DoReturnToMenuFromLevel(bool fromTutorial) {
    engine::Ref<GameManager> self(this);
    busy = true;
    // The way back closes with the colours swapped against every other change.
    DoVorhang(curtainColor(1), curtainColor(0));
    co_await engine::wait(curtainTime());
    if (!self) co_return;
    float y = MenuCamPos ? MenuCamPos->position().y : 0;
    // The result can be ignored: without a stored level y keeps the height of MenuCamPos.
    lastPlayedHeight(y);
    MoveCameraGroup({MenuCamPos ? MenuCamPos->position().x : 0, y, -50});
    enableMainMenu();
    destroyLevel();
    if (moonshift::Music* music = scene().service<moonshift::Music>()) {
        if (!fromTutorial) {
            startRoutine(music->startStarMapMusic());
        } else if (!music->isMuted && music->musicSource) {
            // The tween runs for 3 s and may outlast the player, so both functions hold a
            // reference and test it at each step.
            engine::Ref<engine::MusicPlayer> player = music->musicSource;
            engine::tween::value(
                player->object(), [player] { return player ? player->volume : 0.0f; },
                [player](float v) {
                    if (player) player->volume = v;
                },
                music->musicVolume, 3.0f);
        }
    }
    co_await engine::wait(0.6f);
    if (!self) co_return;
    openCurtain();
    busy = false;
    // Comes after the group has jumped, so the follow target is placed from the new position and
    // the map does not slide back.
    allowCamMovement(true);
    if (!fromTutorial) co_return;
    // This starts the star-map music, which the tutorial branch above did not, and sets busy again
    // for its own short wait.
    startRoutine(InitializeGame());
    co_await engine::wait(1.0f);
    if (!self) co_return;
    if (engine::Object* intro = TutorialScreenIntro.get()) intro->destroy();
}

void GameManager::GoToLastPlayedOrMenu() {
    camera();
    if (!camGroup) return;
    engine::Vec3 target{MenuCamPos ? MenuCamPos->position().x : 0, 0, -50};
    float y = 0;
    if (lastPlayedHeight(y)) {
        target.y = y;
    } else {
        // With nothing stored, the glide goes to the button of level number 1, or to height 0 if
        // there is none.
        const moonshift::LevelButton* second = buttonOf(scene(), 1);
        target.y = second ? second->object().position().y : 0;
        engine::log("no level played yet: the camera glides to " + written(target));
    }
    // Moves the group and not the camera, so the camera keeps its place within it.
    engine::tween::move(*camGroup, target, 4.0f).setEase(engine::Ease::InOutCubic);
}
