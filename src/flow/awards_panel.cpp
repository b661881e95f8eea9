/*
 * Plays the result display of a solved level and puts it back for the next one. awake records the
 * resting positions, reset restores them and hides badges and notes, and showAwards is a routine
 * that fills the labels and then starts tweens between timed waits. The tweens run on their own,
 * so the waits alone set the rhythm and movements may overlap. References to parts are checked
 * before use, so a panel lacking some of them still plays the rest.
 */
#include "flow/awards_panel.h"

#include <cmath>

#include "audio/sound_effects.h"
#include "board/level.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/tween/animate.h"
#include "language/translated_text.h"

namespace moonshift {

// The orgPos members are left out because awake takes them from the objects themselves.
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
    v.field("retryButton", retryButton);
    v.field("xPosRetryButton", xPosRetryButton);
    v.field("labels", labels);
    v.field("missedNotes", missedNotes);
    v.field("metColour", metColour);
    v.field("missedColour", missedColour);
}

void AwardsPanel::awake() {
    // The positions must be read before reset runs, since reset writes them back to the objects.
    orgPos = object().localPosition;
    if (nextButton) orgPosNextButton = nextButton->localPosition;
    if (starMapButton) orgPosMenuButton = starMapButton->localPosition;
    if (retryButton) orgPosRetryButton = retryButton->localPosition;
    reset();
}

void AwardsPanel::showBoardCode(const std::string& code) {
    if (engine::TextRenderer* text = boardCodeText.get()) text->text = code;
    if (engine::Object* line = boardCode.get()) line->setActive(!code.empty());
}

Level* AwardsPanel::level() const {
    // The search begins at the parent and the nearest Level going up wins; without one the result
    // is null and showTargets leaves the label texts alone.
    for (const engine::Object* o = object().parent(); o; o = o->parent())
        if (Level* own = o->getComponent<Level>()) return own;
    return nullptr;
}

std::string AwardsPanel::secondsShown(float seconds) {
    // The counter showed the whole seconds left: a budget of 13.5 s started at 13.
    return std::to_string(static_cast<int>(std::floor(seconds + 1e-4f)));
}

// Indices carry the meaning here: 0 is completion, which counts as met, 1 is time and 2 is steps.
// The colours are set even when there is no play to take targets from.
void AwardsPanel::showTargets(bool time, bool steps) {
    const Level* solved = level();
    const board::PlayState* play = solved ? solved->play() : nullptr;
    const bool met[3] = {true, time, steps};
    for (std::size_t i = 0; i < labels.size() && i < 3; ++i) {
        TranslatedText* label = labels[i].get();
        if (!label) continue;
        if (play && i == 1) label->fill(secondsShown(play->budget().seconds));
        if (play && i == 2) label->fill(std::to_string(play->budget().steps));
        if (auto* text = label->object().getComponent<engine::TextRenderer>())
            text->color = met[i] ? metColour : missedColour;
    }
    // missedNotes has no entry for completion, hence the shift by one: with steps false, met[2] is
    // false and missedNotes[1] is shown.
    for (std::size_t i = 0; i < missedNotes.size() && i < 2; ++i)
        if (engine::Object* note = missedNotes[i].get()) note->setActive(!met[i + 1]);
}

// Label texts, their colours and the board code line keep their last values; showTargets sets the
// colours again at the next show.
void AwardsPanel::reset() {
    object().localPosition = orgPos;
    for (engine::Object* badge : {normalAward.get(), timeAward.get(), stepsAward.get()})
        if (badge) badge->setActive(false);
    if (nextButton) nextButton->localPosition = orgPosNextButton;
    if (starMapButton) starMapButton->localPosition = orgPosMenuButton;
    if (retryButton) retryButton->localPosition = orgPosRetryButton;
    for (const auto& note : missedNotes)
        if (engine::Object* n = note.get()) n->setActive(false);
    noteHint(false);
}

// showAwards does not touch this note, so a caller's choice stands until the next reset, which
// hides it.
void AwardsPanel::noteHint(bool shown) {
    if (hintNote) hintNote->setActive(shown);
}

void AwardsPanel::singleAwardShow(engine::Object& badge) {
    // From 0.2 above its place in the template down onto it, overshooting on the way.
    const float y = badge.localPosition.y;
    // The badge is raised before the tween is made so that it drops from there: a place at 1.0
    // means a start at 1.2 and an end at 1.0.
    badge.localPosition.y = y + 0.2f;
    badge.setActive(true);
    engine::tween::moveLocalY(badge, y, 1.0f).setEase(engine::Ease::OutBack);
}

// With both awards met, the badges start at about 0.5, 0.7 and 0.9 seconds and the buttons at 1.6;
// with neither, the buttons start at 1.2. A badge takes a full second to land, so the last ones
// are still moving when the buttons come in.
engine::Routine AwardsPanel::showAwards(bool time, bool steps) {
    SoundEffects* sounds = scene().service<SoundEffects>();
    for (engine::Object* badge : {normalAward.get(), timeAward.get(), stepsAward.get()})
        if (badge) badge->setActive(false);
    showTargets(time, steps);
    engine::tween::moveLocalY(object(), yPos, 0.5f);
    if (sounds) sounds->playAwardMenuSound();
    co_await engine::wait(0.5f);

    // The service is looked up again after each wait, because other code runs while the routine is
    // suspended and the earlier pointer may no longer hold.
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
    // A missed award costs no time: without the time award, this badge starts 0.2 seconds earlier.
    if (steps) {
        sounds = scene().service<SoundEffects>();
        if (stepsAward) singleAwardShow(*stepsAward);
        if (sounds) sounds->playAwardSound(2);
        co_await engine::wait(0.2f);
    }
    co_await engine::wait(0.5f);

    // The buttons start together and nothing waits for them, so the routine ends as they begin to
    // slide.
    if (nextButton) engine::tween::moveLocalX(*nextButton, xPosNextButton, 0.5f).setEase(engine::Ease::OutBack);
    if (starMapButton) engine::tween::moveLocalX(*starMapButton, xPosMenuButton, 0.5f).setEase(engine::Ease::OutBack);
    if (retryButton) engine::tween::moveLocalX(*retryButton, xPosRetryButton, 0.5f).setEase(engine::Ease::OutBack);
}

}  // namespace moonshift
