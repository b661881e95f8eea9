// The star map's shortcut to the random mode: fades in while the mode is open, and a tap sends the
// map up to the mode's button. It takes taps only while it can be seen.
#pragma once

#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "ui/button.h"

namespace engine {
class SpriteRenderer;
}

namespace moonshift {

class GoToRandomModeButton : public Button {
public:
    MOONSHIFT_COMPONENT(GoToRandomModeButton)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;   // finds its sprite when the scene names none
    void update() override;  // the tap area follows the sprite: none while it is hidden
    void onTap() override;

    engine::Ref<engine::SpriteRenderer> sprite;
    // Where the star map's follow target goes: the mode's button. A height beyond the map's borders is
    // pulled back inside them at the next release of the pointer.
    float height = 113;

    void enableSprite();   // fades in over 0.5 s after 1 s
    void disableSprite();  // gone at once, and a fade-in still waiting is called off

private:
    engine::TweenRef fadeIn_;
};

}  // namespace moonshift
