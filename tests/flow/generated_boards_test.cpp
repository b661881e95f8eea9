// Generated boards in the shipped game: today's board from the star map's menu with its record per
// date, a board opened by its code (and the codes that open nothing), and the random mode going on
// past its pool with fresh boards made while the board before is played.
#include <gtest/gtest.h>

#include <string>

#include "board/rules/board_code.h"
#include "board/rules/board_generator.h"
#include "engine/render/text_renderer.h"
#include "flow/awards_panel.h"
#include "flow/board_code_notice.h"
#include "flow/counter_pair.h"
#include "flow/menu.h"
#include "game/fresh_boards.h"
#include "main_scene_fixture.h"
#include "progress/daily_board_button.h"
#include "progress/mode_select.h"

namespace {

class GeneratedBoards : public MainScene {
protected:
    const game::Date kDay{2025, 3, 14};

    GeneratedBoards() {
        game().setToday([this] { return today; });
    }
    game::Date today = kDay;

    // Found while the star map's menu is in the scene's active tree, kept while a level hides it.
    moonshift::DailyBoardButton& dailyButton() {
        if (!daily_) daily_ = h.scene->findComponent<moonshift::DailyBoardButton>();
        return *daily_;
    }
    engine::Ref<moonshift::DailyBoardButton> daily_;
    moonshift::ModeSelect& mode() { return *h.scene->service<moonshift::ProgressTracker>()->randomMode; }

    // The board the generator makes for a request, as every platform makes it.
    static board::GeneratedBoard boardOf(const board::BoardRequest& request) {
        const board::GenerationResult made = board::generateBoard(request.seed, request.target);
        EXPECT_TRUE(made.ok()) << made.failure;
        return made.ok() ? *made.board : board::GeneratedBoard{};
    }

    // Waits until a level is on and play has begun.
    moonshift::Level& untilPlaying(double seconds = 8.0) {
        stepUntil([&] { return flow->level && flow->canPlay() && !flow->busy(); }, seconds);
        return *flow->level;
    }
    std::string codeShown() {
        const moonshift::AwardsPanel* panel = hud->awardsPanel();
        if (!panel || !panel->boardCode->activeInHierarchy()) return "";
        return panel->boardCodeText->text;
    }
    void backToStarMap() {
        flow->backToStarMap();
        stepUntil([&] { return !flow->busy() && !flow->level; }, 4.0);
    }
};

}  // namespace

TEST_F(GeneratedBoards, TheMenusButtonOpensTodaysBoardWhoseRecordIsKeptUnderItsDate) {
    toStarMap();
    EXPECT_FALSE(dailyButton().showsSolved());
    // The menu opens; the camera glides to its page and the button takes taps.
    flow->starMapMenu->goToMenu(false);
    h.seconds(1.5);
    h.tapWorld(dailyButton().object().position());
    ASSERT_TRUE(flow->busy());
    ASSERT_NE(flow->curtain(), nullptr);
    EXPECT_EQ(flow->curtain()->label->text, "2025-03-14");
    moonshift::Level& level = untilPlaying();

    const board::GeneratedBoard expected = boardOf(game::dailyBoardRequest(kDay));
    const game::LevelOrigin& origin = level.session()->origin();
    EXPECT_EQ(origin.kind, game::LevelOrigin::Kind::daily);
    EXPECT_EQ(origin.day, kDay);
    EXPECT_EQ(origin.boardCode, expected.code);
    EXPECT_EQ(static_cast<int>(level.spots.size()), expected.target.spots);
    EXPECT_EQ(level.stepsRequired, expected.target.minMoves);
    EXPECT_EQ(level.session()->fewestMoves(), expected.target.minMoves);
    EXPECT_EQ(level.play()->startPosition(), expected.start);
    // The time and steps awards are there to earn: both counters, with steps to spare.
    EXPECT_TRUE(hud->counterPair->object().activeInHierarchy());
    EXPECT_EQ(level.currentSteps(), expected.target.minMoves + 2);
    EXPECT_EQ(flow->levelName->text, "2025-03-14");

    solveUntilAwards(level);
    EXPECT_EQ(codeShown(), expected.code);
    EXPECT_EQ(store.getString("Daily2025-03-14", ""), "111");
    EXPECT_TRUE(dailyButton().showsSolved());
    backToStarMap();
    EXPECT_TRUE(dailyButton().solvedBadge->activeSelf());

    // The next day the badge is gone, and the button opens the next day's board.
    today = {2025, 3, 15};
    h.frames(1);
    EXPECT_FALSE(dailyButton().showsSolved());
    EXPECT_FALSE(dailyButton().solvedBadge->activeSelf());
    flow->playDaily();
    moonshift::Level& next = untilPlaying();
    EXPECT_EQ(next.session()->origin().boardCode, boardOf(game::dailyBoardRequest(today)).code);
    EXPECT_NE(next.session()->origin().boardCode, expected.code);
}

