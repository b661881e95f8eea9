#include "scene/progress_components.h"

#include "audio/mute_button.h"
#include "audio/sound_sources.h"
#include "progress/formation_check.h"
#include "progress/game_progress.h"
#include "progress/level_select.h"
#include "progress/smooth_follow.h"

void registerProgressComponents(engine::ComponentRegistry& registry) {
    registry.add<LevelSelect>();
    registry.add<GameProgress>();
    registry.add<FormationCheck>();
    registry.add<SmoothFollow>();
    registry.add<SoundSources>();
    registry.add<MuteButton>();
}
