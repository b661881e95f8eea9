/*
 * Turns game events into one-shot clips on a single effects player. Scene data fills in the clip
 * names, awake offers the component to the scene as a service, and each sound method ends in
 * play(). Button taps and typing keep a little state between calls, while the step sound goes
 * through a routine because it has to wait.
 */
#include "audio/sound_effects.h"

#include "engine/audio/effects_player.h"
#include "engine/platform/random.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

void SoundEffects::fields(engine::FieldVisitor& v) {
    v.field("audioPlayer", audioPlayer);
    v.field("moveSound", moveSound);
    v.field("buttonSounds", buttonSounds);
    v.field("clockSound", clockSound);
    v.field("stepSound", stepSound);
    v.field("vorhangSound", vorhangSound);
    v.field("nogoSound", nogoSound);
    v.formerly("success", "Success");
    v.field("success", success);
    v.formerly("awards", "Awards");
    v.field("awards", awards);
    v.field("keys", keys);
}

void SoundEffects::awake() {
    scene().services().provide<SoundEffects>(*this);
    // Registered under the interface too, so that code knowing only ButtonSound reaches this same
    // object.
    scene().services().provide<moonshift::ButtonSound>(*this);
    if (!audioPlayer) audioPlayer = object().getComponent<engine::EffectsPlayer>();
}

void SoundEffects::play(const std::string& clip, float volume) {
    // Without a player the sound is dropped silently.
    if (auto* player = audioPlayer.get()) player->playOneShot(clip, volume);
}

void SoundEffects::playMoveSound() { play(moveSound, 1.0f); }

// Cycles through the clips in order: three clips play as 0, 1, 2, 0. The index is checked before
// use as well as after, because the list is public and may have become shorter since the last tap.
void SoundEffects::playButtonSound() {
    if (buttonSounds.empty()) return;
    if (b < 0 || static_cast<std::size_t>(b) >= buttonSounds.size()) b = 0;
    play(buttonSounds[static_cast<std::size_t>(b)], 1.0f);
    ++b;
    if (static_cast<std::size_t>(b) >= buttonSounds.size()) b = 0;
}

void SoundEffects::playClockSound(float vol) { play(clockSound, vol); }

void SoundEffects::playStepSound(float vol) { scene().startRoutine(object(), playStepLater(vol)); }

// The coroutine keeps its own copy of vol across the wait, whereas stepSound is read only
// afterwards.
engine::Routine SoundEffects::playStepLater(float vol) {
    co_await engine::wait(0.1f);
    play(stepSound, vol);
}

void SoundEffects::playCurtainSound() { play(vorhangSound, 0.77f); }

void SoundEffects::playNogoSound() { play(nogoSound, 0.9f); }

void SoundEffects::playTypingKeySound() {
    // The first call only sets the flag and stays silent, the second clears it and sounds. The
    // flag flips even while there are no key clips.
    if (!i) {
        i = true;
        return;
    }
    i = false;
    if (keys.empty()) return;
    // The last clip of the list is never picked, unless it is the only one.
    const int pick = engine::random().range(0, static_cast<int>(keys.size()) - 1);
    play(keys[static_cast<std::size_t>(pick)], 0.75f);
}

void SoundEffects::playAwardMenuSound() { play(success, 1.0f); }

void SoundEffects::playAwardSound(int awardNr) {
    // Numbers above 2 are refused even if the list is longer; with only two clips, award 2 is
    // silent.
    if (awardNr < 0 || awardNr > 2 || static_cast<std::size_t>(awardNr) >= awards.size()) return;
    play(awards[static_cast<std::size_t>(awardNr)], 1.0f);
}
