// One number shown during play: the time left, the steps left or the random mode's score.
#pragma once

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace moonshift {

class CounterPair;
class ScreenFlow;

// Read from the running level every frame. The time ticks the clock in the last seconds; a value below
// zero dims the counter and freezes it.
class Counter : public engine::Component {
public:
    MOONSHIFT_COMPONENT(Counter)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;  // finds its text and sprite
    void update() override;

    engine::Ref<CounterPair> pair;  // none for a stand-alone counter
    engine::Ref<engine::TextRenderer> text;
    bool countTime = false;
    bool countSteps = false;
    bool countScore = false;
    bool disabled = false;
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Ref<engine::TextRenderer> scoreText;

    // What a time or steps counter shows before the level's budgets are known.
    static constexpr const char* kUnknown = "\u2013";

    void enable(engine::Color levelColor);
    void changeColors(engine::Color c);

    // The clock's volume for a whole second `t` in a counter of a group (true) or a stand-alone one.
    static float clockVolume(float t, bool inGroup);

private:
    void disable();
    void showTime();
    void showSteps();
    void showScore(const ScreenFlow& flow);
};

}  // namespace moonshift
