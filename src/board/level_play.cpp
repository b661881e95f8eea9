// The play loop of a level: steps and time against the budgets, completion, the end and the restart.
#include "board/base.h"
#include "board/doodads.h"
#include "board/item.h"
#include "board/level_manager.h"
#include "board/line.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "flow/game_manager.h"
#include "flow/gui_awards_and_buttons.h"
#include "flow/menu.h"
#include "progress/progress_tracker.h"
#include "progress/level_button.h"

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

void LevelManager::allowTaps(bool allow) {
    if (GameManager::instance) GameManager::instance->canPlay = allow;
}

void LevelManager::beginPlay(std::uint64_t ticket) {
    // A pause, a restart or the end of the level since this start was asked for has called it off.
    if (ticket != playTicket_ || ended_) return;
    timeRunning = true;
    allowTaps(true);
}

engine::Routine LevelManager::StartTime(float delay) {
    const std::uint64_t ticket = ++playTicket_;
    DropItems();
    co_await engine::wait(delay + 0.8f);
    beginPlay(ticket);
}

engine::Routine LevelManager::ResumeTime(float delay) {
    const std::uint64_t ticket = ++playTicket_;
    co_await engine::wait(delay + 0.8f);
    beginPlay(ticket);
}

void LevelManager::PauseTime() {
    ++playTicket_;
    timeRunning = false;
}

engine::Routine LevelManager::EndLevel() {
    ended_ = true;
    ++playTicket_;
    allowTaps(false);
    if (GameManager::instance && GameManager::instance->GameScreenMenu)
        GameManager::instance->GameScreenMenu->DisableAllButTheWayBack(0.4f);
    timeRunning = false;
    co_await engine::wait(1.0f);
    FadeLines();
    UpdateLevelProgressOnSuccess(!fromMode());
    if (showAwards) {
        // The show belongs to the panel, which sits under the level: it ends when a restart takes
        // the panel away as well as when the player leaves the level.
        if (GameManager::instance)
            if (GUIAwardsAndButtons* panel = GameManager::instance->GetGUIAwards())
                scene().startRoutine(panel->object(), panel->ShowAwards(timeSuccess, stepsSuccess));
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
    moonshift::ProgressTracker* tracker = scene().service<moonshift::ProgressTracker>();
    if (saveSuccess && currentLevelSelect && tracker)
        tracker->saveSuccess(currentLevelSelect->LevelNumber, timeSuccess, stepsSuccess);
}

void LevelManager::showCounters(::counterType counters) const {
    // The level's own counters, pair or stand-alone, come back (and out of their dimming) unless
    // they were hidden, as for a level the solver could not solve.
    GameManager* gm = GameManager::instance.get();
    if (gm && gm->countersShown()) gm->GetCounter(counters, lineColorOfLevel());
}

void LevelManager::RestartLevel() {
    // An end routine still under way (a restart right after the solving move) must not fade the
    // lines that come back now.
    endRoutine_.stop();
    ended_ = false;
    if (GameManager::instance)
        if (GUIAwardsAndButtons* panel = GameManager::instance->GUIAwards.get()) panel->object().destroy();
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
    if (fromLevelParameters_) showCounters(levelParameters_.counterType);
    else if (modeLevel_) showCounters(modeParameters_.counterType);
    if (GameManager::instance) GameManager::instance->enableGameScreenMenu(true);
    SetTimeAndSteps();
    scene().startRoutine(object(), ResumeTime(2.0f));
}
