#include "audio/mute_button.h"

#include "audio/sound_sources.h"

void MuteButton::DoButton() {
    if (SoundSources::instance) SoundSources::instance->muteMusic();
}
