#include "scene/board_components.h"

#include "audio/sound_effects.h"
#include "board/animation_class.h"
#include "board/animation_delay.h"
#include "board/base.h"
#include "board/colors.h"
#include "board/doodads.h"
#include "board/item.h"
#include "board/level_manager.h"
#include "board/level_status_text.h"
#include "board/line.h"
#include "board/objects_manager.h"
#include "flow/game_manager.h"

void registerBoardComponents(engine::ComponentRegistry& registry) {
    registry.add<Colors>();
    registry.add<Base>();
    registry.add<Item>();
    registry.add<LevelManager>();
    registry.add<Line>();
    registry.add<ObjectsManager>();
    registry.add<Doodads>();
    registry.add<BlueAnimation>();
    registry.add<GreenAnimation>();
    registry.add<OrangeAnimation>();
    registry.add<RedAnimation>();
    registry.add<AnimationDelay>();
    registry.add<LevelStatusText>();
    registry.add<SoundEffects>();
    registry.add<GameManager>();
}
