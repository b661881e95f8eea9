/*
 * Fills one registry by handing it to each layer's own register function in turn, so a caller
 * needs a single call and a new layer needs a line in this list.
 */
#include "scene/game_components.h"

#include "audio/audio_components.h"
#include "board/board_components.h"
#include "flow/flow_components.h"
#include "language/language_components.h"
#include "progress/progress_components.h"
#include "tutorial/tutorial_components.h"

void registerGameComponents(engine::ComponentRegistry& registry) {
    moonshift::registerBoardComponents(registry);
    moonshift::registerAudioComponents(registry);
    moonshift::registerLanguageComponents(registry);
    moonshift::registerProgressComponents(registry);
    moonshift::registerTutorialComponents(registry);
    moonshift::registerFlowComponents(registry);
}
