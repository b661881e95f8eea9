// The level view's creation, its scene fields, the clock, and the hand-over to its builder.
#include "board/level.h"

#include <algorithm>
#include <stdexcept>

#include "board/decoration.h"
#include "board/level_builder.h"
#include "board/level_host.h"
#include "board/level_tutorial.h"
#include "board/line.h"
#include "board/robot.h"
#include "board/rules/level_data.h"
#include "board/rules/play_budget.h"
#include "board/spot.h"
#include "bridge/game_host.h"
#include "engine/platform/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "game/game.h"

namespace moonshift {

Level::Level() = default;

Level::~Level() = default;

void Level::fields(engine::FieldVisitor& v) {
    v.field("spots", spots);
    v.field("ItemLayout", startLayout);
    v.field("dontRandomize", dontRandomize);
    v.field("dontSolve", dontSolve);
    v.field("stepsRequiredPreset", stepsRequiredPreset);
    v.field("stepsRequired", stepsRequired);
    v.field("normalLineColor", normalLineColor, colorTypeNames());
    v.field("isTutorial", isTutorial);
    v.field("isLastTutorial", isLastTutorial);
    v.field("solverStateLimit", solverLimit);
    v.field("minMoves", minMoves);
}

void Level::awake() { scene().services().provide<Level>(*this); }

LevelTutorial* Level::tutorial() const { return object().getComponentInChildren<LevelTutorial>(true); }

void Level::onDestroy() {
    // A level left midway takes its taps with it; whatever it earned is already kept.
    if (session_) session_->leave();
}

void Level::update() {
    if (!session_) return;
    session_->advance(clock().delta);
    if (static_cast<int>(session_->hint().state) != hintShown_) showHint();
}

engine::Color Level::lineColorOfLevel() const {
    engine::Color c;
    if (const Palette* palette = scene().service<Palette>()) palette->readableColorOf(normalLineColor, c);
    return c;
}

void Level::setValues(const LevelParameters& levelSelect) { LevelBuilder(*this).setValues(levelSelect); }

void Level::setValues(const ModeParameters& modeSelect) { LevelBuilder(*this).setValues(modeSelect); }

void Level::buildLevel() {
    game_ = &gameOf(scene());
    LevelBuilder(*this).build();
    startSession(start_);
    checkSpotAnimations();
    if (isTutorial) {
        // The tutorial's texts let play begin when they have said what the board is about; a
        // tutorial level without one waits.
        if (LevelTutorial* texts = tutorial()) texts->startSequence();
        return;
    }
    scene().startRoutine(object(), startTime(2.5f));
}

void Level::startSession(const board::RobotOnSpot& start) {
    if (!game_ || start.empty()) return;
    if (dontSolve) stepsRequired = stepsRequiredPreset;
    // Scene data may ask for more than level files can; the cap keeps the search's memory bounded.
    const std::size_t limit = solverLimit > 0 ? std::min(static_cast<std::size_t>(solverLimit), board::kStateLimitCap)
                                              : board::kDefaultStateLimit;
    game::LevelSetup setup{board_, start, origin, stepsRequired, budget()};
    game::LevelSearches searches;
    searches.limit = limit;
    if (searchFewestMoves_ && !dontSolve) {
        setup.fewestMoves.reset();
        searches.fewestMoves = true;
        searches.budgetRule = {stepsFactor_, timeFactor_};
    }
    try {
        session_ = game_->startLevel(setup, searches);
        // The answer may come in any later frame; the view follows it at once.
        foundSubscription_ = game_->fewestMovesFound.add([this](const game::LevelSession& found) {
            if (&found == session_.get()) followFewestMoves();
        });
    } catch (const std::invalid_argument& fault) {
        // Scene data the level loader would have refused: the level stands, but nothing moves.
        engine::log(std::string("the level cannot be played: ") + fault.what());
        session_.reset();
    }
}

bool Level::searchingFewestMoves() const { return session_ && session_->awaitingFewestMoves(); }

void Level::followFewestMoves() {
    if (const std::optional<int> found = session_->fewestMoves()) {
        stepsRequired = *found;
        return;
    }
    // Unsolvable, or too large to search within the limit: the level is played without counters.
    if (host_) host_->hideCounters();
}

bool Level::isCurrent() const { return session_ && game_ && game_->level() == session_.get(); }

const board::PlayState* Level::play() const { return session_ ? &session_->play() : nullptr; }

bool Level::timeRunning() const { return session_ && session_->clockRuns(); }

void Level::holdClock(bool held) {
    if (session_) session_->holdClock(held);
}

bool Level::hasEnded() const { return session_ && session_->isSolved(); }

bool Level::timeAwardEarned() const { return session_ && session_->awards() && session_->awards()->inTime; }

bool Level::stepsAwardEarned() const { return session_ && session_->awards() && session_->awards()->inSteps; }

board::PlayBudget Level::budget() const { return board::budgetFor(stepsRequired, stepsFactor_, timeFactor_); }

}  // namespace moonshift
