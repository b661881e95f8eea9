// The undo and hint buttons on the shipped main scene: beside the level menu's button while the level
// has play, hidden before play, with the menu open, during a tutorial's texts and at the awards; a tap
// or a key (Ctrl+Z or U, H) takes a move back or asks for a hint; the note that there is none, and the
// awards panel's note of a hinted play.
#include <string>

#include "engine/input/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "flow/awards_panel.h"
#include "flow/menu.h"
#include "flow/play_help.h"
#include "flow/typed_note.h"
#include "main_scene_fixture.h"

namespace {

class PlayHelpOnMainScene : public MainScene {
protected:
    moonshift::PlayHelp& help() { return *h.scene->findComponent<moonshift::PlayHelp>(); }
    engine::SpriteRenderer& undoButton() { return *help().buttons.at(0); }
    engine::SpriteRenderer& hintButton() { return *help().buttons.at(1); }
    static bool tappable(const engine::SpriteRenderer& b) { return moonshift::Menu::colliderOn(b.object()); }
    void press(const std::string& key) {
        h.backend.key(key);
        h.frames(1);
    }
    void tapButton(const engine::SpriteRenderer& b) { h.tapWorld(b.object().position()); }
};

}  // namespace

TEST_F(PlayHelpOnMainScene, TheButtonsComeWithPlayAndGoWithTheMenuAndTheLevelsEnd) {
    toStarMap();
    flow->play(button(1));
    // The curtain, the drop-in: no play yet, no buttons.
    stepUntil([&] { return flow->level && !flow->busy(); }, 6.0);
    EXPECT_FALSE(tappable(undoButton()));
    EXPECT_FALSE(tappable(hintButton()));
    moonshift::Level& level = *flow->level;
    stepUntil([&] { return flow->canPlay(); }, 6.0);
    h.seconds(0.6);
    EXPECT_TRUE(tappable(undoButton()));
    EXPECT_TRUE(tappable(hintButton()));
    EXPECT_NEAR(undoButton().color.a, 1.0f, 1e-3);
    // Same row as the menu's button, to its left, the undo nearer.
    const engine::Vec3 menuAt = flow->levelMenu->buttons[0]->object().position();
    EXPECT_NEAR(undoButton().object().position().y, menuAt.y, 1e-4);
    EXPECT_LT(undoButton().object().position().x, menuAt.x);
    EXPECT_LT(hintButton().object().position().x, undoButton().object().position().x);

    flow->levelMenu->goToMenu(true);
    h.frames(1);
    EXPECT_FALSE(tappable(undoButton()));
    flow->levelMenu->backFromMenu(true);
    h.seconds(2.5);
    EXPECT_TRUE(tappable(undoButton()));

    for (const int spot : shortestSolution(level)) {
        tapRobotOn(level, spot);
        h.frames(2);
    }
    ASSERT_TRUE(level.hasEnded());
    h.frames(1);
    EXPECT_FALSE(tappable(undoButton()));
    EXPECT_FALSE(tappable(hintButton()));
    h.seconds(0.5);
    EXPECT_NEAR(undoButton().color.a, 0.0f, 1e-3);
}

TEST_F(PlayHelpOnMainScene, TheUndoButtonAndItsKeysTakeMovesBack) {
    toStarMap();
    moonshift::Level& level = toLevel(1);
    h.seconds(0.6);
    const std::vector<int> solution = shortestSolution(level);
    ASSERT_FALSE(solution.empty());
    for (const char* how : {"button", "U", "Ctrl+Z"}) {
        SCOPED_TRACE(how);
        const board::RobotOnSpot before = level.play()->position();
        const int steps = level.play()->stepsUsed();
        tapRobotOn(level, solution[0]);
        h.seconds(0.6);
        ASSERT_NE(level.play()->position(), before);
        if (std::string(how) == "button") tapButton(undoButton());
        else press(how);
        h.seconds(0.6);
        EXPECT_EQ(level.play()->position(), before);
        EXPECT_EQ(level.play()->stepsUsed(), steps + 2);
    }
    // Other keys do nothing.
    tapRobotOn(level, solution[0]);
    h.seconds(0.6);
    const board::RobotOnSpot moved = level.play()->position();
    press("Z");
    press("X");
    h.seconds(0.6);
    EXPECT_EQ(level.play()->position(), moved);
}

TEST_F(PlayHelpOnMainScene, TheHintButtonAndItsKeyShowTheNextMoveAndTheAwardsSayWhyTheStepsAwardIsMissing) {
    toStarMap();
    moonshift::Level& level = toLevel(1);
    h.seconds(0.6);
    tapButton(hintButton());
    stepUntil([&] { return level.hintMarker().shown(); }, 2.0);
    const game::Hint hint = level.session()->hint();
    ASSERT_EQ(hint.state, game::Hint::State::shown);
    // Followed hint by hint (the key from the second on), the level is solved in its fewest moves.
    int moves = 0;
    while (!level.hasEnded() && moves < 40) {
        if (moves > 0) {
            press("H");
            stepUntil([&] { return level.hintMarker().shown(); }, 2.0);
        }
        tapRobotOn(level, level.session()->hint().spot);
        h.seconds(0.6);
        ++moves;
    }
    ASSERT_TRUE(level.hasEnded());
    EXPECT_EQ(moves, *level.session()->fewestMoves());
    EXPECT_FALSE(level.stepsAwardEarned());
    stepUntil([&] { return hud->awardsPanel() != nullptr; }, 3.0);
    const moonshift::AwardsPanel* panel = hud->awardsPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->hintNote);
    EXPECT_TRUE(panel->hintNote->activeInHierarchy());
    EXPECT_EQ(game().progress().awards(1), (game::Awards{true, level.timeAwardEarned(), false}));
}

TEST_F(PlayHelpOnMainScene, APlayWithoutAHintShowsNoNoteOnTheAwards) {
    toStarMap();
    moonshift::Level& level = toLevel(1);
    for (const int spot : shortestSolution(level)) {
        tapRobotOn(level, spot);
        h.frames(2);
    }
    stepUntil([&] { return hud->awardsPanel() != nullptr; }, 3.0);
    ASSERT_NE(hud->awardsPanel(), nullptr);
    EXPECT_FALSE(hud->awardsPanel()->hintNote->activeInHierarchy());
}

TEST_F(PlayHelpOnMainScene, WithNoHintFromThePositionTheNoteIsTypedAndFades) {
    toStarMap();
    moonshift::Level& level = toLevel(1);
    moonshift::TypedNote& note = *flow->noHintNote;
    EXPECT_FALSE(note.showing());
    // A position with no solution: the session's search is answered as if it found none.
    game::LevelSession& session = *level.session();
    const std::optional<game::HintSearch> asked = session.askHint();
    ASSERT_TRUE(asked.has_value());
    session.answerHint(asked->request, board::SolveResult{});
    h.frames(1);
    EXPECT_TRUE(note.showing());
    const engine::TextRenderer& text = *note.object().getComponent<engine::TextRenderer>();
    // Typed one letter after another at the normal speed.
    EXPECT_LT(text.text.size(), note.whole().size());
    h.seconds(2.0);
    EXPECT_EQ(text.text, "No hint from here: try undo");
    h.seconds(note.holdSeconds + note.fadeSeconds);
    EXPECT_FALSE(note.showing());
    EXPECT_FALSE(level.hintMarker().shown());
}
