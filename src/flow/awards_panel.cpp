#include "flow/awards_panel.h"

#include "audio/sound_effects.h"
#include "engine/scene/scene.h"
#include "engine/scene/fields.h"
#include "engine/tween/animate.h"

namespace moonshift {

void AwardsPanel::fields(engine::FieldVisitor& v) {
    v.field("NormalAward", NormalAward);
    v.field("TimeAward", TimeAward);
    v.field("StepsAward", StepsAward);
    v.field("yPos", yPos);
    v.field("NextButton", NextButton);
    v.field("xPosNextButton", xPosNextButton);
    v.field("starMapButton", starMapButton);
    v.field("xPosMenuButton", xPosMenuButton);
}

void AwardsPanel::awake() {
    orgPos = object().localPosition;
    if (NextButton) orgPosNextButton = NextButton->localPosition;
    if (starMapButton) orgPosMenuButton = starMapButton->localPosition;
    Reset();
}

void AwardsPanel::Reset() {
    object().localPosition = orgPos;
    for (engine::Object* badge : {NormalAward.get(), TimeAward.get(), StepsAward.get()})
        if (badge) badge->setActive(false);
    if (NextButton) NextButton->localPosition = orgPosNextButton;
    if (starMapButton) starMapButton->localPosition = orgPosMenuButton;
}

void AwardsPanel::SingleAwardShow(engine::Object& badge) {
    // From 0.2 above its place in the template down onto it, overshooting on the way.
    const float y = badge.localPosition.y;
    badge.localPosition.y = y + 0.2f;
    badge.setActive(true);
    engine::tween::moveLocalY(badge, y, 1.0f).setEase(engine::Ease::OutBack);
}

engine::Routine AwardsPanel::ShowAwards(bool time, bool steps) {
    SoundEffects* sounds = scene().service<SoundEffects>();
    for (engine::Object* badge : {NormalAward.get(), TimeAward.get(), StepsAward.get()})
        if (badge) badge->setActive(false);
    engine::tween::moveLocalY(object(), yPos, 0.5f);
    if (sounds) sounds->playAwardMenuSound();
    co_await engine::wait(0.5f);

    sounds = scene().service<SoundEffects>();
    if (NormalAward) SingleAwardShow(*NormalAward);
    if (sounds) sounds->playAwardSound(0);
    co_await engine::wait(0.2f);
    if (time) {
        sounds = scene().service<SoundEffects>();
        if (TimeAward) SingleAwardShow(*TimeAward);
        if (sounds) sounds->playAwardSound(1);
        co_await engine::wait(0.2f);
    }
    if (steps) {
        sounds = scene().service<SoundEffects>();
        if (StepsAward) SingleAwardShow(*StepsAward);
        if (sounds) sounds->playAwardSound(2);
        co_await engine::wait(0.2f);
    }
    co_await engine::wait(0.5f);

    if (NextButton) engine::tween::moveLocalX(*NextButton, xPosNextButton, 0.5f).setEase(engine::Ease::OutBack);
    if (starMapButton) engine::tween::moveLocalX(*starMapButton, xPosMenuButton, 0.5f).setEase(engine::Ease::OutBack);
}

}  // namespace moonshift
