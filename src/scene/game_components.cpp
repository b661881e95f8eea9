/*
 * Gathers the registrations of the five component groups in one call, handing each the same
 * registry, so callers need no group's own header.
 */
#include "scene/game_components.h"

#include "scene/board_components.h"
#include "scene/flow_components.h"
#include "scene/language_components.h"
#include "scene/progress_components.h"
#include "scene/tutorial_components.h"

void registerGameComponents(engine::ComponentRegistry& registry) {
    registerBoardComponents(registry);
    registerFlowComponents(registry);
    registerProgressComponents(registry);
    registerTutorialComponents(registry);
    registerLanguageComponents(registry);
}
