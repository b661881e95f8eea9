// The screen flow: the star map, the level on screen, and every change of screen between them, as the
// game's screen machine decides them. The flow shows each change (the curtain, the camera, the level
// made and taken away); which change may run, waits or is refused is the machine's to say.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "audio/level_presence.h"
#include "board/level_host.h"
#include "board/level_parameters.h"
#include "board/rules/board_code.h"
#include "board/rules/board_generator.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/template_ref.h"
#include "engine/time/routine.h"
#include "flow/board_code_notice.h"
#include "game/level_origin.h"
#include "game/listeners.h"
#include "game/screen_machine.h"
#include "progress/level_launcher.h"
#include "tutorial/tutorial_host.h"

namespace engine {
class TextRenderer;
}
namespace game {
class Game;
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
class TypedNote;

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
    void awake() override;   // serves as the flow; checks the curtain's template and colours
    void start() override;   // takes the star-map menu under the camera group
    void update() override;  // a piece of work on the generated boards asked for

    // A change of screen runs; a request made now waits for it or is refused (the screen machine).
    bool busy() const;
    game::Game& game() const;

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
    engine::Ref<TypedNote> noHintNote;  // what a hint says when it has no move to show
    engine::TemplateRef introTemplate;  // the intro, made when it is opened
    engine::Ref<TutorialIntro> intro;   // the intro now in the scene, if any
    // Generated boards are made a piece at a time: this many positions of the generator's searches
    // a frame, and the larger number while the closed curtain waits for the board it hides.
    int generationPerFrame = 5000;
    int generationPerFrameWaiting = 40000;
    engine::TemplateRef dailyPlanet;               // the picture at the planet's place for today's board
    engine::TemplateRef sharedPlanet;              // the same for a board opened by its code
    engine::Ref<BoardCodeNotice> boardCodeNotice;  // says why a board's code opened nothing
    // The way out of an intro played again from the star map; on screen with it, over the view.
    engine::Ref<engine::Object> introSkipButton;

    // The start-up: 1 s, the 4 s glide to the level played last (or the first), then the star map;
    // one change of screen from the first frame to the star map's set-up.
    engine::Routine startToStarMap();
    engine::Routine showStarMap();  // its music, lines, menu and random-mode button
    // The level of `button`, built in this frame at the level spot, with its menu.
    void spawnLevel(LevelButton& button);
    // A level of `mode`'s pool, built in this frame at the level spot, with its menu (the restart
    // only in the random mode proper).
    void spawnModeLevel(ModeSelect& mode, const engine::TemplateRef& drawn);
    // A generated board, built in this frame at the level spot as a level of `origin`, with its menu.
    void spawnGeneratedLevel(const board::GeneratedBoard& made, const game::LevelOrigin& origin,
                             const LevelParameters& parameters);
    void spawnGeneratedLevel(const board::GeneratedBoard& made, const game::LevelOrigin& origin, ModeSelect& mode);
    // The camera at the level spot, the level before gone, the level music, and `made` built there.
    void replaceLevel(const board::GeneratedBoard& made, const game::LevelOrigin& origin,
                      const LevelParameters& parameters);
    // A board that could not be made: logged, the star map followed again, the player told at the
    // star map; false for the change that wanted it.
    bool boardNotMade(const std::string& why);
    void showLevelMenu(bool canRestart);
    void showStarMapMenu();
    void hideMenus();

    // Screen changes: each is asked of the screen machine, and runs now, once the change under way
    // has ended, or not at all (the reason in the log). The decision is returned.
    game::ScreenDecision play(LevelButton& button) override;  // runs on the button, which lives as long as the star map
    game::ScreenDecision playMode(
        ModeSelect& mode) override;  // from the star map a new series, from a level of it the next
    void moveStarMapTo(float height) override;
    // Today's board (the game's clock says which day it is), made while the curtain closes.
    game::ScreenDecision playDaily() override;
    // A board by its code: a code that cannot be read, of another version, or of no board the
    // generator can make opens nothing and the star map says why. The game's own request (the
    // command line's, the address's), so it waits for the opening glide.
    game::ScreenDecision openBoard(const std::string& code);
    // From a tutorial level the way back leads to the intro.
    game::ScreenDecision backToStarMap();
    // What the way back asks for from the screen shown now.
    game::ScreenRequest backRequest() const;
    // The end of the intro's launch: the star map as a first start finds it, the intro's music
    // fading back to the player's volume rather than the star-map piece cutting in; the intro goes.
    game::ScreenDecision backToStarMapFromIntro();
    game::ScreenDecision nextLevel(bool byPlayer = true);
    game::ScreenDecision restartLevel();
    bool changingScreen() const override { return busy(); }
    game::ScreenDecision preview(const game::ScreenRequest& request) const override;
    bool levelShown() const override { return static_cast<bool>(level); }
    // Taps on the level's robots act now.
    bool canPlay() const;

