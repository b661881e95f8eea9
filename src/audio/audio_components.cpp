/*
 * Adds the three audio component types to a caller's registry, which makes them available
 * together.
 */
#include "audio/audio_components.h"

#include "audio/music.h"
#include "audio/mute_button.h"
#include "audio/sound_effects.h"

namespace moonshift {

void registerAudioComponents(engine::ComponentRegistry& registry) {
    registry.add<SoundEffects>();
    registry.add<Music>();
    registry.add<MuteButton>();
}

}  // namespace moonshift
