// A pointing hand beside the robot whose move comes next on a shortest way home: after every move it
// goes on to the next robot to tap, never staying by a spot the robot has left.
#pragma once

#include <optional>

#include "board/rules/placement.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace moonshift {

class Level;

class NextMoveHint : public engine::Component {
public:
    MOONSHIFT_COMPONENT(NextMoveHint)
    void fields(engine::FieldVisitor& v) override;
    void update() override;  // follows the board when a move has changed it

    // From the robot's spot to where the hand stands (world units, x and y; the hand keeps its depth).
    engine::Vec3 offset{0.8f, -1.0f, 0};

    // The spot whose robot moves next on a shortest way home from the level's position now; nothing
    // when the board is solved or no way is found.
    static std::optional<int> nextMove(const Level& level);

private:
    Level* level() const;
    std::optional<board::RobotOnSpot> placedFor_;
};

}  // namespace moonshift
