// The play of a level on screen: taps sent to the game, the glides and refusals they bring, the clock
// started and held, the end of a solved level and the restart.
#include "board/decoration.h"
#include "board/level.h"
#include "board/level_host.h"
#include "board/level_tutorial.h"
#include "board/line.h"
#include "board/robot.h"
#include "board/rules/play_budget.h"
#include "board/spot.h"
#include "bridge/game_host.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "game/game.h"

namespace moonshift {

void Level::setPlayState(board::PlayState state) {
    if (!session_) {
        // A level that was never built takes its session from the state it is shown.
        game_ = &gameOf(scene());
        session_ = game_->startLevel({state.board(), state.startPosition(), origin, std::nullopt, state.budget()});
    }
    session_->setPlay(std::move(state));
}

Spot* Level::freeSpot() const {
    if (!session_) return nullptr;
    const auto s = static_cast<std::size_t>(session_->play().freeSpot());
    return s < spots.size() ? spots[s].get() : nullptr;
}

Robot* Level::robotOn(int spot) const {
    if (!session_) return nullptr;
    const int robot = session_->play().robotOn(spot);
    return robot >= 1 && static_cast<std::size_t>(robot) < robots_.size()
               ? robots_[static_cast<std::size_t>(robot)].get()
               : nullptr;
}

Spot* Level::spotOf(int robot) const {
    if (!session_) return nullptr;
    const int spot = session_->play().spotOf(robot);
    return spot >= 0 && static_cast<std::size_t>(spot) < spots.size() ? spots[static_cast<std::size_t>(spot)].get()
                                                                      : nullptr;
}

int Level::currentSteps() const { return session_ ? session_->play().stepsLeft() : 0; }
float Level::currentTime() const { return session_ ? session_->play().timeLeft() : 0; }
float Level::timeRequired() const { return session_ ? session_->play().budget().seconds : 0; }

void Level::tap(Robot& robot) {
    // Only the game's level in play takes taps: one left behind (being replaced) shows nothing more.
    if (!isCurrent()) return;
    const Spot* from = robot.spot();
    if (!from) return;
    // The game keeps what a solving move earns before this returns; the rest is the show.
    const board::MoveResult result = game_->tap(from->index);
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

void Level::setBudget(board::PlayBudget budget) {
    if (session_) session_->setBudget(budget);
}

void Level::beginPlay(std::uint64_t ticket) {
    // A pause, a restart or the end of the level since this start was asked for has called it off.
    if (ticket != playTicket_ || !session_) return;
    session_->beginPlay();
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
    if (session_) session_->pause();
}

engine::Routine Level::endLevel() {
    ++playTicket_;
    if (host_) host_->menuForEnd();
    co_await engine::wait(1.0f);
    lines_.fade();
    if (showAwards) {
        // The show belongs to the panel, which sits under the level: it ends when a restart takes
        // the panel away as well as when the player leaves the level.
        if (host_) host_->showAwards(timeAwardEarned(), stepsAwardEarned());
    } else if (isTutorial) {
        if (LevelTutorial* texts = tutorial()) scene().startRoutine(object(), texts->loadNextTutorial());
    }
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
    ++playTicket_;
    if (host_) host_->removeAwards();
    if (session_) session_->restart();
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
    setBudget(budget());
    scene().startRoutine(object(), resumeTime(2.0f));
}

}  // namespace moonshift
