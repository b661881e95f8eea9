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
    std::vector<engine::Ref<engine::Object>> Objects;  // 0, 1: the counters; 2: shown and hidden with them
    std::vector<engine::Vec2> PositionsShow;
    std::vector<engine::Vec2> PositionsHide;
    engine::Ref<engine::Object> PlusLineSprite;  // the plus sign's vertical bar
    engine::Ref<engine::SpriteRenderer> PlusSprite;

private:
    bool busy = false;
    // Scene data gives each list of points as numbers x0, y0, x1, y1.
    std::vector<float> positionsShowData_, positionsHideData_;

public:
    void changeColor(engine::Color c);
    void EnableCounters(engine::Color c);
    void ShowCounters();
    void HideCounters();
    void ShowCounter(int counter, float delay);
    void HideCounter(int counter, float delay);
    engine::Routine ButtonClicked();


private:
    engine::Object* objectAt(int i) const;
    void slide(int counter, const std::vector<engine::Vec2>& to, float delay, bool showing);
};

}  // namespace moonshift
