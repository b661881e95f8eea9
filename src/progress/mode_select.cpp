#include "progress/mode_select.h"

#include <cmath>

#include "board/level_file.h"
#include "board/palette.h"
#include "engine/platform/random.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "progress/level_launcher.h"

namespace moonshift {

void ModeSelect::fields(engine::FieldVisitor& v) {
    Button::fields(v);
    v.field("RandomMode", randomMode);
    v.field("RandomLevels", randomLevelFiles);
    v.field("curScore", curScore);
    v.field("counterType", counterType, counterTypeNames());
    v.field("unlocked", unlocked);
    v.field("QuestionMark", questionMark);
    v.field("Lock", lock);
}

void ModeSelect::awake() { loadPool(); }

void ModeSelect::checkFiles() { loadPool(); }

void ModeSelect::loadPool() {
    // Loaded as the button comes to life, so a broken pool file stops the game at start-up instead
    // of in the middle of a series.
    if (!randomLevels.empty() || !scene().templates()) return;
    for (std::size_t i = 0; i < randomLevelFiles.size(); ++i)
        randomLevels.push_back(
            loadLevelTemplate(*scene().templates(), randomLevelFiles[i],
                              "ModeSelect.RandomLevels[" + std::to_string(i) + "] of \"" + object().name + "\"",
                              scene().service<Palette>()));
}

void ModeSelect::start() {
    Button::start();
    if (questionMark && !emblem)
        emblem = &engine::instantiate(scene(), questionMark, object().position(), 0, &object());
    showLockState();
}

void ModeSelect::showLockState() {
    if (engine::Object* e = emblem.get()) e->setActive(unlocked);
    if (engine::Object* l = lock.get()) l->setActive(!unlocked);
}

void ModeSelect::onTap() {
    if (!unlocked) return;
    if (LevelLauncher* launcher = scene().service<LevelLauncher>()) launcher->playMode(*this);
}

engine::TemplateRef ModeSelect::getLevel() const {
    if (randomLevels.empty()) return {};
    return randomLevels[static_cast<std::size_t>(engine::random().range(static_cast<int>(randomLevels.size())))];
}

void ModeSelect::unlock() {
    unlocked = true;
    showLockState();
}

void ModeSelect::addScore(int score) { curScore = std::trunc(curScore + static_cast<float>(score)); }

void ModeSelect::loadNext(int score) {
    (void)score;  // the score is added when the level is solved, not here
    ++levelsPlayed_;
    if (LevelLauncher* launcher = scene().service<LevelLauncher>()) launcher->playMode(*this);
}

void ModeSelect::startSeries() {
    curScore = 0;
    levelsPlayed_ = 0;
}

ModeParameters ModeSelect::parameters() const {
    ModeParameters p;
    p.questionMark = questionMark;
    p.randomMode = randomMode;
    p.counterType = counterType;
    return p;
}

int ModeSelect::scoreFor(int fewestMoves, bool timeAward, bool stepsAward) {
    const int awards = 1 + (timeAward ? 1 : 0) + (stepsAward ? 1 : 0);
    return (fewestMoves > 0 ? fewestMoves : 0) + kAwardBonus * awards;
}

}  // namespace moonshift
