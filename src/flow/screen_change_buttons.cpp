#include "flow/screen_change_buttons.h"

#include "flow/game_manager.h"

namespace moonshift {

void BackToStarMapButton::onTap() {
    if (GameManager* gm = GameManager::instance.get()) gm->ReturnToMenuFromLevel(false);
}

void NextLevelButton::onTap() {
    if (GameManager* gm = GameManager::instance.get()) gm->ContinueToNextLevel();
}

void RestartButton::onTap() {
    if (GameManager* gm = GameManager::instance.get()) gm->RestartSameLevel();
}

}  // namespace moonshift
