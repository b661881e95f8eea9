#include "progress/progress_tracker.h"

#include "board/line.h"
#include "bridge/game_host.h"
#include "engine/platform/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "game/game.h"
#include "progress/constellation.h"
#include "progress/level_button.h"
#include "progress/mode_select.h"

namespace moonshift {

void ProgressTracker::fields(engine::FieldVisitor& v) {
    v.field("levelButtons", levelButtons);
    v.formerly("awardsForLevels", "AwardsForLevels");
    v.field("awardsForLevels", awardsForLevels);
    v.field("planetLineTemplate", planetLineTemplate);
    v.formerly("planetLinesFolder", "PlanetLinesFolder");
    v.field("planetLinesFolder", planetLinesFolder);
    v.field("numberLabelTemplate", numberLabelTemplate);
    v.field("lastPlanetArrow", lastPlanetArrow);
    v.field("constellations", constellations);
    v.formerly("randomMode", "RandomMode");
    v.field("randomMode", randomMode);
}

void ProgressTracker::awake() {
    scene().services().provide<ProgressTracker>(*this);
    gameOf(scene()).progress().setPlan(plan());
}

game::StarMapPlan ProgressTracker::plan() const {
    game::StarMapPlan p;
    for (int i = 0; i < static_cast<int>(levelButtons.size()); ++i) {
        const LevelButton* button = levelButton(i);
        if (!button) continue;
        game::LevelPlan level{button->levelNumber, {}, button->unlocked};
        for (const auto& ref : button->unlockOnSuccess)
            if (const LevelButton* next = ref.get()) level.unlocks.push_back(next->levelNumber);
        p.levels.push_back(std::move(level));
    }
    for (const auto& ref : constellations) {
        std::vector<int> members;
        if (const Constellation* c = ref.get())
            for (const auto& needed : c->neededLevels)
                if (const LevelButton* level = needed.get()) members.push_back(level->levelNumber);
        p.constellations.push_back(std::move(members));
    }
    const ModeSelect* mode = randomMode.get();
    p.randomModeOpenAtStart = mode && mode->unlocked;
    return p;
}

void ProgressTracker::start() {
    game::Game& g = gameOf(scene());
    // Again, for buttons joined to the tracker after it woke (a map made in code).
    g.progress().setPlan(plan());
    solved_ = g.progress().recorded.add([this](const game::SolvedChange& change) { levelSolved(change); });
    erased_ = g.progress().erased.add([this] { erased(); });
    changedElsewhere_ = g.progress().changedElsewhere.add([this](const std::vector<int>&) { changedElsewhere(); });
    scene().startRoutine(object(), restoreStarMap());
}

LevelButton* ProgressTracker::levelButton(int number) const {
    if (number < 0 || number >= static_cast<int>(levelButtons.size())) return nullptr;
    return levelButtons[static_cast<std::size_t>(number)].get();
}

engine::Routine ProgressTracker::restoreStarMap() {
    game::Progress& progress = gameOf(scene()).progress();
    LevelButton* first = levelButton(1);
    // A stored number that names no button is replaced by the first level's.
    if (first) progress.checkLastPlayed(first->levelNumber);
    const std::optional<int> stored = progress.lastPlayed();
    lastPlanet = stored && levelButton(*stored) ? levelButton(*stored) : first;
    placeArrow();
    // The level buttons make their planets at their own start-up in the meantime.
    co_await engine::wait(1.0f);
    restoreAndTally();
    restored_ = true;
    // The screen flow fades the restored lines in when it sets up the star map.
    hidePlanetLines();
    for (const auto& formation : constellations)
        if (Constellation* f = formation.get()) f->check();
}

game::Tallies ProgressTracker::tallies() const { return gameOf(scene()).progress().tallies(); }

void ProgressTracker::restoreAndTally() {
    const game::Progress& progress = gameOf(scene()).progress();
    for (int i = 1; i < static_cast<int>(levelButtons.size()); ++i) {
        LevelButton* level = levelButton(i);
        if (!level) continue;
        // Lines lead from a finished level to the levels it unlocks; their own records unlock them.
        if (progress.isFinished(level->levelNumber))
            for (const auto& ref : level->unlockOnSuccess)
                if (const LevelButton* next = ref.get())
                    spawnPlanetLine(level->object().position(), next->object().position());
        level->showEarnedAwards();
    }
    checkAchievements();
    engine::log("Number Of Levels Completed:  " + std::to_string(tallies().completed));
    engine::log("score:  " + std::to_string(tallies().completed));
}

void ProgressTracker::checkAchievements() {
    // The tally achievements: every level finished, every time award, every steps award.
    const game::Tallies t = tallies();
    if (t.levels > 0 && t.completed == t.levels) reportAchievement("a_all");
    if (t.levels > 0 && t.inTime == t.levels) reportAchievement("a_time");
    if (t.levels > 0 && t.inSteps == t.levels) reportAchievement("a_steps");
    for (const auto& formation : constellations)
        if (Constellation* f = formation.get()) f->check();
    if (ModeSelect* mode = randomMode.get()) mode->showLockState();
}

bool ProgressTracker::randomModeOpen() const { return gameOf(scene()).progress().randomModeOpen(); }

void ProgressTracker::levelSolved(const game::SolvedChange& change) {
    LevelButton* level = levelButton(change.level);
    if (!level) return;
    level->showEarnedAwards();
    for (const auto& ref : level->unlockOnSuccess) {
        LevelButton* next = ref.get();
        if (!next) continue;
        next->spawnPlanet();
        spawnPlanetLine(level->object().position(), next->object().position());
    }
    placeArrow();
    checkAchievements();
}

void ProgressTracker::erased() {
    // A new player's map at once: locked planets, empty award places, no lines.
    removePlanetLines();
    LevelButton* first = levelButton(1);
    lastPlanet = first;
    placeArrow();
    restoreAndTally();
}

void ProgressTracker::changedElsewhere() {
    if (!restored_) return;  // the start's restore shows them
    // Drawn anew from the records as they are now: another window may have erased them too.
    const bool shown = linesShown_;
    removePlanetLines();
    restoreAndTally();
    if (!shown) hidePlanetLines();
}

void ProgressTracker::showEarnedAwards(int number) {
    if (LevelButton* level = levelButton(number)) level->showEarnedAwards();
}

void ProgressTracker::setLastPlayed(LevelButton& level) {
    if (level.levelNumber <= 0) return;
    gameOf(scene()).progress().setLastPlayed(level.levelNumber);
    lastPlanet = &level;
    placeArrow();
}

void ProgressTracker::reportAchievement(const std::string& id) {
    // No social service is connected: achievements go nowhere.
    (void)id;
}

}  // namespace moonshift
