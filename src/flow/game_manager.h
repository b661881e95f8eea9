// The one scene-wide controller of the game flow: the camera rig, the level on screen, the flags
// that guard screen changes and taps, and the calls a level makes on the screens around it.
#pragma once

#include "board/level_parameters.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"

class LevelManager;
class GUIAwardsAndButtons;

namespace engine {
class TextRenderer;
}

class GameManager : public engine::Component {
public:
    MOONSHIFT_COMPONENT(GameManager)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;  // becomes the instance
    void start() override;  // finds the camera rig
    void onDestroy() override;

    engine::Ref<engine::Object> camGroup;  // the camera's parent; filled when first started

private:
    engine::Ref<engine::Object> cam;  // the object tagged "MainCamera"

public:
    static inline engine::Ref<GameManager> instance;

    bool busy = false;     // a screen change runs; further requests are dropped
    bool canPlay = false;  // taps on pieces act; only the level sets and clears it
    engine::Ref<LevelManager> CurrentLevel;
    engine::Ref<engine::Object> LevelCamPos;  // where levels are made and the camera group stands
    engine::Ref<engine::Object> PlanetPos;    // where a level's planet picture goes
    engine::Ref<engine::TextRenderer> LevelName;

    // A short shake of the camera after `delay`, run as a routine of the caller; `amount` is not used.
    // The operations a level calls are virtual so that the screens still to come, and tests, can
    // stand in for them.
    virtual engine::Routine SweetCameraShake(float amount, float delay);

    // The counters and the awards panel arrive with the screens of the next stage; until then these
    // show nothing, and a level plays without counters or panel.
    virtual void GetCounter(::counterType counters, engine::Color color);
    virtual void DisableAllCounters();
    virtual void enableGameScreenMenu(bool canRestart);
    virtual GUIAwardsAndButtons* GetGUIAwards();

    // The camera, found when first needed (a level may be built before the manager has started).
    engine::Object* camera();
};
