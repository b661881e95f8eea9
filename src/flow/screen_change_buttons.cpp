/*
 * Hands each tap to the scene's ScreenFlow service, looked up at the moment of the tap; without
 * the service nothing happens.
 */
#include "flow/screen_change_buttons.h"

#include "engine/scene/scene.h"
#include "flow/screen_flow.h"

namespace moonshift {

void BackToStarMapButton::onTap() {
    if (ScreenFlow* flow = scene().service<ScreenFlow>()) flow->backToStarMap();
}

void NextLevelButton::onTap() {
    if (ScreenFlow* flow = scene().service<ScreenFlow>()) flow->nextLevel();
}

void RestartButton::onTap() {
    if (ScreenFlow* flow = scene().service<ScreenFlow>()) flow->restartLevel();
}

}  // namespace moonshift
