// The launch countdown that ends the intro: ten taps count down to 0, the rocket's effects start
// one by one with the camera shaking ever harder, then the spaceship climbs away and the star map opens.
#pragma once

#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "engine/tween/tween.h"
#include "ui/button.h"

namespace engine {
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace moonshift {

class CountdownButton : public Button {
public:
    MOONSHIFT_COMPONENT(CountdownButton)
    void fields(engine::FieldVisitor& v) override;
    void start() override;  // the number display is the text on the button's own object
    void onTap() override;

    int number = 10;                                     // the number shown
    std::vector<engine::Ref<engine::Object>> particles;  // the rocket's effects, switched on in turn
    engine::Ref<engine::Object> spaceship;
    engine::Ref<engine::SpriteRenderer> hand;  // the hint to tap, gone once the countdown runs
    // Played on the button's own effects player: each number, and the lift-off at 0.
    std::string countSound;
    std::string launchSound;

    // A second tap this soon after one is not counted.
    static constexpr float kTapGap = 0.1f;
    static constexpr float kClimb = 20;  // world units
    static constexpr float kClimbSeconds = 7.5f;
    static constexpr float kBeforeLeaving = 6.2f;
    static constexpr float kSoundFade = 3;

    bool launched() const { return number <= 0; }

private:
    bool busy_ = false;
    engine::TextRenderer* display_ = nullptr;
    engine::TweenRef handFade_;
    engine::TweenRef shake_;      // the short shake under way
    engine::TweenRef settle_;     // its way back
    engine::TweenRef longShake_;  // from 4 on, until the star map takes over
    engine::Vec3 groupRest_;      // where the camera group stands when no short shake moves it

    engine::Routine count();
    engine::Routine leave();
    void effectsOf(int reached);
    void switchOn(std::size_t particle);
    void shortShake(float duration, float strength, int vibration);
    void startLongShake();
};

}  // namespace moonshift
