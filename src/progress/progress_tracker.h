// The progress tracker of the star map: the level buttons, their restore at start, the saving of a
// success, the tallies, the constellations, the random-mode check, the planet lines and the arrow.
#pragma once

#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/template_ref.h"
#include "engine/time/routine.h"

namespace moonshift {

class Constellation;
class Line;
class LevelButton;
class ModeSelect;

class ProgressTracker : public engine::Component {
public:
    MOONSHIFT_COMPONENT(ProgressTracker)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;  // serves the scene as its progress tracker
    void start() override;  // starts the restore of the star map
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
    int completedLevels = 0;
    int completedSteps = 0;
    int completedTime = 0;

    // The start routine: last-played planet and arrow, 1 s, restore and tally, lines hidden,
    // constellations examined.
    engine::Routine restoreStarMap();

    // What a level calls when it is solved and when it is set up.
    void saveSuccess(int nr, bool time, bool steps);
    void setLastPlayed(LevelButton& level);
    void showEarnedAwards(int nr);
    void restoreAndTally();
    void checkAchievements();
    void reportAchievement(const std::string& id);

    // The star map's lines and arrow.
    void placeArrow();
    void spawnPlanetLine(engine::Vec3 pos1, engine::Vec3 pos2);
    void showPlanetLines();
    void hidePlanetLines();

    // The level button of a level number, or null when there is none.
    LevelButton* levelButton(int nr) const;
    // Whether the random mode is open: the check found every constellation complete, or the mode was
    // unlocked (worked out anew each run).
    bool randomModeOpen() const;

private:
    void countLevels(bool restore);
    void checkRandomMode();

    bool randomModeOpen_ = false;
};

}  // namespace moonshift
