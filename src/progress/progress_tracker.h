// The star map's progress on screen: the level buttons, their planets and awards, the planet lines,
// the constellations and the last-played arrow, shown from the game's progress. It hands the game
// the map's plan (which level unlocks which) and follows what the game tells it.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/template_ref.h"
#include "engine/time/routine.h"
#include "game/listeners.h"
#include "game/progress.h"
#include "game/star_map_plan.h"

namespace game {
class LevelSession;
}

namespace moonshift {

class Constellation;
class Line;
class LevelButton;
class ModeSelect;

class ProgressTracker : public engine::Component {
public:
    MOONSHIFT_COMPONENT(ProgressTracker)
    void fields(engine::FieldVisitor& v) override;
    // Serves the scene as its progress tracker and gives the game the map's plan, so that the start
    // can decide between the intro and the star map by the records.
    void awake() override;
    void start() override;  // the plan again, and the restore
    // Indexed by level number: entry k has levelNumber k. Entry 0 is the first tutorial level and is
    // left out of the tallies; an entry may be missing.
    std::vector<engine::Ref<LevelButton>> levelButtons;
    std::vector<std::string> awardsForLevels;  // pictures: completion, time, steps
    engine::TemplateRef planetLineTemplate;
    engine::Ref<engine::Object> planetLinesFolder;
    std::vector<engine::Ref<Line>> planetLines;  // every planet line drawn so far, in drawing order
    engine::TemplateRef numberLabelTemplate;
    engine::Ref<LevelButton> lastPlanet;
    engine::Ref<engine::Object> lastPlanetArrow;
    std::vector<engine::Ref<Constellation>> constellations;
    engine::Ref<ModeSelect> randomMode;  // unlocked when every constellation is complete

    // The map as the game's progress needs it: the buttons' numbers, unlocks and constellations.
    game::StarMapPlan plan() const;

    // The start routine: last-played planet and arrow, 1 s, every planet and award shown, lines
    // hidden, constellations examined.
    engine::Routine restoreStarMap();

    void setLastPlayed(LevelButton& level);
    void showEarnedAwards(int number);
    // Every button, line and constellation as the progress has them (at the start, after an erase).
    void restoreAndTally();
    void checkAchievements();
    void reportAchievement(const std::string& id);
    game::Tallies tallies() const;

    // The star map's lines and arrow; the arrow points at the planet to play next (the progress's next
    // new level), or at the one played last once every open planet is finished.
    void placeArrow();
    // A planet line between two buttons' planets, unless one is drawn already.
    void spawnPlanetLine(engine::Vec3 pos1, engine::Vec3 pos2);
    void showPlanetLines();
    void hidePlanetLines();

    // The level button of a level number, or null when there is none.
    LevelButton* levelButton(int number) const;
    // Whether the random mode is open, as the game's progress says.
    bool randomModeOpen() const;

private:
    // What the game told: a level was solved (its record is kept), everything was erased.
    void levelSolved(const game::SolvedChange& change);
    void erased();
    // Another window of the game changed records.
    void changedElsewhere();
    void removePlanetLines();

    game::Subscription solved_;
    game::Subscription erased_;
    game::Subscription changedElsewhere_;
    bool restored_ = false;    // the start's restore has shown the records
    bool linesShown_ = false;  // the planet lines are faded in (the star map is set up)
    std::set<std::pair<std::pair<float, float>, std::pair<float, float>>> drawnLines_;
};

}  // namespace moonshift
