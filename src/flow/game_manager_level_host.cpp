// The game manager as the level's host: the awards panel, the save, the menu at the end, the name.
#include "engine/render/text_renderer.h"
#include "engine/scene/scene.h"
#include "flow/game_manager.h"
#include "flow/gui_awards_and_buttons.h"
#include "flow/menu.h"
#include "progress/progress_tracker.h"

void GameManager::showAwards(bool timeAward, bool stepsAward) {
    // The show belongs to the panel, which sits under the level: it ends when a restart takes the
    // panel away as well as when the player leaves the level.
    if (GUIAwardsAndButtons* panel = GetGUIAwards())
        scene().startRoutine(panel->object(), panel->ShowAwards(timeAward, stepsAward));
}

void GameManager::removeAwards() {
    if (GUIAwardsAndButtons* panel = GUIAwards.get()) panel->object().destroy();
}

void GameManager::levelSolved(int levelNumber, bool timeAward, bool stepsAward) {
    if (moonshift::ProgressTracker* tracker = scene().service<moonshift::ProgressTracker>())
        tracker->saveSuccess(levelNumber, timeAward, stepsAward);
}

void GameManager::menuForEnd() {
    if (GameScreenMenu) GameScreenMenu->DisableAllButTheWayBack(0.4f);
}

void GameManager::showLevelName(const std::string& name) {
    if (LevelName) LevelName->text = name;
}
