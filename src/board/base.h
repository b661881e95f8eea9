// One spot of the board: its colour, the connections a piece standing here may use, and its piece.
#pragma once

#include <string>
#include <vector>

#include "board/colors.h"
#include "board/rules/board.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"

class Item;
class LevelManager;

namespace engine {
class SpriteRenderer;
}

class Base : public engine::Component {
public:
    MOONSHIFT_COMPONENT(Base)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;  // names the object after its colour and shows its mark
    void start() override;  // paints itself 0.1 s later

private:
    engine::Ref<::LevelManager> LevelManager;

public:
    colorType color = colorType::NONE;
    bool isFree = false;
    engine::Ref<Item> curItem;
    std::vector<engine::Ref<Base>> connectionsToBases;
    std::vector<colorType> basesColor;
    int NrInLMBaseList = 0;
    engine::Ref<Item> startingItem;

    // Scene data: the mark child and the picture it shows for each colour (by colorType value).
    engine::Ref<engine::SpriteRenderer> mark;
    std::vector<std::string> marks;

    // The first index j whose connected base is free; -1 when none is.
    int CheckNearbyForFree() const;
    // Whether the piece standing here could move now (the move rule over every free neighbour).
    bool couldMove() const;

    // Paints the sprite through the palette and shows the mark of the base's colour in the same tint.
    void repaint(colorType paintColor);
    // "Base " and the colour's name.
    void rename();

    // This base as the rules see it; connections by the bases' NrInLMBaseList.
    board::BoardBase ruleView() const;

private:
    engine::Routine paintWhenStarted();
    void showMark();
};
