// One coloured robot: how it shows where the level's play state has it, its glide and its
// no-move wobble.
#pragma once

#include "board/palette.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "engine/tween/tween.h"

namespace engine {
class SpriteRenderer;
}

namespace moonshift {

class Spot;
class Level;

class Robot : public engine::Component {
public:
    MOONSHIFT_COMPONENT(Robot)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;    // names the object after its colour
    void onPress() override;  // a tap on the robot: the level decides

    ColorType color = ColorType::NONE;
    engine::Ref<engine::Object> body;  // the animated body; its animator has the flag "happy"
    engine::Ref<engine::SpriteRenderer> shadow;
    bool isPlaying = false;  // the no-move wobble plays

    // The level this robot plays in and its number there (its place in the level's list); set when
    // the level makes it.
    void joinLevel(Level& level, int number);
    int number() const { return number_; }
    // The spot the level's play state has it on; null outside a level in play.
    Spot* spot() const;

    // The body's "happy" flag: standing on a spot of its own colour.
    void checkHappy();
    void enableAnimator();
    void disableAnimator();

    // The glide of a move into the spot, with its sound.
    void glideTo(const Spot& target);
    engine::Routine noMoveAnimation();

    // Puts the robot at once at the spot's position plus (0, 0, -1), ending a glide still under way.
    void placeOn(const Spot& spot);
    bool isGliding() const { return glide_.isPlaying(); }

private:
    engine::Ref<Level> level_;
    int number_ = 0;
    engine::TweenRef glide_;
};

}  // namespace moonshift
