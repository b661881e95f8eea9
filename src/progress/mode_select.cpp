/*
 * Turns the scene's list of level files into a pool of templates, and answers the star map and the
 * screen flow from that pool and the game's progress. The pool is filled once, by whichever of the
 * start-up hooks runs first, and drawing depends on it. A tap on the open mode goes to the
 * launcher with this button as argument. Score, count and draws are asked of the progress at each
 * call, so no copy here can go stale.
 */
#include "progress/mode_select.h"

#include "board/level_file.h"
#include "board/palette.h"
#include "bridge/game_host.h"
#include "engine/platform/random.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "game/game.h"
#include "progress/level_launcher.h"
#include "progress/score_menu.h"

namespace moonshift {

void ModeSelect::fields(engine::FieldVisitor& v) {
    Button::fields(v);
    v.formerly("randomMode", "RandomMode");
    v.field("randomMode", randomMode);
    v.formerly("randomLevels", "RandomLevels");
    v.field("randomLevels", randomLevelFiles);
    v.field("counterType", counterType, counterTypeNames());
    v.field("unlocked", unlocked);
    v.formerly("questionMark", "QuestionMark");
    v.field("questionMark", questionMark);
    v.formerly("lock", "Lock");
    v.field("lock", lock);
    v.field("scoreMenu", scoreMenu);
}

void ModeSelect::awake() { loadPool(); }

void ModeSelect::checkFiles() { loadPool(); }

// Both `awake` and `checkFiles` come here; a pool already filled is left alone, so the levels are
// not added twice. Without a template store in the scene the pool stays empty.
void ModeSelect::loadPool() {
    // Loaded as the button comes to life, so a broken pool file stops the game at start-up instead
    // of in the middle of a series.
    if (!randomLevels.empty() || !scene().templates()) return;
    // The text passed along tells which entry a file came from: the third one gives
    // `ModeSelect.RandomLevels[2]` and the button's object name.
    for (std::size_t i = 0; i < randomLevelFiles.size(); ++i)
        randomLevels.push_back(
            loadLevelTemplate(*scene().templates(), randomLevelFiles[i],
                              "ModeSelect.RandomLevels[" + std::to_string(i) + "] of \"" + object().name + "\"",
                              scene().service<Palette>()));
}

void ModeSelect::start() {
    Button::start();
    // An emblem already in place is kept, so no second copy is put on the map.
    if (questionMark && !emblem)
        emblem = &engine::instantiate(scene(), questionMark, object().position(), 0, &object());
    // As the scene has it until the progress tracker's restore shows the records a second in.
    showLockState(unlocked);
}

bool ModeSelect::isOpen() const { return unlocked || gameOf(scene()).progress().randomModeOpen(); }

void ModeSelect::showLockState(bool open) {
    if (engine::Object* e = emblem.get()) e->setActive(open);
    if (engine::Object* l = lock.get()) l->setActive(!open);
}

void ModeSelect::onTap() {
    if (!isOpen()) return;
    if (LevelLauncher* launcher = scene().service<LevelLauncher>()) launcher->playMode(*this);
}

game::ScreenDecision ModeSelect::previewOf(const game::ScreenRequest& request) const {
    const LevelLauncher* launcher = scene().service<LevelLauncher>();
    return launcher ? launcher->preview(request) : Button::previewOf(request);
}

// Empty when the mode is closed, the pool holds nothing or no launcher serves the scene.
std::optional<game::ScreenRequest> ModeSelect::requestOfTap() const {
    if (!isOpen() || randomLevels.empty() || !scene().service<LevelLauncher>()) return std::nullopt;
    return game::ScreenRequest{game::ScreenRequest::Kind::openRandomMode};
}

engine::TemplateRef ModeSelect::getLevel() const {
    if (randomLevels.empty()) return {};
    return randomLevels[static_cast<std::size_t>(engine::random().range(static_cast<int>(randomLevels.size())))];
}

ModeDraw ModeSelect::drawLevel() const {
    ModeDraw drawn;
    if (randomLevels.empty()) return drawn;
    // The progress sees only the pool's size and a source of random numbers, and answers with an
    // index or a request for a fresh board. With five templates, an answer of index 2 and no
    // request gives `randomLevels[2]`.
    const game::RandomDraw next =
        gameOf(scene()).progress().drawRandomLevel(static_cast<int>(randomLevels.size()),
                                                   [](int n) { return engine::random().range(n); });
    if (next.fresh) drawn.fresh = next.fresh;
    else drawn.pool = randomLevels[static_cast<std::size_t>(next.poolIndex)];
    return drawn;
}

void ModeSelect::countLevel() { gameOf(scene()).progress().countRandomLevel(); }

void ModeSelect::startSeries() { gameOf(scene()).progress().startRandomRun(); }

int ModeSelect::levelsPlayed() const { return gameOf(scene()).progress().randomRun().levelsPlayed; }

int ModeSelect::score() const { return gameOf(scene()).progress().randomRun().score; }

// Reads the run as it stands, so it has to come before `startSeries` clears the score.
void ModeSelect::showSummary() {
    const game::Progress& progress = gameOf(scene()).progress();
    if (ScoreMenu* summary = scoreMenu.get()) summary->show(progress.randomRun(), progress.randomBest());
}

ModeParameters ModeSelect::parameters() const {
    ModeParameters p;
    p.questionMark = questionMark;
    p.randomMode = randomMode;
    p.counterType = counterType;
    return p;
}

}  // namespace moonshift
