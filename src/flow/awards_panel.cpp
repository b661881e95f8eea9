#include "flow/awards_panel.h"

#include "audio/sound_effects.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/tween/animate.h"

namespace moonshift {

void AwardsPanel::fields(engine::FieldVisitor& v) {
    v.field("normalAward", normalAward);
    v.field("timeAward", timeAward);
    v.field("stepsAward", stepsAward);
    v.field("yPos", yPos);
    v.field("nextButton", nextButton);
    v.field("xPosNextButton", xPosNextButton);
    v.field("starMapButton", starMapButton);
    v.field("xPosMenuButton", xPosMenuButton);
    v.field("hintNote", hintNote);
    v.field("boardCode", boardCode);
    v.field("boardCodeText", boardCodeText);
}

void AwardsPanel::awake() {
    orgPos = object().localPosition;
    if (nextButton) orgPosNextButton = nextButton->localPosition;
    if (starMapButton) orgPosMenuButton = starMapButton->localPosition;
    reset();
}

void AwardsPanel::showBoardCode(const std::string& code) {
    if (engine::TextRenderer* text = boardCodeText.get()) text->text = code;
    if (engine::Object* line = boardCode.get()) line->setActive(!code.empty());
}

void AwardsPanel::reset() {
    object().localPosition = orgPos;
    for (engine::Object* badge : {normalAward.get(), timeAward.get(), stepsAward.get()})
        if (badge) badge->setActive(false);
    if (nextButton) nextButton->localPosition = orgPosNextButton;
    if (starMapButton) starMapButton->localPosition = orgPosMenuButton;
    noteHint(false);
}

void AwardsPanel::noteHint(bool shown) {
    if (hintNote) hintNote->setActive(shown);
}

void AwardsPanel::singleAwardShow(engine::Object& badge) {
    // From 0.2 above its place in the template down onto it, overshooting on the way.
    const float y = badge.localPosition.y;
    badge.localPosition.y = y + 0.2f;
    badge.setActive(true);
    engine::tween::moveLocalY(badge, y, 1.0f).setEase(engine::Ease::OutBack);
}

engine::Routine AwardsPanel::showAwards(bool time, bool steps) {
    SoundEffects* sounds = scene().service<SoundEffects>();
    for (engine::Object* badge : {normalAward.get(), timeAward.get(), stepsAward.get()})
        if (badge) badge->setActive(false);
    engine::tween::moveLocalY(object(), yPos, 0.5f);
    if (sounds) sounds->playAwardMenuSound();
    co_await engine::wait(0.5f);

    sounds = scene().service<SoundEffects>();
    if (normalAward) singleAwardShow(*normalAward);
    if (sounds) sounds->playAwardSound(0);
    co_await engine::wait(0.2f);
    if (time) {
        sounds = scene().service<SoundEffects>();
        if (timeAward) singleAwardShow(*timeAward);
        if (sounds) sounds->playAwardSound(1);
        co_await engine::wait(0.2f);
    }
    if (steps) {
        sounds = scene().service<SoundEffects>();
        if (stepsAward) singleAwardShow(*stepsAward);
        if (sounds) sounds->playAwardSound(2);
        co_await engine::wait(0.2f);
    }
    co_await engine::wait(0.5f);

    if (nextButton) engine::tween::moveLocalX(*nextButton, xPosNextButton, 0.5f).setEase(engine::Ease::OutBack);
    if (starMapButton) engine::tween::moveLocalX(*starMapButton, xPosMenuButton, 0.5f).setEase(engine::Ease::OutBack);
}

}  // namespace moonshift
