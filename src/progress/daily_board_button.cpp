/*
 * Keeps a badge in step with whether the progress holds awards for today's board, and passes a tap
 * on to the level launcher. The record and erase signals, the start and a change of day all lead
 * to refresh(), which reads the state afresh.
 */
#include "progress/daily_board_button.h"

#include "bridge/game_host.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "game/game.h"
#include "progress/level_launcher.h"

namespace moonshift {

void DailyBoardButton::fields(engine::FieldVisitor& v) {
    Button::fields(v);
    v.field("solvedBadge", solvedBadge);
}

void DailyBoardButton::start() {
    Button::start();
    game::Game& g = gameOf(scene());
    recorded_ = g.progress().dailyRecorded.add([this](const game::Date&) { refresh(); });
    erased_ = g.progress().erased.add([this] { refresh(); });
    refresh();
}

void DailyBoardButton::update() {
    Button::update();
    // refresh() stores the day it showed, so a new day costs one refresh, not one per frame.
    if (gameOf(scene()).today() != shownDay_) refresh();
}

void DailyBoardButton::refresh() {
    const game::Game& g = gameOf(scene());
    shownDay_ = g.today();
    solved_ = g.progress().dailyAwards(shownDay_).has_value();
    if (engine::Object* badge = solvedBadge.get()) badge->setActive(solved_);
}

void DailyBoardButton::onTap() {
    if (LevelLauncher* launcher = scene().service<LevelLauncher>()) launcher->playDaily();
}

}  // namespace moonshift
