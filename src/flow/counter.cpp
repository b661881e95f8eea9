/*
 * Shows one value of the running level in a text: its time, its steps or the series' score.
 * update() reads the value each frame while a level is shown and writes it to the text. A negative
 * time or step count dims the counter through disable(), after which update() leaves it alone
 * until enable() is called.
 */
#include "flow/counter.h"

#include <string>

#include "audio/sound_effects.h"
#include "board/level.h"
#include "board/palette.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "flow/counter_pair.h"
#include "flow/screen_flow.h"
#include "progress/mode_select.h"

namespace moonshift {

void Counter::fields(engine::FieldVisitor& v) {
    v.field("pair", pair);
    v.field("countTime", countTime);
    v.field("countSteps", countSteps);
    v.field("countScore", countScore);
    v.field("scoreText", scoreText);
}

void Counter::awake() {
    text = object().getComponent<engine::TextRenderer>();
    sprite = object().getComponentInChildren<engine::SpriteRenderer>(true);
}

// Louder as the time runs out: in a group 6 s gives 0.2 and 0 s gives 0.8; alone 11.2 s gives 0
// and 7 s gives 0.3.
float Counter::clockVolume(float t, bool inGroup) { return inGroup ? t / -10.0f + 0.8f : t / -14.0f + 0.8f; }

void Counter::enable(engine::Color levelColor) {
    disabled = false;
    changeColors(levelColor.withAlpha(1));
}

void Counter::changeColors(engine::Color c) {
    if (engine::TextRenderer* t = text.get()) t->color = c;
    if (engine::SpriteRenderer* s = sprite.get()) s->color = c;
    if (engine::TextRenderer* caption = scoreText.get()) caption->color = c;
}

void Counter::disable() {
    if (disabled) return;
    // Without a level or a palette the default colour is used, still at 0.2 alpha.
    engine::Color c;
    const Palette* palette = scene().service<Palette>();
    if (const Level* level = scene().service<Level>(); level && palette) palette->colorOf(level->normalLineColor, c);
    disabled = true;
    changeColors(c.withAlpha(0.2f));
}

void Counter::update() {
    const ScreenFlow* flow = scene().service<ScreenFlow>();
    if (disabled || !flow || !flow->levelShown() || !scene().service<Level>()) return;
    // With more than one flag set, time comes before steps and steps before score.
    if (countTime) showTime();
    else if (countSteps) showSteps();
    else if (countScore) showScore(*flow);
}

void Counter::showScore(const ScreenFlow& flow) {
    // Only a level of a mode has a score: the series' score, a whole number.
    const Level* level = scene().service<Level>();
    const ModeSelect* mode = flow.mode.get();
    if (!level || !level->fromMode() || !mode) return;
    if (engine::TextRenderer* shown = text.get()) shown->text = std::to_string(mode->score());
}

void Counter::showTime() {
    // update() has checked that there is a level.
    const Level& level = *scene().service<Level>();
    const float t = level.currentTime();
    if (t < 0) {
        disable();
        return;
    }
    const std::string s = std::to_string(static_cast<int>(t));
    engine::TextRenderer* shown = text.get();
    // The text changes once a whole second: from 5.9 to 5.1 s it stays "5", so this return also
    // keeps the tick from sounding every frame.
    if (!shown || shown->text == s) return;
    shown->text = s;
    // The starting value never ticks.
    if (s == std::to_string(static_cast<int>(level.timeRequired()))) return;
    SoundEffects* sounds = scene().service<SoundEffects>();
    if (!sounds) return;
    if (const CounterPair* group = pair.get()) {
        // As the time runs down, the first tick in a group comes when the text turns to 5, just
        // under 6 s, at a volume of about 0.2.
        if (group->showingCounters && t < 6) sounds->playClockSound(clockVolume(t, true));
    } else {
        // More than 11.2 s left gives no volume at all: the tick stays silent.
        const float volume = clockVolume(t, false);
        if (volume > 0) sounds->playClockSound(volume);
    }
}

void Counter::showSteps() {
    const int steps = scene().service<Level>()->currentSteps();
    if (steps < 0) {
        disable();
        return;
    }
    const std::string s = std::to_string(steps);
    if (engine::TextRenderer* shown = text.get(); shown && shown->text != s) shown->text = s;
}

}  // namespace moonshift
