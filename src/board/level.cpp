// The level controller's creation, its scene fields, the clock, and the hand-over to its builder.
#include "board/level.h"

#include "board/decoration.h"
#include "board/level_builder.h"
#include "board/level_host.h"
#include "board/level_tutorial.h"
#include "board/line.h"
#include "board/robot.h"
#include "board/spot.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace moonshift {

Level::Level() = default;

Level::~Level() = default;

void Level::fields(engine::FieldVisitor& v) {
    v.field("spots", spots);
    v.field("ItemLayout", startLayout);
    v.field("dontRandomize", dontRandomize);
    v.field("dontSolve", dontSolve);
    v.field("stepsRequiredPreset", stepsRequiredPreset);
    v.field("stepsRequired", stepsRequired);
    v.field("normalLineColor", normalLineColor, colorTypeNames());
    v.field("isTutorial", isTutorial);
    v.field("isLastTutorial", isLastTutorial);
    v.field("solverStateLimit", solverLimit);
}

void Level::awake() { scene().services().provide<Level>(*this); }

LevelTutorial* Level::tutorial() const { return object().getComponentInChildren<LevelTutorial>(true); }

void Level::onDestroy() {
    // A level left midway takes its taps with it; the next one opens them when its clock starts.
    allowTaps(false);
}

void Level::update() {
    if (timeRunning && play_) play_->advanceTime(clock().delta);
}

engine::Color Level::lineColorOfLevel() const {
    engine::Color c;
    if (const Palette* palette = scene().service<Palette>()) palette->readableColorOf(normalLineColor, c);
    return c;
}

void Level::setValues(const LevelParameters& levelSelect) { LevelBuilder(*this).setValues(levelSelect); }

void Level::setValues(const ModeParameters& modeSelect) { LevelBuilder(*this).setValues(modeSelect); }

void Level::buildLevel() {
    // The robots wait for the clock, whatever the level before left behind.
    allowTaps(false);
    LevelBuilder(*this).build();
    setTimeAndSteps();
    checkSpotAnimations();
    if (isTutorial) {
        // The tutorial's texts let play begin when they have said what the board is about; a
        // tutorial level without one waits.
        if (LevelTutorial* texts = tutorial()) texts->startSequence();
        return;
    }
    scene().startRoutine(object(), startTime(2.5f));
}

}  // namespace moonshift
