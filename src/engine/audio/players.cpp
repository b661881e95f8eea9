/*
 * Plays music and one-shot effects through the scene's audio device, scaling each by the scene's
 * audio levels, or by 1 when none are served. The music player keeps its own clock, advanced in
 * update(), to know when a clip has ended. Without a device its state still changes, but nothing
 * sounds.
 */
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_levels.h"
#include "engine/audio/effects_player.h"
#include "engine/audio/music_player.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace engine {

float AudioLevels::musicOf(const Scene& scene) {
    const AudioLevels* levels = scene.service<AudioLevels>();
    return levels ? levels->music : 1.0f;
}

float AudioLevels::effectsOf(const Scene& scene) {
    const AudioLevels* levels = scene.service<AudioLevels>();
    return levels ? levels->effects : 1.0f;
}

void MusicPlayer::fields(FieldVisitor& v) {
    v.field("clip", clip);
    v.field("volume", volume);
    v.field("loop", loop);
    v.field("playOnAwake", playOnAwake);
}

void MusicPlayer::awake() {
    if (playOnAwake) play();
}

void MusicPlayer::play() {
    playing_ = !clip.empty();
    paused_ = false;
    time_ = 0;
    if (AudioDevice* d = scene().audio(); d && playing_) {
        // Remembering the volume sent lets update() call the device only when it changes.
        sentVolume_ = volume * AudioLevels::musicOf(scene());
        d->setMusicVolume(sentVolume_);
        d->playMusic(clip, loop);
    }
}

void MusicPlayer::pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
    if (AudioDevice* d = scene().audio()) d->pauseMusic();
}

void MusicPlayer::unPause() {
    if (!paused_) return;
    paused_ = false;
    playing_ = true;
    if (AudioDevice* d = scene().audio()) d->resumeMusic();
}

void MusicPlayer::stop() {
    playing_ = paused_ = false;
    time_ = 0;
    if (AudioDevice* d = scene().audio()) d->stopMusic();
}

float MusicPlayer::clipLength() const {
    AudioDevice* d = scene().audio();
    return d && !clip.empty() ? d->clipLength(clip) : 0;
}

void MusicPlayer::update() {
    // The player's own volume, under the player's music level (which may change at any time).
    const float heard = volume * AudioLevels::musicOf(scene());
    // This comes before the playing check, so a volume change also reaches paused music.
    if (AudioDevice* d = scene().audio(); d && heard != sentVolume_) {
        d->setMusicVolume(heard);
        sentVolume_ = heard;
    }
    if (!playing_) return;
    time_ += clock().delta;
    const float length = clipLength();
    // A length of 0 means unknown, and such a clip is never ended here. When looping, the
    // overshoot is kept: at 10.02 s of a 10 s clip, time becomes 0.02.
    if (length > 0 && time_ >= length) {
        if (loop) time_ -= length;
        else {
            playing_ = false;
            time_ = 0;
        }
    }
}

void MusicPlayer::onDestroy() {
    // The device has one music channel, so a player that is neither playing nor paused leaves it
    // alone.
    if (playing_ || paused_)
        if (AudioDevice* d = scene().audio()) d->stopMusic();
}

void EffectsPlayer::fields(FieldVisitor& v) { v.field("volume", volume); }

void EffectsPlayer::playOneShot(const std::string& clip, float volumeScale) {
    if (clip.empty()) return;
    // The three factors multiply: 0.5, 0.8 and 0.5 give 0.2.
    if (AudioDevice* d = scene().audio()) d->playEffect(clip, volume * volumeScale * AudioLevels::effectsOf(scene()));
}

}  // namespace engine
