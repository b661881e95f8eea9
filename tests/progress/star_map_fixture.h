// A small star map built in code: a progress tracker, level buttons with planets, number labels,
// award slots and successors, constellations, the planet-line template and the arrow.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "audio/audio_components.h"
#include "board/board_components.h"
#include "board/line.h"
#include "bridge/game_host.h"
#include "engine/backend/headless/headless_harness.h"
#include "engine/input/camera.h"
#include "engine/platform/memory_settings_store.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "game/game.h"
#include "progress/constellation.h"
#include "progress/level_button.h"
#include "progress/progress_components.h"
#include "progress/progress_tracker.h"

// Builds a star map in a headless scene, so that tests can play successes and restarts without
// scene files. The plan gives levels, successors and constellations as plain numbers, and the
// StarMap constructor turns them into buttons, templates and components and hands these to the
// tracker. Construction runs no frames: a test may still change the store or the tracker's lists,
// then calls startAndRestore and reports successes through solved, which goes by way of the game.
// The results are read from the store, the tracker and the picture helpers. Level numbers in a
// plan must lie between 1 and its number of levels, as they are used as indexes unchecked.
struct StarMapPlan {
    int levels = 5;                                // buttons 1..levels (entry 0 stays empty)
    std::map<int, std::vector<int>> successors;    // UnlockOnSuccess by level number
    std::vector<std::vector<int>> constellations;  // neededLevels by level number
};

// The settings store outlives the scene, as the real one outlives a run; a second map on the same
// store is the next start of the game.
class StarMap {
public:
    explicit StarMap(engine::MemorySettingsStore& store, const StarMapPlan& plan = {})
        : harness(std::make_unique<engine::HeadlessHarness>(MOONSHIFT_DATA_DIR, &store)) {
        // The templates below name their components by type, such as "Line", so the types are
        // registered before any template is read.
        moonshift::registerBoardComponents(harness->registry);
        moonshift::registerAudioComponents(harness->registry);
        moonshift::registerProgressComponents(harness->registry);
        engine::Scene& scene = *harness->scene;
        engine::TemplateLibrary& library = *harness->templates;

        engine::Object& camera = scene.create("Main Camera");
        camera.tag = "MainCamera";
        camera.localPosition = {0, 0, -50};
        camera.addComponent<engine::Camera>().halfHeight = 8;

        engine::Object& root = scene.create("Progress");
        progress = &root.addComponent<moonshift::ProgressTracker>();
        // The order matters: finished, in time, within the steps, matching both the award slots
        // and the digits of a saved record.
        progress->awardsForLevels = {"award-complete.svg", "award-time.svg", "award-steps.svg"};
        progress->numberLabelTemplate =
            library.fromJson("number",
                             {{"name", "Number"}, {"components", {{{"type", "TextRenderer"}, {"text", "x"}}}}});
        // The alpha of 0.5 is the full strength of a line; the tests on fading and on newly drawn
        // lines compare against it.
        progress->planetLineTemplate =
            library.fromJson("planet line", {{"name", "Planet Line"},
                                             {"components",
                                              {{{"type", "LineRenderer"},
                                                {"width", 0.08},
                                                {"startColor", {0.8, 0.78, 0.9, 0.5}},
                                                {"endColor", {0.8, 0.78, 0.9, 0.5}}},
                                               {{"type", "Line"}, {"color", {0.8, 0.78, 0.9, 0.5}}}}}});
        folder = &scene.create("Planet Lines");
        progress->planetLinesFolder = folder;
        arrow = &scene.create("Last Played Arrow");
        progress->lastPlanetArrow = arrow;

        const engine::TemplateRef planet =
            library.fromJson("planet", {{"name", "Planet"},
                                        {"components", {{{"type", "SpriteRenderer"}, {"picture", "planet-01.svg"}}}}});
        const engine::TemplateRef locked =
            library.fromJson("locked",
                             {{"name", "Locked"},
                              {"components", {{{"type", "SpriteRenderer"}, {"picture", "planet-locked.svg"}}}}});

        // One entry more than there are levels, so that a level number is its own index. Five
        // levels give six entries, with entry 0 left null in both lists.
        buttons.assign(static_cast<std::size_t>(plan.levels) + 1, nullptr);
        progress->levelButtons.assign(buttons.size(), nullptr);
        for (int n = 1; n <= plan.levels; ++n) {
            engine::Object& spot = scene.create("Level " + std::to_string(n));
            // Odd levels stand on the left and even ones on the right, each 3 units above the one
            // before: level 3 at (-2, 9), level 4 at (2, 12). No two share a place, so a position
            // identifies a level.
            spot.localPosition = {n % 2 ? -2.0f : 2.0f, 3.0f * static_cast<float>(n), 0};
            engine::Object& object = scene.create("Level Button " + std::to_string(n), &spot);
            object.addComponent<engine::SpriteRenderer>().picture = "planet-locked.svg";
            moonshift::LevelButton& button = object.addComponent<moonshift::LevelButton>();
            button.levelNumber = n;
            // Level 1 is open through the scene alone and has no record, which is why a fresh
            // store stays without its key.
            button.unlocked = n == 1;
            button.planetPrefab = planet;
            button.lockedTemplate = locked;
            for (int slot = 0; slot < 3; ++slot) {
                // The places are children of the button, so they account for three of the children
                // a test counts on it.
                engine::Object& place = scene.create("Award " + std::to_string(slot), &object);
                auto& sprite = place.addComponent<engine::SpriteRenderer>();
                sprite.picture = "award-empty.svg";
                button.awardPlaces.push_back(&sprite);
            }
            buttons[static_cast<std::size_t>(n)] = &button;
            progress->levelButtons[static_cast<std::size_t>(n)] = &button;
        }
        // A second pass, because a successor usually has a higher number and its button must exist
        // before it can be pointed to. The entry {2, {3, 4}} gives button 2 two pointers, in that
        // order.
        for (const auto& [from, to] : plan.successors)
            for (int n : to)
                buttons[static_cast<std::size_t>(from)]->unlockOnSuccess.push_back(
                    buttons[static_cast<std::size_t>(n)]);
        for (std::size_t c = 0; c < plan.constellations.size(); ++c) {
            engine::Object& object = scene.create("Constellation " + std::to_string(c));
            auto& label = object.addComponent<engine::TextRenderer>();
            auto& formation = object.addComponent<moonshift::Constellation>();
            formation.label = &label;
            // The name follows the index in the plan, from 0, and is what the label shows once the
            // constellation is complete. Until then the tests expect a question mark.
            formation.name = "Constellation " + std::to_string(c);
            formation.achievementKey = "c" + std::to_string(c);
            for (int n : plan.constellations[c]) formation.neededLevels.push_back(buttons[static_cast<std::size_t>(n)]);
            // Listed twice: the tracker works with its own list, the tests read this one.
            formations.push_back(&formation);
            progress->constellations.push_back(&formation);
        }
    }

