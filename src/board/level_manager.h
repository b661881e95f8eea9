// The level controller: the board's bases, pieces, lines and decorations, the set-up, the play loop
// with its step and time budgets, the end of the level and the restart.
#pragma once

#include <cstdint>
#include <vector>

#include "board/colors.h"
#include "board/level_parameters.h"
#include "board/rules/board.h"
#include "board/rules/solver.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"

class Base;
class Doodads;
class Item;
class Line;
// Parts of the game flow that a level refers to; they join with the level buttons, the modes and
// the in-level tutorial, and stay null until then.
namespace moonshift {
class LevelButton;
}
class ModeSelect;
class Tutorial;

class LevelManager : public engine::Component, private board::SolverLevel {
public:
    MOONSHIFT_COMPONENT(LevelManager)
    LevelManager();
    ~LevelManager() override;
    void fields(engine::FieldVisitor& v) override;
    void awake() override;   // becomes the current level
    void update() override;  // the level clock
    void onDestroy() override;

    static inline engine::Ref<LevelManager> instance;

    engine::Ref<moonshift::LevelButton> currentLevelSelect;

private:
    board::Solver Solver;

public:
    std::vector<engine::Ref<Base>> Bases;

private:
    std::vector<engine::Ref<Item>> Items;
    std::vector<engine::Ref<::Doodads>> Doodads;
    std::vector<engine::Ref<Line>> Lines;

public:
    std::vector<std::int32_t> ItemLayout;
    bool dontRandomize = false;
    bool dontSolve = false;

private:
    bool randomize = false;
    bool dropItems = false;
    float timeFaktor = 0;
    int stepsFaktor = 0;
    bool showAwards = true;

public:
    engine::Ref<Base> freeBase;
    int stepsRequiredPreset = 0;
    int stepsRequired = 0;
    int currentSteps = 0;
    float timeRequired = 0;
    float currentTime = 0;
    bool timeRunning = false;
    colorType normalLineColor = colorType::NONE;
    bool isTutorial = false;
    bool isLastTutorial = false;
    engine::Ref<Tutorial> tutorialSequence;
    engine::Ref<ModeSelect> curMode;
    int solverLimit = static_cast<int>(board::kDefaultStateLimit);  // level data "solverStateLimit": most positions searched

private:
    bool timeSuccess = false;
    bool stepsSuccess = false;

public:
    // Set-up.
    void SetValues(const LevelParameters& levelSelect);
    void SetValues(const ModeParameters& modeSelect);
    void BuildLevel();
    void SortBaseList();
    void SortItemList();

    // Connection lines.
    void GenerateLines();
    bool isOneWay(const Base& thisBase, const Base& BaseToCheck) const;
    void GenerateNormalLine(Base& thisBase, Base& targetBase, colorType lineColor);
    void GenerateOneWayLine(Base& thisBase, Base& targetBase, colorType lineColor);
    void FadeLines();
    void ShowLines();
    void FadedLinesOnStart();

    // The starting position.
    void RearrangeItems();
    void switchItems();

    // Play.
    void MinusStep();
    void CheckBaseAnimations();
    void CheckIfFinished();
    int numberOfMatches() const;
    void SetTimeAndSteps();
    engine::Routine StartTime(float delay);
    engine::Routine ResumeTime(float delay);
    // The menu's pause: the clock stops, and a start or resume still pending is called off (the
    // menu's way back resumes play).
    void PauseTime();
    engine::Routine EndLevel();
    void UpdateLevelProgressOnSuccess(bool saveSuccess);
    void RestartLevel();

    // Drop-in.
    void PrepareDropItems();
    void DropItems();

    // Read-only views for the screen texts, the tools and the tests.
    const std::vector<engine::Ref<Item>>& items() const { return Items; }
    const std::vector<engine::Ref<::Doodads>>& doodads() const { return Doodads; }
    const std::vector<engine::Ref<Line>>& lines() const { return Lines; }
    const board::Board& board() const { return board_; }
    bool isRandomized() const { return randomize; }
    bool dropsItems() const { return dropItems; }
    float timeFactor() const { return timeFaktor; }
    int stepsFactor() const { return stepsFaktor; }
    bool showsAwards() const { return showAwards; }
    bool timeAwardEarned() const { return timeSuccess; }
    bool stepsAwardEarned() const { return stepsSuccess; }
    bool hasEnded() const { return ended_; }  // the end routine has begun and no restart followed
    bool fromMode() const { return curMode || modeLevel_; }

private:
    void GenerateDoodads();
    void applyPlacement(const std::vector<int>& slotOnBase);
    void rebuildBoardView();
    void showCounters(::counterType counters) const;
    // Play (the clock and the taps on pieces) comes on only here, for the latest start or resume of
    // a level that has not ended.
    void beginPlay(std::uint64_t ticket);
    static void allowTaps(bool allow);
    void showPlanet(const engine::TemplateRef& picture, engine::Object& place);
    engine::Color lineColorOfLevel() const;

    // board::SolverLevel: what the rules' solver reads from this level and hands back.
    const board::Board& solverBoard() const override { return board_; }
    std::vector<std::int32_t> solverPosition() const override;
    std::size_t solverStateLimit() const override;
    void setStepsRequired(int steps) override;
    void solverFoundNoSolution(const board::SolveResult& result) override;

    board::Board board_;  // the bases as the rules see them, in sorted order
    LevelParameters levelParameters_;
    ModeParameters modeParameters_;
    bool fromLevelParameters_ = false;  // started from a level button's parameters
    bool modeLevel_ = false;            // started from a mode's parameters
    bool ended_ = false;
    engine::RoutineHandle endRoutine_;
    std::uint64_t playTicket_ = 0;  // each start, resume, pause and end takes a new one
};
