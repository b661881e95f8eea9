// One tutorial level of the shipped star map, built in the play scene from its button as the screen
// flow builds it, on the headless backend.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "audio/audio_components.h"
#include "board/board_components.h"
#include "board/level.h"
#include "board/level_template.h"
#include "engine/backend/headless/headless_harness.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "flow/flow_components.h"
#include "flow/screen_flow.h"
#include "progress/level_button.h"
#include "progress/progress_components.h"
#include "tutorial/text_next_button.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_components.h"

// Prepares a scene for each test and builds tutorial levels in it on request. The constructor
// loads the play scene and adds the star map, whose buttons build() then looks up by name to get a
// level's template, number and parameters. The three pointers are null until build() sets them; a
// further call points them at the new level and leaves the earlier one for the test to destroy.
class ShippedTutorialLevel : public ::testing::Test {
protected:
    engine::HeadlessHarness h{MOONSHIFT_DATA_DIR};
    engine::LogCapture log;
    moonshift::Level* level = nullptr;
    moonshift::Tutorial* tutorial = nullptr;
    moonshift::TextNextButton* next = nullptr;

    ShippedTutorialLevel() {
        moonshift::registerBoardComponents(h.registry);
        moonshift::registerAudioComponents(h.registry);
        moonshift::registerProgressComponents(h.registry);
        moonshift::registerTutorialComponents(h.registry);
        moonshift::registerFlowComponents(h.registry);
        // Seeded before the scenes load, so random draws from here on start from the same state in
        // each test.
        engine::random().reseed(7);
        h.templates->loadScene("scenes/level-play.json", *h.scene);
        engine::instantiate(*h.scene, h.templates->get("scenes/starmap.json", "StarMap"));
        h.frames(1);
    }

    // The level of the star map's button of this name, built now.
    void build(const std::string& buttonName) {
        const engine::Object* buttonObject = h.scene->find(buttonName);
        // A failed ASSERT returns from build() only; the calling test carries on with the pointers
        // as they stand.
        ASSERT_NE(buttonObject, nullptr) << buttonName;
        const moonshift::LevelButton& button = *buttonObject->getComponent<moonshift::LevelButton>();
        level = &moonshift::instantiateLevel(*h.scene, button.levelTemplate, {}, 0);
        level->setHost(*h.scene->service<moonshift::ScreenFlow>());
        level->origin = game::LevelOrigin::tutorialLevel(button.levelNumber);
        level->setValues(button.parameters());
        level->buildLevel();
        tutorial = dynamic_cast<moonshift::Tutorial*>(level->tutorial());
        ASSERT_NE(tutorial, nullptr);
        // Searched from the level's own object, so a button elsewhere in the scene is not picked
        // up.
        next = level->object().getComponentInChildren<moonshift::TextNextButton>();
        ASSERT_NE(next, nullptr);
    }
};
