/*
 * Plays one clip as a device voice and, in update(), resends its volume when the product of its
 * own volume and the effects level changes. Voice number 0 stands for no voice.
 */
#include "engine/audio/sound_source.h"

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_levels.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace engine {

void SoundSource::fields(FieldVisitor& v) {
    v.field("clip", clip);
    v.field("volume", volume);
    v.field("loop", loop);
    v.field("playOnStart", playOnStart);
}

void SoundSource::start() {
    if (playOnStart) play();
}

void SoundSource::play() {
    // Stopping first matters because voice_ holds one number; overwriting it would leave the old
    // voice beyond reach.
    stop();
    AudioDevice* d = scene().audio();
    if (!d || clip.empty()) return;
    sentVolume_ = volume * AudioLevels::effectsOf(scene());
    voice_ = d->startVoice(clip, sentVolume_, loop);
}

void SoundSource::stop() {
    if (AudioDevice* d = scene().audio(); d && voice_ != 0) d->stopVoice(voice_);
    voice_ = 0;
}

void SoundSource::update() {
    const float heard = volume * AudioLevels::effectsOf(scene());
    if (voice_ == 0 || heard == sentVolume_) return;
    if (AudioDevice* d = scene().audio()) d->setVoiceVolume(voice_, heard);
    sentVolume_ = heard;
}

// Ends a looping voice with its object.
void SoundSource::onDestroy() { stop(); }

}  // namespace engine
