#include "progress/progress_tracker.h"

#include "engine/platform/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "progress/constellation.h"
#include "progress/level_button.h"
#include "progress/mode_select.h"
#include "progress/saved_progress.h"

namespace moonshift {

void ProgressTracker::fields(engine::FieldVisitor& v) {
    v.field("levelButtons", levelButtons);
    v.field("AwardsForLevels", awardsForLevels);
    v.field("planetLineTemplate", planetLineTemplate);
    v.field("PlanetLinesFolder", planetLinesFolder);
    v.field("numberLabelTemplate", numberLabelTemplate);
    v.field("lastPlanetArrow", lastPlanetArrow);
    v.field("constellations", constellations);
    v.field("RandomMode", randomMode);
}

void ProgressTracker::awake() { scene().services().provide<ProgressTracker>(*this); }

void ProgressTracker::start() { scene().startRoutine(object(), restoreStarMap()); }

LevelButton* ProgressTracker::levelButton(int nr) const {
    if (nr < 0 || nr >= static_cast<int>(levelButtons.size())) return nullptr;
    return levelButtons[static_cast<std::size_t>(nr)].get();
}

engine::Routine ProgressTracker::restoreStarMap() {
    const std::optional<int> stored = SavedProgress(scene().settings()).lastPlayed();
    LevelButton* first = levelButton(1);
    if (stored && levelButton(*stored)) {
        lastPlanet = levelButton(*stored);
    } else {
        lastPlanet = first;
        // A stored number that names no button is replaced by the first level's.
        if (stored && first) setLastPlayed(*first);
    }
    placeArrow();
    // The level buttons make their planets at their own start-up in the meantime.
    co_await engine::wait(1.0f);
    restoreAndTally();
    // The screen flow fades the restored lines in when it sets up the star map.
    hidePlanetLines();
    for (const auto& formation : constellations)
        if (Constellation* f = formation.get()) f->check();
}

void ProgressTracker::countLevels(bool restore) {
    completedLevels = completedSteps = completedTime = 0;
    int levels = 0;
    for (int i = 1; i < static_cast<int>(levelButtons.size()); ++i) {
        LevelButton* level = levelButton(i);
        if (!level) continue;
        ++levels;
        if (restore) {
            level->loadRecord();
            level->showEarnedAwards();
        }
        if (level->finished) ++completedLevels;
        if (level->finishedTime) ++completedTime;
        if (level->finishedSteps) ++completedSteps;
    }
    // The tally achievements: every level finished, every time award, every steps award.
    if (levels > 0 && completedLevels == levels) reportAchievement("a_all");
    if (levels > 0 && completedTime == levels) reportAchievement("a_time");
    if (levels > 0 && completedSteps == levels) reportAchievement("a_steps");
}

void ProgressTracker::restoreAndTally() {
    countLevels(true);
    checkRandomMode();
    engine::log("Number Of Levels Completed:  " + std::to_string(completedLevels));
    engine::log("score:  " + std::to_string(completedLevels));
}

void ProgressTracker::checkAchievements() {
    countLevels(false);
    checkRandomMode();
    engine::log("Number Of Levels Completed:  " + std::to_string(completedLevels));
}

bool ProgressTracker::randomModeOpen() const {
    const ModeSelect* mode = randomMode.get();
    return randomModeOpen_ || (mode && mode->unlocked);
}

void ProgressTracker::checkRandomMode() {
    bool allComplete = true;
    for (const auto& formation : constellations) {
        Constellation* f = formation.get();
        if (!f) continue;
        f->check();
        allComplete = allComplete && f->unlocked;
    }
    if (!allComplete) return;
    // Never locked again during this run; the next start works it out anew.
    randomModeOpen_ = true;
    if (ModeSelect* mode = randomMode.get()) mode->unlock();
}

void ProgressTracker::saveSuccess(int nr, bool time, bool steps) {
    LevelButton* level = levelButton(nr);
    if (!level) {
        engine::log("SaveSuccess: there is no level button " + std::to_string(nr) + "; nothing saved");
        return;
    }
    // Awards add up: a later finish without an award keeps the earlier one.
    level->finished = true;
    if (time) level->finishedTime = true;
    if (steps) level->finishedSteps = true;
    SavedProgress(scene().settings()).saveFinished(nr, level->finishedTime, level->finishedSteps);
    showEarnedAwards(nr);
    level->unlockNext();
    checkAchievements();
}

void ProgressTracker::showEarnedAwards(int nr) {
    if (LevelButton* level = levelButton(nr)) level->showEarnedAwards();
}

void ProgressTracker::setLastPlayed(LevelButton& level) {
    if (level.levelNumber <= 0) return;
    SavedProgress(scene().settings()).setLastPlayed(level.levelNumber);
    lastPlanet = &level;
    placeArrow();
}

void ProgressTracker::reportAchievement(const std::string& id) {
    // No social service is connected: achievements go nowhere.
    (void)id;
}

}  // namespace moonshift
