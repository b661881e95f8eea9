// A level's button on the star map: its planet (or the locked placeholder), number label and award
// slots, the parameters the level is played with, its saved progress and the levels it unlocks.
#pragma once

#include <string>
#include <vector>

#include "board/level_parameters.h"
#include "engine/scene/ref.h"
#include "engine/scene/template_ref.h"
#include "progress/button_class.h"

class GameManager;
class GameProgress;

namespace engine {
class SpriteRenderer;
}

class LevelSelect : public ButtonClass {
public:
    MOONSHIFT_COMPONENT(LevelSelect)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;  // makes `Level` from the level file the scene data names
    // Replaces the button's own start-up (the rest position stays at the origin): singletons, label,
    // planet, and the editing placeholder switched off.
    void start() override;
    void DoButton() override;

    engine::Ref<::GameManager> GameManager;    // taken at start-up
    engine::Ref<::GameProgress> GameProgress;  // taken at start-up
    engine::TemplateRef Level;                 // the board built when the level starts
    int LevelNumber = 0;
    std::string customLevelName;
    bool unlocked = false;
    std::vector<engine::Ref<LevelSelect>> UnlockOnSuccess;
    ::counterType counterType = ::counterType::None;
    bool randomize = false;
    bool dropItems = false;
    bool showAwards = true;
    float timeFaktor = 2;
    int stepsFaktor = 0;
    bool Finished = false;
    bool FinishedTime = false;
    bool FinishedSteps = false;
    std::vector<engine::Ref<engine::SpriteRenderer>> AwardPlaces;  // completion, time, steps
    engine::TemplateRef LockedObj;
    engine::TemplateRef PlanetPrefab;
    engine::Ref<engine::Object> Planet;  // the planet or placeholder now on the map, a child of the button
    bool isTutorial = false;
    bool backToMenuAfterComplete = false;
    engine::Ref<LevelSelect> customNextLevel;

    // The level file below the data folder (scene data "Level"); `Level` is made from it.
    std::string LevelFile;

    void GetPlanetNr();
    void CheckPrefs();
    void CheckAward();
    void UnlockNext();
    void Unlock();

    // What the level takes from its button when it is set up (Level::SetValues).
    LevelParameters Parameters() const;
    // The label text: the custom name, else the number.
    std::string LabelText() const;

private:
    void GetPlanet();
    ::GameProgress* progress() const;
};
