#include "progress/level_button.h"

#include "board/level_file.h"
#include "board/palette.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "progress/level_launcher.h"
#include "progress/progress_tracker.h"
#include "progress/saved_progress.h"

namespace moonshift {

void LevelButton::fields(engine::FieldVisitor& v) {
    Button::fields(v);
    v.field("levelFile", levelFile);
    v.field("levelNumber", levelNumber);
    v.field("customLevelName", customLevelName);
    v.field("unlocked", unlocked);
    v.field("UnlockOnSuccess", unlockOnSuccess);
    v.field("counterType", counterType, counterTypeNames());
    v.field("randomize", randomize);
    v.field("dropItems", dropRobots);
    v.field("showAwards", showAwards);
    v.field("timeFactor", timeFactor);
    v.field("stepsFactor", stepsFactor);
    v.field("Finished", finished);
    v.field("FinishedTime", finishedTime);
    v.field("FinishedSteps", finishedSteps);
    v.field("AwardPlaces", awardPlaces);
    v.field("lockedTemplate", lockedTemplate);
    v.field("PlanetPrefab", planetPrefab);
    v.field("isTutorial", isTutorial);
    v.field("backToMenuAfterComplete", backToMenuAfterComplete);
    v.field("customNextLevel", customNextLevel);
}

void LevelButton::awake() { loadLevelFile(); }

void LevelButton::checkFiles() { loadLevelFile(); }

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
    // A tutorial level is reached through the intro, not from a planet of the map.
    if (isTutorial) return;
    spawnNumberLabel();
    spawnPlanet();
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

void LevelButton::spawnPlanet() {
    if (engine::Object* old = planet.get()) old->destroy();
    planet.reset();
    const engine::TemplateRef& shown = unlocked ? planetPrefab : lockedTemplate;
    if (!shown) return;
    planet = &engine::instantiate(scene(), shown, object().position(), 0, &object());
}

void LevelButton::onTap() {
    if (!unlocked) return;
    if (LevelLauncher* launcher = scene().service<LevelLauncher>()) launcher->play(*this);
}

void LevelButton::unlock() {
    unlocked = true;
    spawnPlanet();
    SavedProgress(scene().settings()).createLevelRecord(levelNumber);
}

void LevelButton::unlockNext() {
    for (const auto& ref : unlockOnSuccess) {
        LevelButton* next = ref.get();
        if (!next) continue;
        next->unlock();
        if (ProgressTracker* tracker = progress())
            tracker->spawnPlanetLine(object().position(), next->object().position());
    }
}

void LevelButton::loadRecord() {
    const SavedProgress saved(scene().settings());
    if (!saved.hasLevelRecord(levelNumber)) return;
    const std::string record = saved.levelRecordText(levelNumber);
    unlock();
    LevelRecord flags{finished, finishedTime, finishedSteps};
    SavedProgress::applyRecord(record, flags);
    finished = flags.finished;
    if (!record.empty() && record[0] == '1') {
        // The successors' own records unlock them; here only the lines to them are drawn.
        if (ProgressTracker* tracker = progress())
            for (const auto& ref : unlockOnSuccess)
                if (const LevelButton* next = ref.get())
                    tracker->spawnPlanetLine(object().position(), next->object().position());
    }
    finishedTime = flags.finishedTime;
    finishedSteps = flags.finishedSteps;
}

void LevelButton::showEarnedAwards() {
    spawnPlanet();
    const ProgressTracker* tracker = progress();
    if (!tracker) return;
    const bool earned[3] = {finished, finishedTime, finishedSteps};
    for (std::size_t i = 0; i < 3; ++i) {
        if (!earned[i] || i >= awardPlaces.size() || i >= tracker->awardsForLevels.size()) continue;
        if (engine::SpriteRenderer* slot = awardPlaces[i].get()) slot->picture = tracker->awardsForLevels[i];
    }
}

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
