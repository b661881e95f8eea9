// Building a level: the object tree from a level file, sorting and painting the spots, the robots,
// the parameters of a button or a mode, the solver's result and the budgets.
#include <algorithm>
#include <map>

#include "board/board_pieces.h"
#include "board/decoration.h"
#include "board_scene_fixture.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "test_levels.h"

namespace {

engine::Color palette(const engine::Scene& scene, board::ColorType c) {
    engine::Color out;
    EXPECT_TRUE(scene.service<moonshift::Palette>()->colorOf(c, out));
    return out;
}

engine::Color spriteColor(const engine::Object& o) { return o.getComponent<engine::SpriteRenderer>()->color; }

using LevelSetup = BoardScene;

TEST_F(LevelSetup, ALevelFileBecomesALevelObjectWithItsSpotsAtTheLevelPosition) {
    moonshift::Level& level = spawn(levels::kJunction, still());
    const engine::Vec3 origin = kLevelAt;
    EXPECT_NEAR(engine::distance(level.object().position(), origin), 0, 1e-5);
    // Sorted by colour (NONE first), numbered by their place, named after their colour.
    ASSERT_EQ(level.spots.size(), 5u);
    // The order is that of the colours, so a spot's index follows its colour and not its place in
    // the level file. Tests that pick a spot by index rely on this.
    const std::vector<std::string> names = {"Base NONE", "Base Blue", "Base Red", "Base Green", "Base Orange"};
    for (std::size_t k = 0; k < level.spots.size(); ++k) {
        EXPECT_EQ(level.spots[k]->index, static_cast<int>(k));
        EXPECT_EQ(level.spots[k]->object().name, names[k]);
        EXPECT_EQ(level.spots[k]->object().parent(), &level.object());
    }
    moonshift::Spot& f = spotAt(level, 0, 0);
    moonshift::Spot& c = spotAt(level, 0, 3);
    ASSERT_EQ(f.linesTo.size(), 3u);
    EXPECT_EQ(f.linesTo[2].get(), &c);
    EXPECT_EQ(c.lineColors, std::vector<board::ColorType>{board::ColorType::Red});
    // linesTo holds the ways out of a spot. The spot at (3, 0) is the far end of a one-way line
    // and has none, which is why a robot tapped there cannot move.
    EXPECT_TRUE(spotAt(level, 3, 0).linesTo.empty());
    // The rules see the same board, by sorted index.
    EXPECT_EQ(level.board().spots[static_cast<std::size_t>(c.index)].linesTo, std::vector<int>{f.index});
}

TEST_F(LevelSetup, RobotsStandOnTheLayoutOrTheShuffleWithOneFreeSpot) {
    for (const char* text : {levels::kJunction, levels::kRing}) {
        moonshift::Level& level = spawn(text, still());
        int free = 0;
        for (const auto& spot : level.spots) {
            if (spot->isFree()) {
                ++free;
                EXPECT_EQ(spot.get(), level.freeSpot());
                EXPECT_EQ(level.play()->startPosition()[static_cast<std::size_t>(spot->index)], board::kNoRobot);
                continue;
            }
            ASSERT_TRUE(spot->robot());
            EXPECT_EQ(spot->robot()->spot(), spot.get());
            // The rules and the scene each keep the position. startPosition() holds a robot number
            // per spot index, and it has to name the robot that really stands there.
            EXPECT_EQ(level.play()->startPosition()[static_cast<std::size_t>(spot->index)], spot->robot()->number());
            EXPECT_NEAR(engine::distance(spot->robot()->object().position(),
                                         spot->object().position() + engine::Vec3{0, 0, -1}),
                        0, 1e-5);
        }
        EXPECT_EQ(free, 1);
        // This compares pointers, not text, which is enough because the loop walks the same
        // constants.
        if (text == levels::kRing) {
            // Equal colours keep their level-file order: p1 before p4, p2 before p5.
            EXPECT_EQ(level.spots[1].get(), &spotAt(level, 2.6f, 1.5f));
            EXPECT_EQ(level.spots[2].get(), &spotAt(level, -2.6f, -1.5f));
            EXPECT_EQ(level.spots[3].get(), &spotAt(level, 2.6f, -1.5f));
            EXPECT_EQ(level.spots[4].get(), &spotAt(level, -2.6f, 1.5f));
        }
        // One robot per spot; robot k holds a robot of spot k's colour, robot 0 the free spot's placeholder.
        ASSERT_EQ(level.robots().size(), level.spots.size());
        // Robot k and spot k share a colour, not a place: the layout or the shuffle may stand the
        // robot elsewhere. Robot 0 is not placed at all, so the loop starts at 1.
        for (std::size_t k = 1; k < level.robots().size(); ++k) {
            EXPECT_EQ(level.robots()[k]->color, level.spots[k]->color);
            EXPECT_EQ(level.robots()[k]->object().name,
                      std::string("Robot ") + board::colorName(level.spots[k]->color));
        }
        EXPECT_EQ(level.robots()[0]->color, board::ColorType::NONE);
        EXPECT_FALSE(level.robots()[0]->spot());
        level.object().destroy();
        h.frames(1);
    }
}

TEST_F(LevelSetup, ExchangedSpotColoursRepaintNameAndMarkEverySpotAndTheNoneSpotTakesTheLineColourLater) {
    moonshift::LevelParameters p = still();
    p.randomize = true;
    moonshift::Level& level = spawn(levels::kRing, p);
    std::map<board::ColorType, int> colours;
    for (const auto& spot : level.spots) {
        // Randomizing may exchange colours between spots but must not change how many there are of
        // each. The counts expected below add up to the ring's six spots: 1 + 2 + 2 + 1.
        ++colours[spot->color];
        EXPECT_EQ(spot->object().name, std::string("Base ") + board::colorName(spot->color));
        EXPECT_EQ(spriteColor(spot->object()), palette(*h.scene, spot->color));  // NONE too: palette entry 0 for now
        EXPECT_EQ(spot->mark->picture, h.scene->service<moonshift::Palette>()->markOf(spot->color));
        EXPECT_EQ(spot->mark->color, spriteColor(spot->object()));
    }
    EXPECT_EQ(colours, (std::map<board::ColorType, int>{{board::ColorType::NONE, 1},
                                                        {board::ColorType::Blue, 2},
                                                        {board::ColorType::Red, 2},
                                                        {board::ColorType::Green, 1}}));
    moonshift::Spot& none = *level.spots[0];
    ASSERT_EQ(none.color, board::ColorType::NONE);
    // Its start routine runs the frame after the build and waits 0.1 s.
    h.seconds(0.1);
    EXPECT_EQ(spriteColor(none.object()), palette(*h.scene, board::ColorType::NONE));
    // 0.1 s are six frames, and the wait counts from the frame in which the routine starts, so the
    // repaint falls on the seventh. Until then the spot shows its own palette colour.
    h.frames(1);
    EXPECT_EQ(spriteColor(none.object()), palette(*h.scene, board::ColorType::Violet));
    EXPECT_EQ(none.mark->picture, "mark-none.svg");
    EXPECT_EQ(none.mark->color, palette(*h.scene, board::ColorType::Violet));
}

TEST_F(LevelSetup, CheckHappyWithoutASpotChangesNothing) {
    engine::Object& o =
        engine::instantiate(*h.scene, h.scene->service<moonshift::BoardPieces>()->robotOf(board::ColorType::Red));
    moonshift::Robot& robot = *o.getComponent<moonshift::Robot>();
    auto& animator = *robot.body->getComponent<engine::Animator>();
    // The flag is set beforehand so that a change would show; starting from false, a check that
    // clears it would go unnoticed. The robot is made straight from its template, outside a level,
    // and so has no spot.
    animator.setBool("happy", true);
    robot.checkHappy();
    EXPECT_TRUE(animator.getBool("happy"));
}

TEST_F(LevelSetup, DontRandomizeWinsOverTheButtonAndTheMode) {
    // insert(1, ...) puts the entry right behind the opening brace of the level text, so the
    // inserted piece needs its own trailing comma. Other tests here add their settings to a level
    // in the same way.
    const std::string fixed = std::string(levels::kRing).insert(1, R"("dontRandomize": true,)");
    moonshift::LevelParameters p = still();
    p.randomize = true;
    EXPECT_FALSE(spawn(fixed, p).isRandomized());
    EXPECT_TRUE(spawn(levels::kRing, p).isRandomized());
    EXPECT_FALSE(spawnMode(fixed, moonshift::ModeParameters{}).isRandomized());
}

TEST_F(LevelSetup, AModeLevelNeverDropsInHasTimeFactorTwoAndNoExtraSteps) {
    moonshift::ModeParameters mode;
    mode.randomMode = true;
    mode.counterType = moonshift::CounterType::StepsAndScore;
    moonshift::Level& level = spawnMode(levels::kJunction, mode);
    EXPECT_TRUE(level.fromMode());
    EXPECT_FALSE(level.dropsRobots());
    EXPECT_FLOAT_EQ(level.timeFactor(), 2.0f);
    EXPECT_EQ(level.stepsFactor(), 0);
    EXPECT_TRUE(level.isRandomized());
    EXPECT_TRUE(level.showsAwards());
    EXPECT_EQ(level.currentSteps(), level.stepsRequired);
    EXPECT_EQ(levelNames(), std::vector<std::string>{""});  // a mode's level shows no name
    EXPECT_EQ(countersShown(), std::vector<moonshift::CounterType>{moonshift::CounterType::StepsAndScore});
    mode.randomMode = false;
    // The two spawns differ in randomMode alone, so whether a mode's level shows awards depends on
    // it.
    EXPECT_FALSE(spawnMode(levels::kJunction, mode).showsAwards());
}

TEST_F(LevelSetup, AButtonLevelTakesItsParametersNameAndPlanet) {
    moonshift::LevelParameters p = still();
    p.customLevelName = "Moon of Glass";
    p.timeFactor = 4.5f;
    p.stepsFactor = 3;
    p.showAwards = false;
    p.counterType = moonshift::CounterType::TimeAndScore;
    p.planetPrefab = h.templates->get("scenes/level-play.json", "planet");
    moonshift::Level& level = spawn(levels::kOneMove, p);
    EXPECT_EQ(levelNames(), std::vector<std::string>{"Moon of Glass"});
    EXPECT_FLOAT_EQ(level.timeFactor(), 4.5f);
    EXPECT_FALSE(level.showsAwards());
    EXPECT_EQ(level.stepsRequired, 1);
    EXPECT_EQ(level.currentSteps(), 1 + 3);
    EXPECT_EQ(countersShown(), std::vector<moonshift::CounterType>{moonshift::CounterType::TimeAndScore});
    engine::Object* planet = level.object().findChild("Planet");
    ASSERT_NE(planet, nullptr);
    // The planet is a child of the level but stands at the host's planet spot, so world positions
    // are compared; its local position would be relative to the level.
    EXPECT_NEAR(engine::distance(planet->position(), host.planetSpot()->position()), 0, 1e-5);
}

// stepsFactor is added, not multiplied: 9 required steps and a factor of 2 give 11. The time is a
// product with a floor of 5 s: 1.5 x 9 = 13.5 stays, but 2 x 2 = 4 becomes 5. The added steps
// bring no extra time.
struct BudgetCase {
    const char* name;
    float timeFactor;
    int stepsRequired;
    int stepsFactor;
    float expectedTime;
    int expectedSteps;
};

class Budgets : public BoardScene, public ::testing::WithParamInterface<BudgetCase> {};

TEST_P(Budgets, TimeIsFactorTimesStepsButNeverBelowFiveSeconds) {
    moonshift::LevelParameters p = still();
    p.timeFactor = GetParam().timeFactor;
    p.stepsFactor = GetParam().stepsFactor;
    moonshift::Level& level = spawn(levels::kOneMove, p);
    // The level itself needs one step, so the required count is overwritten to reach the other
    // cases. This has to come before budget(), which works from the current count; setBudget()
    // then puts the result into the clock and the steps left.
    level.stepsRequired = GetParam().stepsRequired;
    level.setBudget(level.budget());
    EXPECT_FLOAT_EQ(level.timeRequired(), GetParam().expectedTime);
    EXPECT_FLOAT_EQ(level.currentTime(), GetParam().expectedTime);
    EXPECT_EQ(level.currentSteps(), GetParam().expectedSteps);
}

INSTANTIATE_TEST_SUITE_P(Table, Budgets,  // time factor, steps required, steps factor -> time, steps
                         ::testing::Values(BudgetCase{"RaisedToFive", 2.0f, 2, 0, 5.0f, 2},  // 4 s is raised to 5
                                           BudgetCase{"ExactlyFive", 2.5f, 2, 1, 5.0f, 3},
                                           BudgetCase{"AboveFive", 3.0f, 2, 0, 6.0f, 2},
                                           BudgetCase{"SolvedStart", 2.0f, 0, 4, 5.0f, 4},
                                           BudgetCase{"ManySteps", 1.5f, 9, 2, 13.5f, 11}),
                         [](const ::testing::TestParamInfo<BudgetCase>& p) { return std::string(p.param.name); });

TEST_F(LevelSetup, AnUnsolvableBoardHidesTheCountersAndKeepsItsStepsRequired) {
    moonshift::Level& level = spawn(levels::kUnsolvable, still());
    EXPECT_EQ(countersHidden(), 1);
    EXPECT_EQ(level.stepsRequired, 0);
    // 0 required steps would make 0 s, so the floor of 5 s applies and the level still has a time
    // to show.
    EXPECT_FLOAT_EQ(level.timeRequired(), 5.0f);
}

TEST_F(LevelSetup, ABoardPastTheStateLimitIsPlayedLikeAnUnsolvableOne) {
    const std::string limited =
        std::string(levels::kRing).insert(1, R"("solverStateLimit": 2, "ItemLayout": [0, 5, 4, 1, 2, 3],)");
    moonshift::Level& level = spawn(limited, still());
    EXPECT_EQ(countersHidden(), 1);
    // A search cut off at the limit does not prove that there is no solution, yet the level treats
    // both cases alike: counters hidden and 0 steps required. The log line names the limit as the
    // cause.
    EXPECT_EQ(level.stepsRequired, 0);
    EXPECT_TRUE(log.contains("Solver: stopped at the state limit of 2"));
    // Without the limit the same start is solved.
    spawn(std::string(levels::kRing).insert(1, R"("ItemLayout": [0, 5, 4, 1, 2, 3],)"), still());
    // The count runs on over both spawns. Still at 1, it shows that the second level hid nothing.
    EXPECT_EQ(countersHidden(), 1);
}

TEST_F(LevelSetup, DontSolveTakesThePresetAndNeverSearches) {
    const std::string preset =
        std::string(levels::kUnsolvable).insert(1, R"("dontSolve": true, "stepsRequiredPreset": 4,)");
    moonshift::LevelParameters p = still();
    p.stepsFactor = 1;
    moonshift::Level& level = spawn(preset, p);
    EXPECT_EQ(countersHidden(), 0);  // the search would have found no solution
    // The preset feeds the budget as a solved count would: 4 + 1 = 5 steps, and 4 x 2 = 8 s at a
    // time factor of 2.
    EXPECT_EQ(level.stepsRequired, 4);
    EXPECT_EQ(level.currentSteps(), 5);
    EXPECT_FLOAT_EQ(level.timeRequired(), 8.0f);
}

TEST_F(LevelSetup, ATutorialLevelDoesNotStartItsClock) {
    moonshift::Level& level = spawn(std::string(levels::kOneMove).insert(1, R"("isTutorial": true,)"), still());
    // 6 s are well past the 3.3 s after which an ordinary level starts, so a clock that was merely
    // late would be noticed.
    h.seconds(6);
    EXPECT_FALSE(level.timeRunning());
    EXPECT_FALSE(canPlay());
    EXPECT_FLOAT_EQ(level.currentTime(), level.timeRequired());
}

TEST_F(LevelSetup, RobotsAreSortedByColourAndAOneTemplatePoolDecoratesEverySpotOfItsColour) {
    // Robots listed out of order, and a single blue decoration.
    nlohmann::json robots = nlohmann::json::array();
    for (const char* c : {"violet", "black", "white", "orange", "green", "red", "blue", "none"})
        robots.push_back(std::string("scenes/board.json#robot-") + c);
    // Pools are given for the four colours the ring uses. Blue gets a single template although two
    // spots are blue, which is the case to be tested; red gets two.
    nlohmann::json pools = {{"type", "BoardPieces"},
                            {"Robots", robots},
                            {"NONEDoodads", {"scenes/board.json#deco-none-pebbles"}},
                            {"BlueDoodads", {"scenes/board.json#deco-blue-bubbles"}},
                            {"RedDoodads",
                             {"scenes/board.json#deco-red-critters", "scenes/board.json#deco-red-boulders"}},
                            {"GreenDoodads", {"scenes/board.json#deco-green-sprouts"}}};
    // The old pieces are destroyed before the new ones are created. The ASSERT below makes sure
    // that the scene's service is the new object, since the level spawned further down has to draw
    // from these pools.
    h.scene->service<moonshift::BoardPieces>()->object().destroy();
    engine::Object& o = engine::instantiate(*h.scene, h.templates->fromJson("pools.json", {{"components", {pools}}}));
    auto* manager = o.getComponent<moonshift::BoardPieces>();
    ASSERT_EQ(h.scene->service<moonshift::BoardPieces>(), manager);
    // After sorting, a robot's place in the list equals the number of its colour, so it can be
    // fetched by colour without a search, here although the list began with violet and ended with
    // none.
    for (std::size_t c = 0; c < manager->robots.size(); ++c)
        EXPECT_EQ(static_cast<std::size_t>(manager->robots[c].prototype<moonshift::Robot>()->color), c);

    moonshift::Level& level = spawn(levels::kRing, still());
    h.frames(1);
    ASSERT_EQ(level.decorations().size(), level.spots.size());
    for (std::size_t k = 0; k < level.spots.size(); ++k) {
        const moonshift::Decoration* d = level.decorations()[k].get();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->object().parent(), &level.spots[k]->object());
        // At z -0.5 a decoration lies between its spot at 0 and the robot, which a build stands at
        // -1.
        EXPECT_NEAR(engine::distance(d->object().localPosition, {0, 0, -0.5f}), 0, 1e-6);
        EXPECT_EQ(d->color, level.spots[k]->color);
        EXPECT_EQ(d->object().name, std::string(board::colorName(d->color)) + " Doodad");
        // Both blue spots must get a full copy: the one template is not used up by the first of
        // them.
        if (d->color == board::ColorType::Blue) {
            EXPECT_EQ(d->objects.size(), 3u);  // the bubbles, both times
        }
    }
}

}  // namespace
