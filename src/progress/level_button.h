// A level's button on the star map: its planet (or the locked placeholder), number label and award
// slots, the parameters the level is played with, and the levels it unlocks. Whether it is unlocked
// and which awards it holds is the game's progress; the button shows it.
#pragma once

#include <string>
#include <vector>

#include "board/level_parameters.h"
#include "engine/scene/ref.h"
#include "engine/scene/template_ref.h"
#include "game/awards.h"
#include "ui/button.h"

namespace engine {
class SpriteRenderer;
}

namespace moonshift {

class ProgressTracker;

class LevelButton : public Button {
public:
    MOONSHIFT_COMPONENT(LevelButton)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;       // makes `levelTemplate` from the level file the scene data names
    void checkFiles() override;  // reads and checks the level file before the game starts
    // Replaces the button's own start-up (the rest position stays at the origin): label,
    // planet, and the editing placeholder switched off.
    void start() override;
    void onTap() override;

    engine::TemplateRef levelTemplate;  // the board built when the level starts
    int levelNumber = 0;
    std::string customLevelName;
    bool unlocked = false;  // open from the start, without a record (the first planet, the tutorial)
    std::vector<engine::Ref<LevelButton>> unlockOnSuccess;
    CounterType counterType = CounterType::None;
    bool randomize = false;
    bool dropRobots = false;
    bool showAwards = true;
    float timeFactor = 2;
    int stepsFactor = 0;
    std::vector<engine::Ref<engine::SpriteRenderer>> awardPlaces;  // completion, time, steps
    engine::TemplateRef lockedTemplate;
    engine::TemplateRef planetPrefab;
    engine::Ref<engine::Object> planet;  // the planet or placeholder now on the map, a child of the button
    bool isTutorial = false;
    bool backToMenuAfterComplete = false;
    engine::Ref<LevelButton> customNextLevel;

    // The level file below the data folder; `levelTemplate` is made from it.
    std::string levelFile;

    void spawnNumberLabel();
    // The planet (or the locked placeholder) and the award pictures as the progress has them.
    void showEarnedAwards();
    // Whether the level may be played, and its awards, as the game's progress holds them.
    bool isUnlocked() const;
    game::Awards awards() const;
    bool finished() const { return awards().completed; }

    // What the level takes from its button when it is set up (Level::setValues).
    LevelParameters parameters() const;
    // The label text: the custom name, else the number.
    std::string labelText() const;

    // The planet when the level is unlocked, else the locked placeholder.
    void spawnPlanet();

private:
    void loadLevelFile();
    void spawnPlanet(bool open);
    ProgressTracker* progress() const;
    std::vector<std::string> emptyAwardPictures_;  // what each award place shows while not earned
};

}  // namespace moonshift
