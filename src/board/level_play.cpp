// The play loop of a level: steps and time against the budgets, completion, the end and the restart.
#include "board/decoration.h"
#include "board/level.h"
#include "board/level_host.h"
#include "board/level_tutorial.h"
#include "board/line.h"
#include "board/robot.h"
#include "board/rules/play_budget.h"
#include "board/spot.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"

namespace moonshift {

void Level::setPlayState(board::PlayState state) { play_.emplace(std::move(state)); }

Spot* Level::freeSpot() const {
    if (!play_) return nullptr;
    const auto s = static_cast<std::size_t>(play_->freeSpot());
    return s < spots.size() ? spots[s].get() : nullptr;
}

Robot* Level::robotOn(int spot) const {
    if (!play_) return nullptr;
    const int robot = play_->robotOn(spot);
    return robot >= 1 && static_cast<std::size_t>(robot) < robots_.size()
               ? robots_[static_cast<std::size_t>(robot)].get()
               : nullptr;
}

Spot* Level::spotOf(int robot) const {
    if (!play_) return nullptr;
    const int spot = play_->spotOf(robot);
    return spot >= 0 && static_cast<std::size_t>(spot) < spots.size() ? spots[static_cast<std::size_t>(spot)].get()
                                                                      : nullptr;
}

int Level::currentSteps() const { return play_ ? play_->stepsLeft() : 0; }
float Level::currentTime() const { return play_ ? play_->timeLeft() : 0; }
float Level::timeRequired() const { return play_ ? play_->budget().seconds : 0; }

void Level::tap(Robot& robot) {
    if (!play_) return;
    const Spot* from = robot.spot();
    if (!from) return;
    const board::MoveResult result = play_->tryMove(from->index);
    if (result.moved()) {
        robot.glideTo(*spots[static_cast<std::size_t>(result.to)]);
        checkSpotAnimations();
        if (result.solved) endRoutine_ = scene().startRoutine(object(), endLevel());
        robot.checkHappy();
    } else if (board::refusedByMoveRule(result.outcome)) {
        scene().startRoutine(robot.object(), robot.noMoveAnimation());
    }
}

void Level::checkSpotAnimations() {
    for (std::size_t k = 1; k < robots_.size(); ++k) {
        Robot* robot = robots_[k].get();
        if (!robot) continue;
        const Spot* on = spotOf(static_cast<int>(k));
        decorations_.showHome(k, on && on->color == robot->color, scene(), object());
        robot->checkHappy();
    }
}

void Level::setTimeAndSteps() {
    if (dontSolve) stepsRequired = stepsRequiredPreset;
    setBudget(board::budgetFor(stepsRequired, stepsFactor_, timeFactor_));
}

void Level::setBudget(board::PlayBudget budget) {
    if (play_) play_->setBudget(budget);
}

void Level::allowTaps(bool allow) {
    if (host_) host_->setCanPlay(allow);
    if (play_) play_->allowPlay(allow);
}

void Level::beginPlay(std::uint64_t ticket) {
    // A pause, a restart or the end of the level since this start was asked for has called it off.
    if (ticket != playTicket_ || ended_) return;
    timeRunning = true;
    allowTaps(true);
}

engine::Routine Level::startTime(float delay) {
    const std::uint64_t ticket = ++playTicket_;
    dropIn();
    co_await engine::wait(delay + 0.8f);
    beginPlay(ticket);
}

engine::Routine Level::resumeTime(float delay) {
    const std::uint64_t ticket = ++playTicket_;
    co_await engine::wait(delay + 0.8f);
    beginPlay(ticket);
}

void Level::pauseTime() {
    ++playTicket_;
    timeRunning = false;
}

engine::Routine Level::endLevel() {
    ended_ = true;
    ++playTicket_;
    allowTaps(false);
    if (host_) host_->menuForEnd();
    timeRunning = false;
    co_await engine::wait(1.0f);
    lines_.fade();
    updateLevelProgressOnSuccess(!fromMode());
    if (fromMode() && host_) host_->modeLevelSolved(stepsRequired, timeSuccess, stepsSuccess);
    if (showAwards) {
        // The show belongs to the panel, which sits under the level: it ends when a restart takes
        // the panel away as well as when the player leaves the level.
        if (host_) host_->showAwards(timeSuccess, stepsSuccess);
    } else if (isTutorial) {
        if (LevelTutorial* texts = tutorial()) scene().startRoutine(object(), texts->loadNextTutorial());
    }
}

void Level::updateLevelProgressOnSuccess(bool saveSuccess) {
    if (play_ && play_->withinTimeBudget()) {
        timeSuccess = true;
        engine::log("timeSuccess true");
    }
    if (play_ && play_->withinStepBudget()) {
        stepsSuccess = true;
        engine::log("stepsSuccess true");
    }
    if (saveSuccess && levelNumber >= 0 && host_) host_->levelSolved(levelNumber, timeSuccess, stepsSuccess);
}

void Level::showCounters(CounterType counters) const {
    // The level's own counters, pair or stand-alone, come back (and out of their dimming) unless
    // they were hidden, as for a level the solver could not solve.
    if (host_ && host_->countersShown()) host_->showCounters(counters, lineColorOfLevel());
}

void Level::restart() {
    // An end routine still under way (a restart right after the solving move) must not fade the
    // lines that come back now.
    endRoutine_.stop();
    ended_ = false;
    if (host_) host_->removeAwards();
    timeRunning = false;
    if (play_) play_->restart();
    for (std::size_t k = 1; k < robots_.size(); ++k) {
        Robot* robot = robots_[k].get();
        const Spot* spot = spotOf(static_cast<int>(k));
        if (robot && spot) robot->placeOn(*spot);
    }
    lines_.show();
    checkSpotAnimations();
    if (fromLevelParameters_) showCounters(levelParameters_.counterType);
    else if (modeLevel_) showCounters(modeParameters_.counterType);
    if (host_) host_->menuForPlay();
    setTimeAndSteps();
    scene().startRoutine(object(), resumeTime(2.0f));
}

}  // namespace moonshift
