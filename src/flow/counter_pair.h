// The counter pair of a normal level (time and steps) that the plus button slides out of view and back.
#pragma once

#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"

namespace engine {
class SpriteRenderer;
}

namespace moonshift {

class CounterPair : public engine::Component {
public:
    MOONSHIFT_COMPONENT(CounterPair)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;  // reads the positions

    bool showingCounters = true;
    std::vector<engine::Ref<engine::Object>> objects;  // 0, 1: the counters; 2: shown and hidden with them
    std::vector<engine::Vec2> positionsShow;
    std::vector<engine::Vec2> positionsHide;
    engine::Ref<engine::Object> plusLineSprite;  // the plus sign's vertical bar
    engine::Ref<engine::SpriteRenderer> plusSprite;

private:
    bool busy = false;
    // Scene data gives each list of points as numbers x0, y0, x1, y1.
    std::vector<float> positionsShowData_, positionsHideData_;

public:
    void changeColor(engine::Color c);
    void enableCounters(engine::Color c);
    void showCounters();
    void hideCounters();
    void showCounter(int counter, float delay);
    void hideCounter(int counter, float delay);
    engine::Routine buttonClicked();

private:
    engine::Object* objectAt(int i) const;
    void slide(int counter, const std::vector<engine::Vec2>& to, float delay, bool showing);
};

}  // namespace moonshift
