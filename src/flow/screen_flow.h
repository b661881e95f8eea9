// The screen flow: the star map, the level on screen, and every change of screen between them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "audio/level_presence.h"
#include "board/level_host.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/template_ref.h"
#include "engine/time/routine.h"
#include "progress/level_launcher.h"
#include "tutorial/tutorial_host.h"

namespace engine {
class TextRenderer;
}

namespace moonshift {

class CameraRig;
class Level;
class Curtain;
class Hud;
class LevelButton;
class Menu;
class ModeSelect;
class GoToRandomModeButton;
class TutorialIntro;

// A scene service (as itself, the level launcher, the level presence and the tutorials' host); the
// level's host.
class ScreenFlow : public engine::Component,
                   public LevelHost,
                   public LevelLauncher,
                   public LevelPresence,
                   public TutorialHost {
public:
    MOONSHIFT_COMPONENT(ScreenFlow)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;  // serves as the flow; checks the curtain's template and colours
    void start() override;  // takes the star-map menu under the camera group

    bool busy = false;  // a screen change runs; further requests are dropped

    engine::Ref<Level> level;                       // the level on screen
    engine::Ref<LevelButton> levelButton;           // its button; null for none
    engine::Ref<ModeSelect> mode;                   // its mode, for a level of the random mode; else null
    engine::Ref<engine::Object> starMapCameraSpot;  // its x is the star map's column
    engine::Ref<engine::Object> levelSpot;          // where levels are made and the camera group stands
    engine::Ref<Menu> starMapMenu;
    // The star map's shortcut to the random mode (a GoToRandomModeButton; a bare object has its sprite
    // faded the same way).
    engine::Ref<engine::Object> randomModeButton;
    engine::Ref<Menu> levelMenu;
    engine::TemplateRef curtainTemplate;
    std::vector<engine::Color> curtainColours;   // the first and the second half
    engine::Ref<engine::Object> planetPosition;  // where a level's planet picture goes
    engine::Ref<engine::TextRenderer> levelName;
    engine::TemplateRef introTemplate;  // the intro, made when it is opened
    engine::Ref<TutorialIntro> intro;   // the intro now in the scene, if any

    // The start-up: the 4 s glide to the level played last (or the first), then the star map.
    engine::Routine startToStarMap();
    engine::Routine showStarMap();  // its music, lines, menu and random-mode button
    // The level of `button`, built in this frame at the level spot, with its menu.
    void spawnLevel(LevelButton& button);
    // The next level of `mode`, drawn from its pool and built in this frame at the level spot, with
    // its menu (the restart only in the random mode proper).
    void spawnModeLevel(ModeSelect& mode);
    void showLevelMenu(bool canRestart);
    void showStarMapMenu();
    void hideMenus();

    // Screen changes. Requests while busy are dropped.
    void play(LevelButton& button) override;  // runs on the button, which lives as long as the star map
    // The change of screen to the button's level, for the caller to run (it must outlive the change).
    engine::Routine playRoutine(LevelButton& button);
    void playMode(ModeSelect& mode) override;  // from the star map a new series, from a level of it the next
    void moveStarMapTo(float height) override;
    // From a tutorial level the way back leads to the intro.
    void backToStarMap();
    // The end of the intro's launch: the star map as a first start finds it, the intro's music
    // fading back to the player's volume rather than the star-map piece cutting in; the intro goes.
    void backToStarMapFromIntro();
    void nextLevel();
    void restartLevel();
    bool changingScreen() const override { return busy; }
    bool levelShown() const override { return static_cast<bool>(level); }

    // TutorialHost: the intro and the chain of tutorial levels.
    void continueTutorial() override { nextLevel(); }
    engine::Routine playFromIntro(TutorialIntro& shown, LevelButton& first) override;
    void openIntro() override;
    void leaveIntro() override { backToStarMapFromIntro(); }

    // A fresh curtain over the camera, closing (the one before goes); null without a template.
    Curtain* closeCurtain(engine::Color first, engine::Color second,
                          const std::optional<std::string>& label = std::nullopt);
    Curtain* curtain() const { return curtain_.get(); }

    // LevelHost: what the level on screen asks of the game.
    void setCanPlay(bool allowed) override { canPlay_ = allowed; }
    bool canPlay() const override { return canPlay_; }
    void showCounters(CounterType counters, engine::Color color) override;
    void hideCounters() override;
    bool countersShown() const override;
    void showAwards(bool timeAward, bool stepsAward) override;
    void removeAwards() override;
    void levelSolved(int levelNumber, bool timeAward, bool stepsAward) override;
    void modeLevelSolved(int fewestMoves, bool timeAward, bool stepsAward) override;
    engine::Routine shakeCamera(float delay) override;
    void menuForPlay() override { showLevelMenu(true); }
    void menuForEnd() override;
    void showLevelName(const std::string& name) override;
    engine::Object* planetSpot() const override { return planetPosition.get(); }

private:
    bool canPlay_ = false;  // taps on robots act; only the level sets and clears it
    engine::Ref<Curtain> curtain_;
    engine::Ref<Level> scored_;  // the mode's level that has scored: solved again after a restart, it scores no more

    // The one outline of every change of screen: busy; the curtain closes (its colours swapped for the
    // way back) with `label`; once closed, `change`, which says whether to wait `settle` seconds and
    // then run `settled`; the curtain opens; busy ends (once it has opened, with `waitForOpening`),
    // then `done`. Every step is skipped once the flow is gone.
    struct Change {
        bool swapped = false;
        std::optional<std::string> label;
        std::function<bool()> change;
        float settle = 0;
        std::function<void()> settled;
        bool waitForOpening = false;
        std::function<void()> done;
    };
    engine::Routine changeScreen(Change change);
    engine::Color curtainColour(std::size_t i) const;
    void destroyLevel();
    CameraRig* rig() const;
    Hud* hud() const;
    // Where the star map stands for the level played last, if one is stored and has a button.
    bool lastPlayedHeight(float& y) const;
    GoToRandomModeButton* randomModeShortcut() const;
    bool randomModeUnlocked() const;
    void showRandomButton();
    void hideRandomButton();
    void startRoutine(engine::Routine routine);
    // On from a level to `next` (its label on the curtain), with no camera move and no change of music.
    void continueTo(const engine::Ref<LevelButton>& next, std::string label);
    void backToIntroAfterTutorial();
    engine::Routine starMapAfterIntro();
};

}  // namespace moonshift
