// A level in play: its spots and robots over the play state, the clock and budgets, the end of the
// level and the restart; its building, lines and decorations are classes of their own.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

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
    void update() override;  // the level clock
    void onDestroy() override;

    // The game around the level; set by whoever spawns it, before setValues. Without one nothing is
    // shown or saved and taps never act.
    void setHost(LevelHost& host) { host_ = &host; }
    LevelHost* host() const { return host_; }
    // The star map's number of the level, saved when it is solved; -1 for a level of no button.
    int levelNumber = -1;

    std::vector<engine::Ref<Spot>> spots;

private:
    std::vector<engine::Ref<Robot>> robots_;

public:
    std::vector<std::int32_t> startLayout;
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
    int stepsRequired = 0;     // the fewest moves from the start, as the search found them
    bool timeRunning = false;  // the level clock runs
    ColorType normalLineColor = ColorType::NONE;
    bool isTutorial = false;
    bool isLastTutorial = false;
    int solverLimit =
        static_cast<int>(board::kDefaultStateLimit);  // level data "solverStateLimit": most positions searched

private:
    bool timeSuccess = false;
    bool stepsSuccess = false;

public:
    // Set-up, once, by the level's builder.
    void setValues(const LevelParameters& levelSelect);
    void setValues(const ModeParameters& modeSelect);
    void buildLevel();

    // Connection lines.
    LevelLines& boardLines() { return lines_; }

    // Play. Who stands where, the steps and the time live in the play state; the spots and robots
    // show it.
    const board::PlayState* play() const { return play_ ? &*play_ : nullptr; }
    // The play state to show in place of the one the level made from its start (the start of a
    // test, for one); the budgets are the level's own again only at the next SetTimeAndSteps.
    void setPlayState(board::PlayState state);
    Spot* freeSpot() const;
    Robot* robotOn(int spot) const;
    Spot* spotOf(int robot) const;
    // A tap on a robot: the move through the play state, its glide, or the wobble of a refusal.
    void tap(Robot& robot);
    int currentSteps() const;    // steps left in the budget, negative past it
    float currentTime() const;   // seconds left on the clock, negative past it
    float timeRequired() const;  // the time budget
    void checkSpotAnimations();
    // The budgets from stepsRequired (or the preset) and the level's factors, with nothing used.
    void setTimeAndSteps();
    void setBudget(board::PlayBudget budget);
    engine::Routine startTime(float delay);
    engine::Routine resumeTime(float delay);
    // The menu's pause: the clock stops, and a start or resume still pending is called off (the
    // menu's way back resumes play).
    void pauseTime();
    engine::Routine endLevel();
    void updateLevelProgressOnSuccess(bool saveSuccess);
    void restart();

    // The drop-in of the robots at the start of play.
    void dropIn();

    // Read-only views for the screen texts, the tools and the tests.
    const std::vector<engine::Ref<Robot>>& robots() const { return robots_; }
    const std::vector<engine::Ref<Decoration>>& decorations() const { return decorations_.all(); }
    const std::vector<engine::Ref<Line>>& lines() const { return lines_.lines(); }
    const board::Board& board() const { return board_; }
    bool isRandomized() const { return randomize; }
    bool dropsRobots() const { return dropRobots; }
    float timeFactor() const { return timeFactor_; }
    int stepsFactor() const { return stepsFactor_; }
    bool showsAwards() const { return showAwards; }
    bool timeAwardEarned() const { return timeSuccess; }
    bool stepsAwardEarned() const { return stepsSuccess; }
    bool hasEnded() const { return ended_; }  // the end routine has begun and no restart followed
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
    void allowTaps(bool allow);
    engine::Color lineColorOfLevel() const;

    LevelHost* host_ = nullptr;
    std::optional<board::PlayState> play_;
    LevelLines lines_;
    LevelDecorations decorations_;
    board::Board board_;  // the spots as the rules see them, in sorted order
    LevelParameters levelParameters_;
    ModeParameters modeParameters_;
    bool fromLevelParameters_ = false;  // started from a level button's parameters
    bool modeLevel_ = false;            // started from a mode's parameters
    bool ended_ = false;
    engine::RoutineHandle endRoutine_;
    std::uint64_t playTicket_ = 0;  // each start, resume, pause and end takes a new one
};

}  // namespace moonshift
