#include "progress/game_progress.h"

#include "engine/platform/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "progress/formation_check.h"
#include "progress/level_select.h"
#include "progress/saved_progress.h"

void GameProgress::fields(engine::FieldVisitor& v) {
    v.field("LevelButtons", LevelButtons);
    v.field("AwardsForLevels", AwardsForLevels);
    v.field("PlanetsLine", PlanetsLine);
    v.field("PlanetLinesFolder", PlanetLinesFolder);
    v.field("PlanetNrPrefab", PlanetNrPrefab);
    v.field("lastPlanetArrow", lastPlanetArrow);
    v.field("Formations", Formations);
    // RandomMode joins the fields together with the random mode's button.
}

void GameProgress::awake() { instance = this; }

void GameProgress::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void GameProgress::start() { scene().startRoutine(object(), RestoreStarMap()); }

LevelSelect* GameProgress::Button(int nr) const {
    if (nr < 0 || nr >= static_cast<int>(LevelButtons.size())) return nullptr;
    return LevelButtons[static_cast<std::size_t>(nr)].get();
}

engine::Routine GameProgress::RestoreStarMap() {
    const std::optional<int> stored = SavedProgress(scene().settings()).LastPlayed();
    LevelSelect* first = Button(1);
    if (stored && Button(*stored)) {
        lastPlanet = Button(*stored);
    } else {
        lastPlanet = first;
        // A stored number that names no button is replaced by the first level's.
        if (stored && first) SetLastPlanetPlayed(*first);
    }
    SetArrow();
    // The level buttons make their planets at their own start-up in the meantime.
    co_await engine::wait(1.0f);
    CheckAllAwards();
    // The game manager fades the restored lines in when it sets up the star map.
    HideAllPlanetLines();
    for (const auto& formation : Formations)
        if (FormationCheck* f = formation.get()) f->CheckFormation();
}

void GameProgress::CountLevels(bool restore) {
    completedLevels = completedSteps = completedTime = 0;
    int levels = 0;
    for (int i = 1; i < static_cast<int>(LevelButtons.size()); ++i) {
        LevelSelect* level = Button(i);
        if (!level) continue;
        ++levels;
        if (restore) {
            level->CheckPrefs();
            level->CheckAward();
        }
        if (level->Finished) ++completedLevels;
        if (level->FinishedTime) ++completedTime;
        if (level->FinishedSteps) ++completedSteps;
    }
    // The tally achievements: every level finished, every time award, every steps award.
    if (levels > 0 && completedLevels == levels) ReportAchievment("a_all");
    if (levels > 0 && completedTime == levels) ReportAchievment("a_time");
    if (levels > 0 && completedSteps == levels) ReportAchievment("a_steps");
}

void GameProgress::CheckAllAwards() {
    CountLevels(true);
    CheckRandomMode();
    engine::log("Number Of Levels Completed:  " + std::to_string(completedLevels));
    engine::log("score:  " + std::to_string(completedLevels));
}

void GameProgress::CheckAchievments() {
    CountLevels(false);
    CheckRandomMode();
    engine::log("Number Of Levels Completed:  " + std::to_string(completedLevels));
}

void GameProgress::CheckRandomMode() {
    bool allComplete = true;
    for (const auto& formation : Formations) {
        FormationCheck* f = formation.get();
        if (!f) continue;
        f->CheckFormation();
        allComplete = allComplete && f->unlocked;
    }
    if (!allComplete) return;
    // Never locked again during this run; the next start works it out anew.
    randomModeOpen_ = true;
    // The random mode's button unlocks here once it exists (RandomMode stays empty until then).
}

void GameProgress::SaveSuccess(int nr, bool time, bool steps) {
    LevelSelect* level = Button(nr);
    if (!level) {
        engine::log("SaveSuccess: there is no level button " + std::to_string(nr) + "; nothing saved");
        return;
    }
    // Awards add up: a later finish without an award keeps the earlier one.
    level->Finished = true;
    if (time) level->FinishedTime = true;
    if (steps) level->FinishedSteps = true;
    SavedProgress(scene().settings()).SaveFinished(nr, level->FinishedTime, level->FinishedSteps);
    CheckAward(nr);
    level->UnlockNext();
    CheckAchievments();
}

void GameProgress::CheckAward(int nr) {
    if (LevelSelect* level = Button(nr)) level->CheckAward();
}

void GameProgress::SetLastPlanetPlayed(LevelSelect& level) {
    if (level.LevelNumber <= 0) return;
    SavedProgress(scene().settings()).SetLastPlayed(level.LevelNumber);
    lastPlanet = &level;
    SetArrow();
}

void GameProgress::ReportAchievment(const std::string& id) {
    // No social service is connected: achievements go nowhere.
    (void)id;
}

void GameProgress::ProcessAuthentication(bool success) {
    engine::log(success ? "Authenticated, checking achievements" : "Failed to authenticate");
}

void GameProgress::InitializeGame() { ShowAllPlanetLines(); }
