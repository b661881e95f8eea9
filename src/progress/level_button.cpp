/*
 * Stands for one level on the star map: loads its level, shows it as an open or locked planet with
 * award pictures, and starts it on a tap. The level file is loaded in awake(), the planet first
 * made in start() from the scene's own unlocked flag. After that showEarnedAwards() rebuilds
 * planet and pictures from the game's progress, which is asked anew each time, as it is at a tap.
 */
#include "progress/level_button.h"

#include "board/level_file.h"
#include "board/palette.h"
#include "bridge/game_host.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "game/game.h"
#include "progress/level_launcher.h"
#include "progress/progress_tracker.h"

namespace moonshift {

void LevelButton::fields(engine::FieldVisitor& v) {
    Button::fields(v);
    v.field("levelFile", levelFile);
    v.field("levelNumber", levelNumber);
    v.field("customLevelName", customLevelName);
    v.field("unlocked", unlocked);
    v.formerly("unlockOnSuccess", "UnlockOnSuccess");
    v.field("unlockOnSuccess", unlockOnSuccess);
    v.field("counterType", counterType, counterTypeNames());
    v.field("randomize", randomize);
    // The scene data calls this dropItems, unlike the member; renaming the key would lose the
    // stored values.
    v.field("dropItems", dropRobots);
    v.field("showAwards", showAwards);
    v.field("timeFactor", timeFactor);
    v.field("stepsFactor", stepsFactor);
    v.formerly("awardPlaces", "AwardPlaces");
    v.field("awardPlaces", awardPlaces);
    v.field("lockedTemplate", lockedTemplate);
    v.formerly("planetPrefab", "PlanetPrefab");
    v.field("planetPrefab", planetPrefab);
    v.field("isTutorial", isTutorial);
    v.field("backToMenuAfterComplete", backToMenuAfterComplete);
    v.field("customNextLevel", customNextLevel);
}

void LevelButton::awake() { loadLevelFile(); }

void LevelButton::checkFiles() { loadLevelFile(); }

// Does nothing once a template is held, so checkFiles() may follow awake() without loading twice.
// With no templates in the scene yet, it leaves the template empty and a later call tries again.
void LevelButton::loadLevelFile() {
    // Loaded as the button comes to life, so a broken level file stops the game at start-up
    // instead of at the tap.
    if (!levelTemplate && !levelFile.empty() && scene().templates())
        levelTemplate = loadLevelTemplate(*scene().templates(), levelFile,
                                          "LevelButton.levelFile of \"" + object().name + "\" (level " +
                                              std::to_string(levelNumber) + ")",
                                          scene().service<Palette>());
}

void LevelButton::start() {
    // Remembers the pictures before an award covers them. An empty place still adds an empty
    // string, so index i means the same slot in both lists.
    for (const auto& place : awardPlaces) {
        const engine::SpriteRenderer* slot = place.get();
        emptyAwardPictures_.push_back(slot ? slot->picture : std::string());
    }
    // A tutorial level is reached through the intro, not from a planet of the map.
    if (isTutorial) return;
    spawnNumberLabel();
    // As the scene has it until the progress tracker's restore shows the records a second in.
    spawnPlanet(unlocked);
    if (auto* placeholder = object().getComponent<engine::SpriteRenderer>()) placeholder->enabled = false;
}

ProgressTracker* LevelButton::progress() const { return scene().service<ProgressTracker>(); }

std::string LevelButton::labelText() const {
    return customLevelName.empty() ? std::to_string(levelNumber) : customLevelName;
}

void LevelButton::spawnNumberLabel() {
    ProgressTracker* tracker = progress();
    if (!tracker || !tracker->numberLabelTemplate) return;
    engine::Object& label = engine::instantiate(scene(), tracker->numberLabelTemplate, {0, 0, 0}, 0, &object());
    label.localPosition = {-0.5f, 0.5f, 0};
    if (auto* text = label.getComponentInChildren<engine::TextRenderer>(true)) text->text = labelText();
}

// The progress has the last word on levels it knows; for the others the scene's flag decides.
bool LevelButton::isUnlocked() const {
    const game::Progress& p = gameOf(scene()).progress();
    return p.knows(levelNumber) ? p.isUnlocked(levelNumber) : unlocked;
}

game::Awards LevelButton::awards() const { return gameOf(scene()).progress().awards(levelNumber); }

void LevelButton::spawnPlanet() { spawnPlanet(isUnlocked()); }

// Replaces the planet, so it can be called again whenever the state may have changed. The
// reference is cleared first: with no template set for this state, the button is left without a
// planet instead of pointing at the destroyed one.
void LevelButton::spawnPlanet(bool open) {
    if (engine::Object* old = planet.get()) old->destroy();
    planet.reset();
    const engine::TemplateRef& shown = open ? planetPrefab : lockedTemplate;
    if (!shown) return;
    planet = &engine::instantiate(scene(), shown, object().position(), 0, &object());
}

void LevelButton::onTap() {
    // Asks the progress, not the planet on show, which may still be the one start() made.
    if (!isUnlocked()) return;
    if (LevelLauncher* launcher = scene().service<LevelLauncher>()) launcher->play(*this);
}

void LevelButton::showEarnedAwards() {
    // Comes before the tracker is looked up, so the planet is brought up to date even where there
    // are no award pictures.
    spawnPlanet();
    const ProgressTracker* tracker = progress();
    if (!tracker) return;
    const game::Awards held = awards();
    const bool earned[3] = {held.completed, held.inTime, held.inSteps};
    for (std::size_t i = 0; i < 3 && i < awardPlaces.size(); ++i) {
        engine::SpriteRenderer* slot = awardPlaces[i].get();
        if (!slot) continue;
        // Finished within the steps but not the time, slots 0 and 2 take the tracker's pictures
        // and slot 1 gets its empty one back. Restoring it matters after an erase, when awards
        // shown earlier are no longer held. An earned award for which the tracker has no picture
        // shows as empty too.
        if (earned[i] && i < tracker->awardsForLevels.size()) slot->picture = tracker->awardsForLevels[i];
        else if (i < emptyAwardPictures_.size()) slot->picture = emptyAwardPictures_[i];
    }
}

// A copy of the button's settings as the scene gave them; the loaded template and customNextLevel
// are not included.
LevelParameters LevelButton::parameters() const {
    LevelParameters p;
    p.customLevelName = customLevelName;
    p.randomize = randomize;
    p.timeFactor = timeFactor;
    p.stepsFactor = stepsFactor;
    p.dropRobots = dropRobots;
    p.showAwards = showAwards;
    p.counterType = counterType;
    p.planetPrefab = planetPrefab;
    p.levelNumber = levelNumber;
    return p;
}

}  // namespace moonshift
