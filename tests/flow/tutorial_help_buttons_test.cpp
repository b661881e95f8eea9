// The undo and hint buttons in a tutorial level: its texts lead the play, there is no corner set, and
// neither button nor its key acts.
#include "flow/menu.h"
#include "flow/play_help.h"
#include "game_start_fixture.h"

TEST_F(GameStart, ATutorialLevelHasNoHelpButtons) {
    launch();
    h().seconds(0.6);
    ASSERT_NE(intro(), nullptr);
    engine::Ref<moonshift::TutorialIntro> shown = intro();
    introToFirstTutorialLevel(shown);
    ASSERT_TRUE(flow()->level) << "the first tutorial level";
    moonshift::Menu& menu = *flow()->levelMenu;
    const auto undo = menu.object().getComponentsInChildren<moonshift::UndoButton>(true);
    const auto hint = menu.object().getComponentsInChildren<moonshift::HintButton>(true);
    ASSERT_EQ(undo.size(), 1u);
    ASSERT_EQ(hint.size(), 1u);
    // The texts lead the play: no corner set, so neither button, before play or after it began.
    moonshift::Level& level = *flow()->level;
    stepUntil([&] { return flow()->canPlay(); }, 30, "play in the tutorial level");
    EXPECT_FALSE(undo[0]->object().activeInHierarchy());
    EXPECT_FALSE(hint[0]->object().activeInHierarchy());
    // Nor do the keys take a move back there.
    const board::RobotOnSpot start = level.play()->position();
    board::SolveOptions options;
    options.wantPath = true;
    const std::vector<int> path = board::solve(level.board(), level.play()->colorsOnSpots(), options).path;
    ASSERT_GE(path.size(), 2u);
    game->tapWorld(level.spots[static_cast<std::size_t>(path[0])]->robot()->object().position());
    h().seconds(0.6);
    ASSERT_NE(level.play()->position(), start);
    game->backend.key("U");
    h().seconds(0.6);
    EXPECT_NE(level.play()->position(), start);
}