TEST_F(GeneratedBoards, ACodeAskedForDuringTheOpeningGlideOpensItsBoardAfterItAndKeepsNothing) {
    const board::BoardRequest request{7, {12, 3, 20, false, false}};
    const std::string code = board::encodeBoardCode(request);
    h.seconds(0.5);
    const game::ScreenDecision asked = flow->openBoard(code);
    EXPECT_EQ(asked.verdict, game::ScreenDecision::Verdict::queued) << asked.reason;
    // Behind the start-up, which ends on the star map; the board's change follows at once.
    stepUntil([&] { return game().screens().screen() == game::Screen::starMap; }, 6.0);
    EXPECT_TRUE(flow->busy());
    EXPECT_EQ(game().screens().underWay()->kind, game::ScreenRequest::Kind::openBoard);
    moonshift::Level& level = untilPlaying();
    const board::GeneratedBoard expected = boardOf(request);
    EXPECT_EQ(level.session()->origin().kind, game::LevelOrigin::Kind::shared);
    EXPECT_EQ(level.session()->origin().boardCode, code);
    EXPECT_EQ(level.play()->startPosition(), expected.start);
    EXPECT_EQ(flow->levelName->text, code);
    EXPECT_TRUE(log.contains("board " + code + ": 12 spots, 3 colours, 20 moves, fingerprint " +
                             board::boardFingerprint(expected)));
    solveUntilAwards(level);
    EXPECT_EQ(codeShown(), code);
    // Nothing of a shared board is kept: no record of a planet, none of a day.
    EXPECT_FALSE(store.hasKey("lA1") && store.getString("lA1")[0] == '1');
    EXPECT_FALSE(store.hasKey("Daily2025-03-14"));
}

TEST_F(GeneratedBoards, ACodeThatOpensNothingSaysWhyOnTheStarMap) {
    const std::string good = board::encodeBoardCode({7, {12, 3, 20, false, false}});
    std::string damaged = good;
    damaged[4] = damaged[4] == 'A' ? 'B' : 'A';
    struct Case {
        std::string code;
        moonshift::BoardCodeFault fault;
    };
    const Case cases[] = {
        {damaged, moonshift::BoardCodeFault::damaged},
        {"short", moonshift::BoardCodeFault::damaged},
        {board::encodeBoardCode({7, {12, 3, 20, false, false}}, board::kGeneratorVersion + 1),
         moonshift::BoardCodeFault::otherVersion},
        // A sound code of a target no board of six spots can meet.
        {board::encodeBoardCode({3, {6, 2, 40, false, false}}), moonshift::BoardCodeFault::noBoard},
    };
    toStarMap();
    moonshift::BoardCodeNotice& notice = *flow->boardCodeNotice;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        flow->openBoard(c.code);
        stepUntil([&] { return !flow->busy(); }, 8.0);
        h.frames(1);
        const engine::Object* expected = c.fault == moonshift::BoardCodeFault::damaged ? notice.damaged.get()
                                         : c.fault == moonshift::BoardCodeFault::otherVersion
                                             ? notice.otherVersion.get()
                                             : notice.noBoard.get();
        EXPECT_EQ(notice.shown(), expected);
        EXPECT_FALSE(flow->level);
        EXPECT_EQ(game().screens().screen(), game::Screen::starMap);
        EXPECT_TRUE(rig->followsStarMap());
        // It goes after its seconds.
        h.seconds(notice.seconds + 0.1);
        EXPECT_EQ(notice.shown(), nullptr);
    }
}

