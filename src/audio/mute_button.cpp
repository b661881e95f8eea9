/*
 * A tap toggles the mute on the scene's Music, if any.
 */
#include "audio/mute_button.h"

#include "audio/music.h"
#include "engine/scene/scene.h"

namespace moonshift {

void MuteButton::onTap() {
    if (Music* music = scene().service<Music>()) music->muteMusic();
}

}  // namespace moonshift
