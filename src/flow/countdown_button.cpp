/*
 * Counts taps down and turns the numbers reached into effects. onTap() starts count(), which
 * lowers the number, shows and sounds it, hands it to effectsOf() and takes taps again after
 * kTapGap. Reaching 0 starts the climb and leave(), which waits, fades the effects' sounds and
 * passes to the star map. The short shakes share groupRest_, the place they bring the camera group
 * back to.
 */
#include "flow/countdown_button.h"

#include <string>

#include "audio/music.h"
#include "bridge/game_host.h"
#include "engine/audio/effects_player.h"
#include "engine/audio/music_player.h"
#include "engine/audio/sound_source.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/tween/animate.h"
#include "flow/camera_rig.h"
#include "flow/screen_flow.h"
#include "game/game.h"

namespace moonshift {

namespace {

constexpr float kShakeRandomness = 90;
constexpr float kSettleSeconds = 0.25f;

// Null without a rig or a group; the shakes are then skipped and the countdown goes on.
engine::Object* cameraGroup(const engine::Scene& scene) {
    CameraRig* rig = scene.service<CameraRig>();
    return rig ? rig->group() : nullptr;
}

}  // namespace

void CountdownButton::fields(engine::FieldVisitor& v) {
    Button::fields(v);
    v.formerly("number", "nr");
    v.field("number", number);
    v.formerly("particles", "Particles");
    v.field("particles", particles);
    v.formerly("spaceship", "Spaceship");
    v.field("spaceship", spaceship);
    v.formerly("hand", "Hand");
    v.field("hand", hand);
    v.field("countSound", countSound);
    v.field("launchSound", launchSound);
}

void CountdownButton::start() {
    Button::start();
    display_ = object().getComponent<engine::TextRenderer>();
    if (display_) display_->text = std::to_string(number);
}

void CountdownButton::onTap() {
    if (busy_ || number <= 0) return;
    // Set before the routine starts, so a second tap in the same frame is already turned away.
    busy_ = true;
    scene().startRoutine(object(), count());
}

engine::Routine CountdownButton::count() {
    // The first tap takes 10 to 9, so the effects are keyed to the number after the tap.
    --number;
    if (display_) display_->text = number > 0 ? std::to_string(number) : std::string();
    if (auto* fx = object().getComponent<engine::EffectsPlayer>())
        fx->playOneShot(number > 0 ? countSound : launchSound);
    effectsOf(number);
    co_await engine::wait(kTapGap);
    busy_ = false;
}

void CountdownButton::effectsOf(int reached) {
    switch (reached) {
        case 8:
            shortShake(0.2f, 0.2f, 30);
            switchOn(0);
            // The fade takes 1 s, while the next tap may count after 0.1 s; case 7 therefore ends
            // it and clears the hand at once.
            if (hand) handFade_ = engine::tween::fade(*hand, 0, 1);
            if (Music* music = scene().service<Music>())
                if (engine::MusicPlayer* player = music->musicSource.get()) {
                    engine::Ref<engine::MusicPlayer> source(player);
                    engine::tween::value(
                        player->object(), [source] { return source ? source->volume : 0.0f; },
                        [source](float v) {
                            if (source) source->volume = v;
                        },
                        0.9f, 4);
                }
            break;
        case 7:
            shortShake(0.2f, 0.2f, 30);
            switchOn(1);
            handFade_.kill();
            if (hand) hand->color.a = 0;
            break;
        case 6:
            shortShake(0.3f, 1, 30);
            switchOn(2);
            break;
        case 5:
            shortShake(0.3f, 1, 30);
            switchOn(3);
            break;
        case 4:
            startLongShake();
            switchOn(4);
            switchOn(5);
            break;
        case 0:
            // The climb is counted from where the ship stands. leave() calls the star map after
            // 6.2 of its 7.5 s: on the InQuad curve 6.2 / 7.5 squared is about 0.68, so the ship
            // is then some 13.7 of its 20 units up.
            if (spaceship)
                engine::tween::moveY(*spaceship, kClimb, kClimbSeconds).setRelative().setEase(engine::Ease::InQuad);
            scene().startRoutine(object(), leave());
            break;
        default:  // 9, 3, 2, 1 and anything above 9: the number alone
            break;
    }
}

void CountdownButton::switchOn(std::size_t particle) {
    // A list shorter than the six effects asked for just leaves the later ones out.
    if (particle < particles.size())
        if (engine::Object* effect = particles[particle].get()) effect->setActive(true);
}

void CountdownButton::shortShake(float duration, float strength, int vibration) {
    engine::Object* group = cameraGroup(scene());
    if (!group) return;
    // A shake that follows one still under way starts from where the group rests, so the shakes
    // never walk the camera off its screen.
    if (shake_.isPlaying() || settle_.isPlaying()) {
        shake_.kill();
        settle_.kill();
        group->localPosition = groupRest_;
    } else {
        groupRest_ = group->localPosition;
    }
    shake_ = engine::tween::shakePosition(*group, duration, strength, vibration, kShakeRandomness, true);
    // A 0.3 s shake is back at rest 0.55 s after it began; a shake before that takes the branch
    // that restores groupRest_ first.
    settle_ = engine::tween::moveLocal(*group, groupRest_, kSettleSeconds).setDelay(duration);
}

void CountdownButton::startLongShake() {
    engine::Object* group = cameraGroup(scene());
    if (!group) return;
    // Runs for up to 100 s unless leave() kills it first.
    longShake_ = engine::tween::shakePosition(*group, 100, 0.3f, 50, kShakeRandomness, true);
}

engine::Routine CountdownButton::leave() {
    // Marked at lift-off, before the wait, so the intro counts as seen even if the climb is not
    // watched to its end.
    gameOf(scene()).progress().markIntroSeen();
    co_await engine::wait(kBeforeLeaving);
    // The fades are only started here: the star map is called right after the loop, not after
    // their 3 s.
    for (const engine::Ref<engine::Object>& effect : particles) {
        engine::Object* o = effect.get();
        engine::SoundSource* sound = o ? o->getComponent<engine::SoundSource>() : nullptr;
        if (!sound) continue;
        engine::Ref<engine::SoundSource> source(sound);
        engine::tween::value(
            *o, [source] { return source ? source->volume : 0.0f; },
            [source](float v) {
                if (source) source->volume = v;
            },
            0, kSoundFade);
    }
    longShake_.kill();  // where it stands: the star map moves the group anyway
    if (ScreenFlow* flow = scene().service<ScreenFlow>()) flow->backToStarMapFromIntro();
}

}  // namespace moonshift
