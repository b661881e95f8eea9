/*
 * Passes each tap on to the shared GameManager, looked up at the tap; without one the tap does
 * nothing.
 */
#include "flow/ingame_buttons.h"

#include "flow/game_manager.h"

void Ingame_BackToMenu::DoButton() {
    if (GameManager* gm = GameManager::instance.get()) gm->ReturnToMenuFromLevel(false);
}

void Ingame_ContinueToNextLevel::DoButton() {
    if (GameManager* gm = GameManager::instance.get()) gm->ContinueToNextLevel();
}

void Ingame_RestartSameLevel::DoButton() {
    if (GameManager* gm = GameManager::instance.get()) gm->RestartSameLevel();
}
