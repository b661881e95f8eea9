// One spot of the board: its colour, the connections a robot standing here may use, its marks.
#pragma once

#include <string>
#include <vector>

#include "board/palette.h"
#include "board/rules/board.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"

namespace engine {
class SpriteRenderer;
}

namespace moonshift {

class Robot;
class Level;

class Spot : public engine::Component {
public:
    MOONSHIFT_COMPONENT(Spot)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;  // names the object after its colour and shows its mark
    void start() override;  // paints itself 0.1 s later

public:
    ColorType color = ColorType::NONE;
    std::vector<engine::Ref<Spot>> linesTo;
    std::vector<ColorType> lineColors;
    int index = 0;  // the spot's place in its level's sorted list

    // The level this spot belongs to; set when the level sorts its spots.
    void joinLevel(Level& level);
    // The robot the level's play state has here; null on the free spot or outside a level in play.
    Robot* robot() const;
    bool isFree() const;  // the free spot of a level in play

    // Scene data: the mark child on the spot's floor, shown while the spot is free, and the badge
    // at the spot's foot, a dark plate whose mark stays in sight while a robot stands here. The
    // pictures are the palette's marks; the floor mark takes the spot's tint, the badge's mark
    // that tint made readable on the plate.
    engine::Ref<engine::SpriteRenderer> mark;
    engine::Ref<engine::SpriteRenderer> badge;
    engine::Ref<engine::SpriteRenderer> badgeMark;

    // Paints the sprite through the palette (the empty home in the readable colour, as it stands
    // for the level's lines) and shows the mark of the spot's colour on the floor and the badge.
    void repaint(ColorType paintColor);
    // "Base " and the colour's name.
    void rename();

    // This spot as the rules see it; connections by the spots' index.
    board::BoardSpot ruleView() const;

private:
    engine::Routine paintWhenStarted();
    engine::Ref<Level> level_;
    void showMark();

    ColorType paintColor_ = ColorType::NONE;
};

}  // namespace moonshift
