// The screen flow's generated boards: today's board, a board by its code and the random mode's fresh
// boards, each made a piece at a time across the frames (ahead of time where it can be, behind the
// closed curtain where it cannot) and built as a level like any other.
#include <algorithm>
#include <string>
#include <utility>

#include "audio/music.h"
#include "board/level.h"
#include "board/level_template.h"
#include "board/palette.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "flow/board_code_notice.h"
#include "flow/camera_rig.h"
#include "flow/screen_flow.h"
#include "game/game.h"
#include "progress/mode_select.h"

namespace moonshift {

namespace {

using Kind = game::ScreenRequest::Kind;

constexpr const char* kSpotTemplate = "scenes/board.json#base";

// A generated board as a level of the game: its fixed start, and the fewest moves the generator's
// check found, so that building it solves nothing again.
board::LevelData playedLevelOf(const board::GeneratedBoard& made) {
    board::LevelData level = made.level;
    level.dontSolve = true;
    level.stepsRequiredPreset = made.target.minMoves;
    return level;
}

// What a generated board takes that is not the random mode's: its name on the curtain and the
// level, the robots dropping in, and budgets that leave room for the time and steps awards.
LevelParameters generatedParameters(std::string name, engine::TemplateRef planet) {
    LevelParameters p;
    p.customLevelName = std::move(name);
    p.randomize = false;
    p.timeFactor = 3.0f;
    p.stepsFactor = 2;
    p.dropRobots = true;
    p.showAwards = true;
    p.counterType = CounterType::Both;
    p.planetPrefab = std::move(planet);
    p.levelNumber = -1;
    return p;
}

}  // namespace

void ScreenFlow::update() {
    game::BoardMaker& boards = game().boards();
    if (boards.idle()) {
        waitingForBoard_ = false;
        return;
    }
    boards.work(
        static_cast<std::size_t>(std::max(1, waitingForBoard_ ? generationPerFrameWaiting : generationPerFrame)));
}

bool ScreenFlow::boardReady(const board::BoardRequest& request) {
    game::BoardMaker& boards = game().boards();
    if (boards.made(request)) {
        waitingForBoard_ = false;
        return true;
    }
    boards.want(request, true);
    waitingForBoard_ = true;
    return false;
}

void ScreenFlow::tellBoardFault(BoardCodeFault fault) {
    // Told on the star map: a fault found while another screen shows, or while a change runs, waits
    // for the star map (finishChange tells it).
    const game::ScreenMachine& screens = game().screens();
    if (screens.screen() != game::Screen::starMap || screens.changing()) {
        untoldFault_ = fault;
        return;
    }
    untoldFault_.reset();
    if (boardCodeNotice) boardCodeNotice->show(fault);
}

Level* ScreenFlow::makeGeneratedLevel(const board::GeneratedBoard& made, const game::LevelOrigin& origin) {
    engine::TemplateLibrary* library = scene().templates();
    if (!library) return nullptr;
    // A board played lately is not described again.
    engine::TemplateRef described;
    for (const auto& [code, kept] : boardTemplates_)
        if (code == made.code) described = kept;
    if (!described) {
        described = makeLevelTemplate(*library, playedLevelOf(made), kSpotTemplate, scene().service<Palette>());
        boardTemplates_.emplace_back(made.code, described);
        if (boardTemplates_.size() > 4) boardTemplates_.pop_front();
    }
    const engine::Object* at = levelSpot.get();
    Level& built = instantiateLevel(scene(), described, at ? at->position() : engine::Vec3{}, at ? at->rotation() : 0);
    level = &built;
    levelButton.reset();
    mode.reset();
    built.setHost(*this);
    built.origin = origin;
    // The same line on every platform, for holding one build's board against another's.
    engine::log("board " + made.code + ": " + board::describeTarget(made.target) + ", fingerprint " +
                board::boardFingerprint(made));
    return &built;
}

void ScreenFlow::spawnGeneratedLevel(const board::GeneratedBoard& made, const game::LevelOrigin& origin,
                                     const LevelParameters& parameters) {
    Level* built = makeGeneratedLevel(made, origin);
    if (!built) return;
    built->setValues(parameters);
    built->buildLevel();
    showLevelMenu(true);
}

void ScreenFlow::spawnGeneratedLevel(const board::GeneratedBoard& made, const game::LevelOrigin& origin,
                                     ModeSelect& from) {
    Level* built = makeGeneratedLevel(made, origin);
    if (!built) return;
    mode = &from;
    from.curLevel = built;
    built->setValues(from.parameters());
    built->buildLevel();
    showLevelMenu(from.randomMode);
}

void ScreenFlow::replaceLevel(const board::GeneratedBoard& made, const game::LevelOrigin& origin,
                              const LevelParameters& parameters) {
    const engine::Object* at = levelSpot.get();
    if (CameraRig* camera = rig()) camera->jumpTo(at ? at->position() : engine::Vec3{});
    destroyLevel();
    if (Music* music = scene().service<Music>()) music->startLevelMusic(false);
    spawnGeneratedLevel(made, origin, parameters);
}

bool ScreenFlow::boardNotMade(const std::string& why) {
    engine::log(why);
    if (CameraRig* camera = rig()) camera->followStarMap(true);
    untoldFault_ = BoardCodeFault::noBoard;
    return false;
}

game::ScreenDecision ScreenFlow::playDaily() {
    // Made from the tap on: most of it is done before the curtain has closed.
    if (const std::optional<board::BoardRequest> today = game().dailyBoard(game().today()))
        game().boards().want(*today, true);
    return ask({{Kind::openDaily}, {}, {}, {}, {}});
}

void ScreenFlow::dailyChange() {
    if (CameraRig* camera = rig()) camera->followStarMap(false);
    const game::Date day = game().today();
    Change c;
    c.label = day.text();
    c.ready = [this, day] {
        const std::optional<board::BoardRequest> today = game().dailyBoard(day);
        return !today || boardReady(*today);
    };
    c.change = [this, day](game::Screen& arrives) {
        const std::optional<board::BoardRequest> today = game().dailyBoard(day);
        const board::GenerationResult* made = today ? game().boards().made(*today) : nullptr;
        if (!made || !made->ok())
            return boardNotMade("today's board (" + day.text() +
                                ") could not be made: " + (made ? made->failure : std::string("every attempt failed")));
        const board::GeneratedBoard board = *made->board;
        replaceLevel(board, game::LevelOrigin::dailyBoard(day, board.code),
                     generatedParameters(day.text(), dailyPlanet));
        arrives = level ? game::Screen::level : game::Screen::starMap;
        return true;
    };
    c.settle = 0.6f;
    startRoutine(changeScreen(std::move(c)));
}

game::ScreenDecision ScreenFlow::openBoard(const std::string& code) {
    const board::DecodedBoardCode decoded = board::decodeBoardCode(code);
    if (!decoded.ok()) {
        engine::log("board code \"" + code + "\" refused: " + decoded.problem);
        tellBoardFault(decoded.fromOtherVersion() ? BoardCodeFault::otherVersion : BoardCodeFault::damaged);
        game::ScreenDecision refused;
        refused.request = {Kind::openBoard, -1, false};
        refused.reason = decoded.problem;
        return refused;
    }
    // Made from now on, also while the opening glide runs.
    game().boards().want(*decoded.request, true);
    Asked asked{{Kind::openBoard, -1, false}, {}, {}, {}, code};
    return ask(std::move(asked));
}

void ScreenFlow::boardChange(const std::string& code) {
    const std::optional<board::BoardRequest> request = board::decodeBoardCode(code).request;
    if (!request) {
        finishChange(game().screens().screen());
        return;
    }
    if (CameraRig* camera = rig()) camera->followStarMap(false);
    Change c;
    c.label = code;
    c.ready = [this, r = *request] { return boardReady(r); };
    c.change = [this, r = *request](game::Screen& arrives) {
        const board::GenerationResult* made = game().boards().made(r);
        if (!made || !made->ok())
            return boardNotMade("board code refused: " + (made ? made->failure : std::string("it was not made")));
        const board::GeneratedBoard board = *made->board;
        replaceLevel(board, game::LevelOrigin::sharedBoard(board.code), generatedParameters(board.code, sharedPlanet));
        arrives = level ? game::Screen::level : game::Screen::starMap;
        return true;
    };
    c.settle = 0.6f;
    startRoutine(changeScreen(std::move(c)));
}

}  // namespace moonshift
