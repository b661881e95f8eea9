// The animated parts of a decoration: an abstract part and its four colour motions (bob, sway,
// rock, hop), each repeating one cycle while `animate` holds.
#pragma once

#include "engine/scene/component.h"
#include "engine/time/routine.h"
#include "engine/tween/tween.h"

namespace moonshift {

class Motion : public engine::Component {
public:
    void fields(engine::FieldVisitor& v) override;

    bool animate = false;  // the part keeps repeating its motion while set

    // One motion cycle, which then starts itself again while `animate` holds; ends at once when
    // `animate` is clear or a cycle of this part is under way.
    virtual engine::Routine doAnimation() = 0;
    // Starts DoAnimation as a routine of the part.
    void startAnimation();
    virtual bool cycling() const = 0;
};

class Bob : public Motion {
public:
    MOONSHIFT_COMPONENT(Bob)
    void fields(engine::FieldVisitor& v) override;
    engine::Routine doAnimation() override;
    bool cycling() const override { return tween.isPlaying(); }

    float y = 0.2f;
    engine::TweenRef tween;
};

class Sway : public Motion {
public:
    MOONSHIFT_COMPONENT(Sway)
    engine::Routine doAnimation() override;
    bool cycling() const override { return isPlaying; }

    engine::TweenRef tween;

private:
    bool isPlaying = false;
};

class Rock : public Motion {
public:
    MOONSHIFT_COMPONENT(Rock)
    engine::Routine doAnimation() override;
    bool cycling() const override { return isPlaying; }

    engine::TweenRef tween;

private:
    bool isPlaying = false;
};

class HopMotion : public Motion {
public:
    MOONSHIFT_COMPONENT(HopMotion)
    engine::Routine doAnimation() override;
    bool cycling() const override { return isPlaying; }

    engine::TweenRef tween;

private:
    bool isPlaying = false;
};

}  // namespace moonshift
