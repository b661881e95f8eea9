// The one scene-wide controller of the game flow: the camera rig, the level on screen, the curtain,
// the menus, the counters and the awards panel, and every change of screen between them.
#pragma once

#include <string>
#include <vector>

#include "audio/level_presence.h"
#include "board/level_host.h"
#include "board/level_parameters.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/template_ref.h"
#include "engine/time/routine.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "progress/level_launcher.h"

class Counter;
class GUIAwardsAndButtons;
class GUICounter;
class Level;
class Menu;
class ModeSelect;
class Vorhang;

namespace engine {
class TextRenderer;
}

namespace moonshift {
class LevelButton;
class SmoothFollow;
}  // namespace moonshift

class GameManager : public engine::Component,
                    public LevelHost,
                    public moonshift::LevelLauncher,
                    public moonshift::LevelPresence {
public:
    MOONSHIFT_COMPONENT(GameManager)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;  // becomes the instance
    void start() override;  // finds the camera rig and takes the star-map menu under the camera group
    void onDestroy() override;

    engine::Ref<engine::Object> camGroup;  // the camera's parent; filled when first started

private:
    engine::Ref<engine::Object> cam;  // the object tagged "MainCamera"
    engine::Ref<moonshift::SmoothFollow> camSmoothFollow;

public:
    static inline engine::Ref<GameManager> instance;

    bool busy = false;  // a screen change runs; further requests are dropped

private:
    bool inStarsMenu = false;
    bool canPlay_ = false;  // taps on robots act; only the level sets and clears it

public:
    engine::Ref<Level> CurrentLevel;
    engine::Ref<moonshift::LevelButton> currentLevelSelect;  // the button of the level on screen; null for none
    engine::Ref<engine::Object> MenuCamPos;   // its x is the star map's column
    engine::Ref<engine::Object> LevelCamPos;  // where levels are made and the camera group stands
    engine::Ref<Menu> MainScreenMenu;
    // The star map's shortcut to the random mode (its sprite is faded); the button's class arrives with
    // the random mode, so the object is held.
    engine::Ref<engine::Object> GoToRandomButton;
    engine::Ref<Menu> GameScreenMenu;
    engine::Ref<::GUICounter> GUICounter;
    std::vector<engine::Ref<Counter>> Counters;  // 0 score, 1 time, 2 steps
    engine::TemplateRef GUIAwardsPrefab;
    engine::Ref<GUIAwardsAndButtons> GUIAwards;
    engine::TemplateRef VorhangPrefab;

private:
    engine::Ref<Vorhang> CurrentVorhang;

public:
    std::vector<engine::Color> standardVorhangColors;  // A and B
    // The curve of the camera's menu moves; scene data gives its key frames (time, value, in-tangent,
    // out-tangent for each key).
    engine::Easing CamMenuMoveEase{engine::Ease::InOutCubic};
    std::vector<float> CamMenuMoveEaseKeys;
    engine::Ref<engine::Object> PlanetPos;  // where a level's planet picture goes
    engine::Ref<engine::TextRenderer> LevelName;
    // The intro tutorial screens and the random mode come with their own classes; until then these
    // stay empty and every use of them is skipped.
    engine::Ref<engine::Object> TutorialScreenIntro;
    engine::TemplateRef TutorialScreenPrefab;
    engine::Ref<ModeSelect> RandomMode;

private:
    engine::TweenRef tween;  // the last time-shake of the camera
    engine::TweenRef menuGlide;  // the camera's last glide to or from a menu

public:
    // Star map and levels.
    engine::Routine InitializeGame();
    void allowCamMovement(bool allow);
    void SpawnGame(moonshift::LevelButton& levelSelect);
    // The operations a level calls are virtual so that tests can watch them.
    virtual void enableGameScreenMenu(bool canRestart);
    void enableMainMenu();
    void DisableAllMenus();

    // Counters and awards panel.
    // Shows exactly the counters of a level: whatever another level showed is hidden first.
    virtual void GetCounter(::counterType counters, engine::Color color);
    virtual void DisableAllCounters();  // the counter pair and the stand-alone counters
    bool countersShown() const override;  // the pair or a stand-alone counter is on screen
    virtual GUIAwardsAndButtons* GetGUIAwards();

    // Screen changes. Requests while busy are dropped.
    void ReturnToMenuFromLevel(bool fromTutorial);
    // Star map to a level; the caller runs it as its own routine (a level button on itself).
    engine::Routine SwitchToLevelFromMenu(moonshift::LevelButton& L);
    void DoSwitchToLevelFromMenu(moonshift::LevelButton& L);  // the same, run on the manager
    // The star map's requests: the switch runs on the button, which lives as long as the star map.
    void play(moonshift::LevelButton& button) override;
    bool changingScreen() const override { return busy; }
    bool levelShown() const override { return static_cast<bool>(CurrentLevel); }
    void ContinueToNextLevel();
    void RestartSameLevel();
    void GoToLastPlayedOrMenu();  // the 4 s glide at start-up; returns at once
    engine::Routine DoReturnToMenuFromLevel(bool fromTutorial);
    engine::Routine DoContinueToNextLevel();
    engine::Routine DoContinueToNextLevel(moonshift::LevelButton& nextTutorial);
    engine::Routine DoRestartSameLevel();

    // Camera.
    void MoveCameraGroup(engine::Vec3 newPos);
    void MoveCameraSmooth(engine::Vec3 newPos);
    void MoveCameraSmooth(engine::Vec3 newPos, bool camMovement);
    void MoveCameraSmoothBackToNormal();
    void MoveCameraWithFollowObj(float y);
    // The page of an open menu moved (the window changed shape): the camera stands on it at once, and
    // a glide still on its way ends now, with what it does at its end.
    void FollowMenuPage(engine::Vec3 newPos);
    // A short shake of the camera after `delay`, run as a routine of the caller; `amount` is not used.
    virtual engine::Routine SweetCameraShake(float amount, float delay);
    void TimeCameraShake();
    void StopCameraShake();

    // Curtain.
    void DoVorhang(engine::Color color1, engine::Color color2);
    void DoVorhang(engine::Color color1, engine::Color color2, const std::string& levelNr);

    // The camera, found when first needed (a level may be built before the manager has started).
    engine::Object* camera();
    Vorhang* currentVorhang() const { return CurrentVorhang.get(); }
    bool isInStarsMenu() const { return inStarsMenu; }
    const engine::TweenRef& timeShake() const { return tween; }

    // LevelHost: what the level on screen asks of the game.
    void setCanPlay(bool allowed) override { canPlay_ = allowed; }
    bool canPlay() const override { return canPlay_; }
    void showCounters(::counterType counters, engine::Color color) override { GetCounter(counters, color); }
    void hideCounters() override { DisableAllCounters(); }
    void showAwards(bool timeAward, bool stepsAward) override;
    void removeAwards() override;
    void levelSolved(int levelNumber, bool timeAward, bool stepsAward) override;
    engine::Routine shakeCamera(float delay) override { return SweetCameraShake(0, delay); }
    void menuForPlay() override { enableGameScreenMenu(true); }
    void menuForEnd() override;
    void showLevelName(const std::string& name) override;
    engine::Object* planetSpot() const override { return PlanetPos.get(); }

private:
    engine::Routine switchToLevel(engine::Ref<moonshift::LevelButton> L);
    engine::Routine continueTo(engine::Ref<moonshift::LevelButton> next, std::string label);
    engine::Color curtainColor(std::size_t i) const;
    float curtainTime() const;  // T of the curtain now on screen
    void openCurtain();
    void destroyLevel();
    void hideAllCounters();
    // Where the star map stands for the level played last, if one is stored and has a button.
    bool lastPlayedHeight(float& y) const;
    bool randomModeUnlocked() const;
    void showRandomButton();
    void hideRandomButton();
    void startRoutine(engine::Routine routine);
};
