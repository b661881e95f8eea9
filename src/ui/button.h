// The base of every touch button that is not a playing piece: a press and a release on the
// button's own shape make one call of its action, with a sink-and-return animation and a click.
#pragma once

#include <optional>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "game/screen_machine.h"

namespace moonshift {

class Button : public engine::Component {
public:
    void fields(engine::FieldVisitor& v) override;
    void start() override;   // remembers the rest position; some buttons replace it
    void update() override;  // subclasses that add per-frame work call this first

    // The button's action, on a completed tap.
    virtual void onTap() = 0;
    // The change of screen a tap asks for, if the button's action is one. A press the game would
    // refuse now is not taken at all (no sink, no click, no action); one that would wait for the
    // change under way is taken, and the button stays down until its change begins.
    virtual std::optional<game::ScreenRequest> requestOfTap() const { return std::nullopt; }
    // What that request would be told now: by the game's screen machine, unless the button goes
    // through another that decides.
    virtual game::ScreenDecision previewOf(const game::ScreenRequest& request) const;

    // The layout moved the button (the window changed shape): it stands there now, and a press or
    // return under way ends there rather than where the button used to be.
    void setRestPosition(engine::Vec3 localPosition);

protected:
    engine::Vec3 restPosition;  // the local position at start; the release returns to its height

private:
    bool pressed_ = false;
    engine::TweenRef pressTween;
    engine::TweenRef returnTween;
    double pressedAt = 0;                         // a press began on this button and is not released yet
    std::optional<game::ScreenRequest> waiting_;  // the tap's change waits: the button stays down

public:
    bool doAnimation = true;
    bool doSound = false;      // the click on press when doAnimation is off
    float pressDepth = -0.1f;  // how far the press sinks the button (scaled by 1.35)

    bool isPressed() const { return pressed_; }
    // Released, but down until the change its tap asked for begins.
    bool isHeldForItsChange() const { return waiting_.has_value(); }

private:
    void checkPointer();
    void sink();
    void rise();
    bool hitsMe() const;
    void click();
    // Whether a press is taken now; a refused one is logged with the reason.
    bool takesPress() const;
    void watchWaitingChange();
};

}  // namespace moonshift
