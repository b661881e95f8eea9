// A level on screen: its spots, robots, lines and decorations, shown from the game's level session,
// which owns who stands where, the clock, the budgets, the phase and the awards. The view sends it
// taps and shows what they did: the glide, the refusal, the end of the level.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "board/hint_marker.h"
#include "board/level_decorations.h"
#include "board/level_lines.h"
#include "board/level_parameters.h"
#include "board/palette.h"
#include "board/rules/board.h"
#include "board/rules/play_state.h"
#include "board/rules/solve.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "game/level_origin.h"
#include "game/listeners.h"

namespace game {
class Game;
class LevelSession;
}  // namespace game

namespace moonshift {

class Spot;
class Decoration;
class Robot;
class LevelHost;
class Line;
class LevelBuilder;
class LevelTutorial;

class Level : public engine::Component {
public:
    MOONSHIFT_COMPONENT(Level)
    Level();
    ~Level() override;
    void fields(engine::FieldVisitor& v) override;
    void awake() override;   // serves the scene as its level
    void update() override;  // the level clock, which runs in the session
    void onDestroy() override;

    // The screen around the level; set by whoever spawns it, before setValues. Without one nothing
    // is shown around the board.
    void setHost(LevelHost& host) { host_ = &host; }
    LevelHost* host() const { return host_; }
    // Where the level came from (the star map's number, the tutorial, a mode); set before
    // buildLevel. It decides what the game keeps when the level is solved.
    game::LevelOrigin origin;

    std::vector<engine::Ref<Spot>> spots;

private:
    std::vector<engine::Ref<Robot>> robots_;

public:
    std::vector<std::int32_t> startLayout;  // scene key "ItemLayout"
    bool dontRandomize = false;
    bool dontSolve = false;

private:
    bool randomize = false;
    bool dropRobots = false;
    float timeFactor_ = 0;
    int stepsFactor_ = 0;
    bool showAwards = true;

public:
    int stepsRequiredPreset = 0;
    int stepsRequired = 0;  // the fewest moves from the start, as the search found them
    // Level data "minMoves": the fewest moves of the fixed start, known ahead (the level tool
    // checks it); a level played from that start needs no search. 0 when not given.
    int minMoves = 0;
    ColorType normalLineColor = ColorType::NONE;
    bool isTutorial = false;
    bool isLastTutorial = false;
    int solverLimit =
        static_cast<int>(board::kDefaultStateLimit);  // level data "solverStateLimit": most positions searched

public:
    // Set-up, once, by the level's builder.
    void setValues(const LevelParameters& levelSelect);
    void setValues(const ModeParameters& modeSelect);
    void buildLevel();

    // Connection lines.
    LevelLines& boardLines() { return lines_; }

    // The game whose level session this level shows: the scene's, found when the level is built.
    game::Game* game() const { return game_; }
    // The level's session in the game; null until built, and for a board that cannot be played.
    game::LevelSession* session() const { return session_.get(); }
    // Who stands where, the steps and the time, as the session holds them.
    const board::PlayState* play() const;
    // The position, steps and time to show in place of the session's (the start of a test, of a
    // replayed play); the phase stays as it is. A level never built starts its session from it.
    void setPlayState(board::PlayState state);
    Spot* freeSpot() const;
    Robot* robotOn(int spot) const;
    Spot* spotOf(int robot) const;
    // A tap on a robot: the move through the game, its glide, or the wobble of a refusal.
    void tap(Robot& robot);
    // Takes the last move back: its robot glides back along the line it came by. Refused, with
    // that robot's shake, while a robot glides, before play and after the solve.
    void undo();
    // Asks for a hint: the robot of the next move of a shortest solution pulses, with an arrow to
    // the free spot, once the game has found it; or a text says there is none.
    void askHint();
    bool robotGliding() const;
    const HintMarker& hintMarker() const { return hintMarker_; }
    // The fewest moves from the start are still being searched for (play waits for them).
    bool searchingFewestMoves() const;
    int currentSteps() const;    // steps left in the budget, negative past it
    float currentTime() const;   // seconds left on the clock, negative past it
    float timeRequired() const;  // the time budget
    bool timeRunning() const;    // the clock runs
    // A text on the board that the player is still reading holds the clock (the session's hold).
    void holdClock(bool held);
    void checkSpotAnimations();
    // The budgets from stepsRequired (or the preset) and the level's factors, with nothing used.
    board::PlayBudget budget() const;
    void setBudget(board::PlayBudget budget);
    engine::Routine startTime(float delay);
    engine::Routine resumeTime(float delay);
    // The menu's pause: the clock stops, and a start or resume still pending is called off (the
    // menu's way back resumes play).
    void pauseTime();
    // What the end of a solved level shows: the menu's way back only, the lines fading, the awards.
    engine::Routine endLevel();
    void restart();

    // The drop-in of the robots at the start of play.
    void dropIn();

    // Read-only views for the screen texts, the tools and the tests.
    const std::vector<engine::Ref<Robot>>& robots() const { return robots_; }
    const std::vector<engine::Ref<Decoration>>& decorations() const { return decorations_.all(); }
    const std::vector<engine::Ref<Line>>& lines() const { return lines_.lines(); }
    const board::Board& board() const { return board_; }  // as the builder made it from the spots
    bool isRandomized() const { return randomize; }
    bool dropsRobots() const { return dropRobots; }
    float timeFactor() const { return timeFactor_; }
    int stepsFactor() const { return stepsFactor_; }
    bool showsAwards() const { return showAwards; }
    bool timeAwardEarned() const;
    bool stepsAwardEarned() const;
    bool hasEnded() const;  // solved, and no restart followed
    bool fromMode() const { return modeLevel_; }
    // The tutorial that came with a tutorial level (a part of the level's own tree); null for none.
    LevelTutorial* tutorial() const;

private:
    // The builder sets the level's settings and fills its spots, robots, lines, decorations and
    // start position.
    friend class LevelBuilder;

    void showCounters(CounterType counters) const;
    // Play (the clock and the taps on robots) comes on only here, for the latest start or resume of
    // a level that has not ended.
    void beginPlay(std::uint64_t ticket);
    // The session of the board and start the builder made; nothing when the board cannot be played.
    void startSession(const board::RobotOnSpot& start);
    // The search has told the fewest moves, or that it found none (then the counters go).
    void followFewestMoves();
    // The session's hint as it stands: its marker, or the text that there is none.
    void showHint();
    bool isCurrent() const;  // the game's level in play is this one's
    engine::Color lineColorOfLevel() const;

    LevelHost* host_ = nullptr;
    game::Game* game_ = nullptr;
    std::shared_ptr<game::LevelSession> session_;
    board::RobotOnSpot start_;  // the builder's start, until the session takes it
    LevelLines lines_;
    LevelDecorations decorations_;
    board::Board board_;  // the spots as the rules see them, in sorted order
    LevelParameters levelParameters_;
    ModeParameters modeParameters_;
    bool fromLevelParameters_ = false;  // started from a level button's parameters
    bool fixedStart_ = false;           // the robots stand as the level's ItemLayout puts them
    bool searchFewestMoves_ = false;    // the builder found no fewest moves to go by
    game::Subscription foundSubscription_;
    int hintShown_ = -1;  // the session's hint state the view shows
    HintMarker hintMarker_;
    bool modeLevel_ = false;  // started from a mode's parameters
    engine::RoutineHandle endRoutine_;
    std::uint64_t playTicket_ = 0;  // each start, resume, pause and end takes a new one
};

}  // namespace moonshift