    // TutorialHost: the intro and the chain of tutorial levels.
    void continueTutorial() override { nextLevel(false); }
    void playFromIntro(TutorialIntro& shown, LevelButton& first) override;
    void openIntro() override;
    void leaveIntro() override { backToStarMapFromIntro(); }
    void skipIntro() override;
    // The intro (or one of its tutorial levels) is on screen and its player has seen it before: it
    // may be left at once, by the skip button, Escape or the back button.
    bool introSkippable() const;

    // A fresh curtain over the camera, closing (the one before goes); null without a template.
    Curtain* closeCurtain(engine::Color first, engine::Color second,
                          const std::optional<std::string>& label = std::nullopt);
    Curtain* curtain() const { return curtain_.get(); }

    // LevelHost: what the level on screen asks of the screen around it.
    void showCounters(CounterType counters, engine::Color color) override;
    void hideCounters() override;
    bool countersShown() const override;
    void showAwards(bool timeAward, bool stepsAward) override;
    void removeAwards() override;
    engine::Routine shakeCamera(float delay) override;
    void menuForPlay() override { showLevelMenu(true); }
    void menuForEnd() override;
    void sayNoHint(bool pastLimit) override;
    void showLevelName(const std::string& name) override;
    engine::Object* planetSpot() const override { return planetPosition.get(); }

private:
    engine::Ref<Curtain> curtain_;
    game::Subscription erased_;

    // A request with what it is about: the button, mode or intro the machine's request cannot hold.
    struct Asked {
        game::ScreenRequest request;
        engine::Ref<LevelButton> button;
        engine::Ref<ModeSelect> mode;
        engine::Ref<TutorialIntro> intro;
        std::string code;  // a board's code
    };
    std::optional<Asked> waiting_;  // the request the machine holds back until the change ends
    bool waitingForBoard_ = false;  // a closed curtain waits for a board being made
    std::deque<std::pair<std::string, engine::TemplateRef>> boardTemplates_;  // the boards built lately, by code
    // The level of a generated board, made at the level spot with its origin, not yet built.
    Level* makeGeneratedLevel(const board::GeneratedBoard& made, const game::LevelOrigin& origin);
    std::optional<BoardCodeFault> untoldFault_;  // told once the star map shows
    game::ScreenDecision ask(Asked asked);
    void run(const Asked& asked);
    // The change under way has ended with `now` on screen; a request that waited is decided again.
    void finishChange(game::Screen now);
    void logDecision(const game::ScreenDecision& decision) const;

    // The one outline of every change of screen: the curtain closes (its colours swapped for the way
    // back) with `label`; once closed, `change`, which says whether to wait `settle` seconds and then
    // run `settled`, and which screen the change leads to; the curtain opens; the change ends (once
    // the curtain has opened, with `waitForOpening`), then `done`, or, with `finishes` off, done
    // finishes it itself. Every step is skipped once the flow is gone.
    struct Change {
        bool swapped = false;
        std::optional<std::string> label;
        std::function<bool(game::Screen& arrives)> change;
        float settle = 0;
        std::function<void()> settled;
        // Waited on, frame by frame, once the curtain has closed and before `change` (a board
        // still being made).
        std::function<bool()> ready;
        bool waitForOpening = false;
        std::function<void()> done;
        bool finishes = true;
    };
    engine::Routine changeScreen(Change change);
    // The changes themselves, once the machine has let them start.
    engine::Routine levelChange(engine::Ref<LevelButton> button);
    void modeChange(ModeSelect& mode);
    // Fresh boards the generator could not make, in a row, before the mode gives up on one.
    static constexpr int kFreshBoardRedraws = 3;
    void dailyChange();
    void boardChange(const std::string& code);
    // Asks for the board first of all and says whether it is made; the frames meanwhile work harder.
    bool boardReady(const board::BoardRequest& request);
    // The generated board shown, or the fault that kept it from showing, told on the star map.
    void tellBoardFault(BoardCodeFault fault);
    void nextLevelChange();
    void restartChange();
    void backToStarMapChange();
    void introChange();
    void leaveIntroChange();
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
    void showIntroSkipButton(bool shown);
    // Where the level about to be made comes from, for what solving it earns.
    static game::LevelOrigin originOf(const LevelButton& button);
};

}  // namespace moonshift
