// The building of a level, once, before play: its settings from the button or mode, the sorted
// spots, the robots, lines and decorations in their fixed order, the start position and the solve.
#pragma once

#include "board/level_parameters.h"
#include "board/rules/placement.h"
#include "engine/scene/template_ref.h"

namespace engine {
class Object;
}  // namespace engine

namespace moonshift {

class Level;

class LevelBuilder {
public:
    explicit LevelBuilder(Level& level) : level_(level) {}

    void setValues(const LevelParameters& levelSelect);
    void setValues(const ModeParameters& modeSelect);
    // Everything on the board, created in the order the level draws it: robots, then lines, then
    // decorations; then the start position, the fewest steps and the lift before the drop-in.
    void build();

private:
    void sortSpots();
    void rebuildBoardView();
    void sortRobots();
    void arrangeRobots();
    void applyPlacement(const board::RobotOnSpot& robotOnSpot);
    // The search for the fewest steps from the start; a start it cannot solve within the limit is
    // played without counters.
    void solve();
    void prepareDropIn();
    void showPlanet(const engine::TemplateRef& picture, engine::Object& place);

    Level& level_;
};

}  // namespace moonshift