TEST_F(GeneratedBoards, TheRandomModeGoesOnPastItsPoolWithFreshBoardsMadeAheadAndHarderEachTime) {
    toStarMap();
    game().progress().openRandomMode();
    mode().showLockState();
    mode().randomLevels.resize(1);  // a pool of one: shown once, then the boards are fresh
    flow->playMode(mode());
    moonshift::Level& pooled = untilPlaying();
    EXPECT_TRUE(pooled.session()->origin().boardCode.empty());
    ASSERT_TRUE(game().progress().randomRun().upcoming);
    board::BoardRequest next = *game().progress().randomRun().upcoming;
    EXPECT_EQ(next.target, game::freshBoardTarget(0));

    int score = 0;
    for (int fresh = 0; fresh < 3; ++fresh) {
        SCOPED_TRACE(fresh);
        moonshift::Level& playing = *flow->level;
        // Made while this board is played, before the player goes on.
        stepUntil([&] { return game().boards().made(next) != nullptr; }, 3.0);
        solveUntilAwards(playing);
        score = mode().score();
        h.seconds(2.5);
        flow->nextLevel();
        engine::Ref<moonshift::Level> before(&playing);
        stepUntil([&] { return !before && flow->level && flow->canPlay() && !flow->busy(); }, 8.0);
        moonshift::Level& level = *flow->level;
        const board::GeneratedBoard expected = boardOf(next);
        EXPECT_TRUE(level.fromMode());
        EXPECT_EQ(level.session()->origin().kind, game::LevelOrigin::Kind::mode);
        EXPECT_EQ(level.session()->origin().boardCode, expected.code);
        EXPECT_EQ(expected.target, game::freshBoardTarget(fresh));
        EXPECT_EQ(static_cast<int>(level.spots.size()), expected.target.spots);
        EXPECT_EQ(level.stepsRequired, expected.target.minMoves);
        EXPECT_EQ(level.play()->startPosition(), expected.start);
        EXPECT_EQ(mode().score(), score);
        ASSERT_TRUE(game().progress().randomRun().upcoming);
        next = *game().progress().randomRun().upcoming;
    }
    // A fresh board scores as any board of the mode, by its fewest moves, and names its code.
    moonshift::Level& last = *flow->level;
    solveUntilAwards(last);
    EXPECT_EQ(mode().score(), score + game::Progress::randomScore(last.stepsRequired, {true, last.timeAwardEarned(),
                                                                                       last.stepsAwardEarned()}));
    EXPECT_EQ(codeShown(), last.session()->origin().boardCode);
}

TEST_F(GeneratedBoards, ABoardIsMadeAPieceAFrame) {
    // A board of sixteen spots at a small allowance a frame takes many frames, and the frames go on.
    flow->generationPerFrame = 2000;
    const board::BoardRequest large{2, {16, 6, 30, false, false}};
    game().boards().want(large);
    int frames = 0;
    while (!game().boards().made(large) && frames < 2000) {
        h.frames(1);
        ++frames;
    }
    ASSERT_TRUE(game().boards().made(large));
    EXPECT_GT(frames, 20);
    EXPECT_EQ(game().boards().made(large)->board->code, boardOf(large).code);
}

TEST_F(GeneratedBoards, ADamagedCodeGivenAtTheStartIsToldOnceTheStarMapShows) {
    h.seconds(0.5);
    const game::ScreenDecision asked = flow->openBoard("BYIAAAAAAHHv");
    EXPECT_EQ(asked.verdict, game::ScreenDecision::Verdict::refused);
    EXPECT_NE(asked.reason.find("damaged"), std::string::npos) << asked.reason;
    // Nothing is said while the start-up runs.
    h.frames(1);
    EXPECT_EQ(flow->boardCodeNotice->shown(), nullptr);
    stepUntil([&] { return game().screens().screen() == game::Screen::starMap; }, 6.0);
    EXPECT_EQ(flow->boardCodeNotice->shown(), flow->boardCodeNotice->damaged.get());
    EXPECT_FALSE(flow->level);
}