    // The restore runs 1 s after the tracker starts; a few frames more let everything settle.
    void startAndRestore() { harness->seconds(1.1); }

    // Valid for 1 up to the number of levels. A number past the end throws, but 0 finds the null
    // entry and must not be asked for.
    moonshift::LevelButton& button(int n) const { return *buttons.at(static_cast<std::size_t>(n)); }
    game::Game& game() const { return moonshift::gameOf(*harness->scene); }
    // The game keeps a level solved with these awards, as a solving move would have it kept.
    void solved(int n, bool time, bool steps) const { game().progress().levelSolved(n, {true, time, steps}); }
    // Looks at the planet the button holds now, so the answer changes when an unlock replaces it.
    // A missing planet or renderer gives an empty string, which a comparison reports as a plain
    // mismatch.
    std::string planetPicture(int n) const {
        const engine::Object* planet = button(n).planet.get();
        const auto* sprite = planet ? planet->getComponent<engine::SpriteRenderer>() : nullptr;
        return sprite ? sprite->picture : "";
    }
    std::string awardPicture(int n, int slot) const {
        return button(n).awardPlaces.at(static_cast<std::size_t>(slot))->picture;
    }

    // Owns the scene, and with it everything the raw pointers below refer to. They are valid only
    // as long as this StarMap lives.
    std::unique_ptr<engine::HeadlessHarness> harness;
    moonshift::ProgressTracker* progress = nullptr;
    engine::Object* folder = nullptr;
    engine::Object* arrow = nullptr;
    std::vector<moonshift::LevelButton*> buttons;  // by level number; entry 0 empty
    std::vector<moonshift::Constellation*> formations;
};
