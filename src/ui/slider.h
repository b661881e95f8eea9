// A value from 0 to 100 set by dragging a knob along a track, or by a tap on the track: the object
// holds the collision shape of the whole track, the knob is its child.
#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace moonshift {

class Slider : public engine::Component {
public:
    MOONSHIFT_COMPONENT(Slider)
    void fields(engine::FieldVisitor& v) override;
    void start() override;   // the knob where the value puts it
    void update() override;  // the drag

    engine::Ref<engine::Object> knob;
    float length = 5;  // the track, centred on the object, along its x
    int step = 5;      // the value moves in steps of this many

    int value() const { return value_; }
    // Puts the knob at `value` (held to 0..100 and to the steps) without telling `moved`.
    void show(int value);
    bool dragging() const { return dragging_; }

    // Each new value the player drags or taps to.
    std::function<void(int)> moved;

    // The value at a world x along the track.
    int valueAt(float worldX) const;

private:
    bool hitsMe() const;
    void placeKnob();

    int value_ = 100;
    bool dragging_ = false;
};

}  // namespace moonshift
