// One coloured piece (a robot): where it stands, how it moves, and its no-move wobble.
#pragma once

#include "board/colors.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "engine/tween/tween.h"

class Base;
class LevelManager;

namespace engine {
class SpriteRenderer;
}

class Item : public engine::Component {
public:
    MOONSHIFT_COMPONENT(Item)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;    // names the object after its colour and finds its level
    void onPress() override;  // a tap on the piece

private:
    engine::Ref<::LevelManager> LevelManager;

public:
    colorType color = colorType::NONE;
    engine::Ref<Base> curBase;
    engine::Ref<engine::Object> Body;             // the animated body; its animator has the flag "happy"
    engine::Ref<engine::SpriteRenderer> Shadow;
    bool isPlaying = false;  // the no-move wobble plays

    // Whether this piece may use connection i of its current base.
    bool isLineColor(int i) const;
    // The body's "happy" flag: standing on a base of its own colour.
    void checkHappy();
    void enableAnimator();
    void disableAnimator();

    // A move by the player: glide, sound, step, checks.
    void moveSmoothly(Base& targetBase);
    // At once; the old base becomes the free one.
    void moveQuick(Base& targetBase);
    // At once onto the starting layout's base; the old base is left as it is.
    void changeBase(Base& targetBase);
    engine::Routine NoMoveAnimation();

    // Puts the piece at once at the base's position plus (0, 0, -1), ending a glide still under way.
    void placeOn(const Base& base);
    bool isGliding() const { return glide_.isPlaying(); }

private:
    engine::TweenRef glide_;
};
