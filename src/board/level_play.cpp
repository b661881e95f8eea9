// The play loop of a level: steps and time against the budgets, completion, the end and the restart.
#include "board/base.h"
#include "board/doodads.h"
#include "board/item.h"
#include "board/level_manager.h"
#include "board/line.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "flow/game_manager.h"

void LevelManager::MinusStep() {
    --currentSteps;
    CheckBaseAnimations();
}

void LevelManager::CheckBaseAnimations() {
    for (std::size_t k = 1; k < Items.size(); ++k) {
        Item* item = Items[k].get();
        if (!item) continue;
        ::Doodads* doodad = k < Doodads.size() ? Doodads[k].get() : nullptr;
        const Base* on = item->curBase.get();
        if (on && on->color == item->color) {
            if (doodad) scene().startRoutine(object(), doodad->Animate());
        } else if (doodad) {
            doodad->Stop();
        }
        item->checkHappy();
    }
}

int LevelManager::numberOfMatches() const {
    int matches = 0;
    for (std::size_t k = 1; k < Items.size(); ++k) {
        const Item* item = Items[k].get();
        const Base* on = item ? item->curBase.get() : nullptr;
        if (on && on->color == item->color) ++matches;
    }
    return matches;
}

void LevelManager::CheckIfFinished() {
    if (static_cast<int>(Items.size()) == numberOfMatches() + 1) endRoutine_ = scene().startRoutine(object(), EndLevel());
}

void LevelManager::SetTimeAndSteps() {
    if (dontSolve) stepsRequired = stepsRequiredPreset;
    currentSteps = stepsRequired + stepsFaktor;
    float t = timeFaktor * static_cast<float>(stepsRequired);
    if (t < 5) t = 5;
    timeRequired = t;
    currentTime = t;
}

engine::Routine LevelManager::StartTime(float delay) {
    DropItems();
    co_await engine::wait(delay + 0.8f);
    timeRunning = true;
    if (GameManager::instance) GameManager::instance->canPlay = true;
}

engine::Routine LevelManager::ResumeTime(float delay) {
    co_await engine::wait(delay + 0.8f);
    timeRunning = true;
    if (GameManager::instance) GameManager::instance->canPlay = true;
}

engine::Routine LevelManager::EndLevel() {
    ended_ = true;
    if (GameManager::instance) GameManager::instance->canPlay = false;
    // The in-level menu hides its buttons here (over 0.4 s) once the menus exist.
    timeRunning = false;
    co_await engine::wait(1.0f);
    FadeLines();
    UpdateLevelProgressOnSuccess(!fromMode());
    if (showAwards) {
        // The awards panel (and its ShowAwards as a routine of this level) comes with the screens
        // of the game flow; the manager makes none yet.
        if (GameManager::instance) GameManager::instance->GetGUIAwards();
    } else if (isTutorial) {
        // The next text of the in-level tutorial follows here once tutorials exist.
    }
}

void LevelManager::UpdateLevelProgressOnSuccess(bool saveSuccess) {
    if (currentTime >= 0) {
        timeSuccess = true;
        engine::log("timeSuccess true");
    }
    if (currentSteps >= 0) {
        stepsSuccess = true;
        engine::log("stepsSuccess true");
    }
    // With saveSuccess the progress tracker stores the record of the level button's LevelNumber
    // (levelParameters_.LevelNumber) once the star map's progress exists.
    (void)saveSuccess;
}

void LevelManager::showCounters(::counterType counters) const {
    if (GameManager::instance) GameManager::instance->GetCounter(counters, lineColorOfLevel());
}

void LevelManager::RestartLevel() {
    // An end routine still under way (a restart right after the solving move) must not fade the
    // lines that come back now.
    endRoutine_.stop();
    ended_ = false;
    timeRunning = false;
    for (const auto& ref : Bases) {
        Base* base = ref.get();
        Item* piece = base ? base->startingItem.get() : nullptr;
        if (!piece) continue;
        piece->curBase = base;
        base->isFree = false;
        base->curItem = piece;
        piece->placeOn(*base);
    }
    for (const auto& ref : Bases) {
        Base* base = ref.get();
        if (!base) continue;
        if (base->startingItem) {
            base->isFree = false;
        } else {
            base->isFree = true;
            freeBase = base;
        }
    }
    ShowLines();
    CheckBaseAnimations();
    // The counters come back only while their group is shown; the group arrives with the counters.
    if (fromLevelParameters_) showCounters(levelParameters_.counterType);
    else if (modeLevel_) showCounters(modeParameters_.counterType);
    if (GameManager::instance) GameManager::instance->enableGameScreenMenu(true);
    SetTimeAndSteps();
    scene().startRoutine(object(), ResumeTime(2.0f));
}
