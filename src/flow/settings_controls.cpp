/*
 * Ties the settings page's controls to the stored settings in both directions. A drag or a tap
 * writes only to the settings; the settings' change signal then calls showSetting(), which reads
 * the value back and redraws. Neither control keeps a copy of the value, so a change made
 * elsewhere shows here too. Each start() checks the configured name first, then subscribes and
 * draws once.
 */
#include "flow/settings_controls.h"

#include "bridge/game_host.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_data_error.h"
#include "game/game.h"
#include "ui/slider.h"

namespace moonshift {

namespace {
constexpr int kTypingSpeeds = 4;
}

void VolumeSlider::fields(engine::FieldVisitor& v) {
    v.field("volume", volume);
    v.field("slider", slider);
    v.field("percent", percent);
}

void VolumeSlider::start() {
    // Checked here because later code tests only for "music" and would take any other name as the
    // effects volume.
    if (volume != "music" && volume != "effects")
        throw engine::SceneDataError("(scene)", "VolumeSlider of \"" + object().name + "\".volume",
                                     "expected \"music\" or \"effects\", found \"" + volume + "\"");
    game::Settings& settings = gameOf(scene()).settings();
    if (Slider* s = slider.get()) {
        // The slider holds this callback, so it goes through a Ref and does nothing once this
        // control is gone.
        engine::Ref<VolumeSlider> self(this);
        s->moved = [self](int value) {
            if (!self) return;
            game::Settings& kept = gameOf(self->scene()).settings();
            if (self->volume == "music") kept.setMusicVolume(value);
            else kept.setEffectsVolume(value);
        };
    }
    changed_ = settings.changed.add([this] { showSetting(); });
    showSetting();
}

void VolumeSlider::showSetting() {
    const game::Settings& settings = gameOf(scene()).settings();
    const int value = volume == "music" ? settings.musicVolume() : settings.effectsVolume();
    // A handle being dragged is left alone, while the percentage still follows.
    if (Slider* s = slider.get(); s && !s->dragging()) s->show(value);
    if (engine::TextRenderer* text = percent.get()) text->text = std::to_string(value) + " %";
}

void SettingChoice::fields(engine::FieldVisitor& v) {
    Button::fields(v);
    v.field("setting", setting);
    v.field("labels", labels);
}

void SettingChoice::start() {
    Button::start();
    if (setting != "typingSpeed" && setting != "reducedMotion")
        throw engine::SceneDataError("(scene)", "SettingChoice of \"" + object().name + "\".setting",
                                     "expected \"typingSpeed\" or \"reducedMotion\", found \"" + setting + "\"");
    changed_ = gameOf(scene()).settings().changed.add([this] { showSetting(); });
    showSetting();
}

// The index into `labels`: 0 or 1 for reduced motion, else the typing speed's enum value.
int SettingChoice::chosen() const {
    const game::Settings& settings = gameOf(scene()).settings();
    if (setting == "reducedMotion") return settings.reducedMotion() ? 1 : 0;
    return static_cast<int>(settings.typingSpeed());
}

void SettingChoice::onTap() {
    game::Settings& settings = gameOf(scene()).settings();
    // Typing speeds wrap round: from 3 the next is (3 + 1) % 4 = 0.
    if (setting == "reducedMotion") settings.setReducedMotion(!settings.reducedMotion());
    else settings.setTypingSpeed(static_cast<game::TypingSpeed>((chosen() + 1) % kTypingSpeeds));
}

void SettingChoice::showSetting() {
    const int shown = chosen();
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (engine::Object* label = labels[i].get()) label->setActive(static_cast<int>(i) == shown);
}

}  // namespace moonshift
