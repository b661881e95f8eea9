// The drawn connections: one line per pair that works alike both ways, one-way lines short of
// their target with a turned arrow, a half per direction where the two directions differ, the
// mark of the one colour a connection admits, colours from the connection or the level, and the fades.
#include <cmath>

#include "board/line.h"
#include "board_scene_fixture.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "test_levels.h"

namespace {

using LevelLines = BoardScene;

engine::Color palette(const engine::Scene& scene, board::ColorType c) {
    engine::Color out;
    scene.service<moonshift::Palette>()->colorOf(c, out);
    return out;
}

// The signed difference of two angles, folded into -180..180.
float angleBetween(float a, float b) { return std::remainder(a - b, 360.0f); }

// Whether p lies on the segment from a to b (in the board's plane), strictly inside it.
bool insideSegment(engine::Vec3 p, engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 ab{b.x - a.x, b.y - a.y, 0}, ap{p.x - a.x, p.y - a.y, 0};
    const float t = (ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y);
    const float off = std::abs(ap.x * ab.y - ap.y * ab.x) / ab.length();
    return t > 0 && t < 1 && off < 1e-4f;
}

TEST_F(LevelLines, EveryDirectionOfALinkShowsItsRuleWithArrowsAndMarksWhereTheyDiffer) {
    moonshift::Level& level = spawn(levels::kStar, still());
    const engine::Vec3 centre = spotAt(level, 0, 0).object().position();
    const engine::Vec3 left = spotAt(level, -3, 0).object().position();
    enum Shape { Whole, OneWay, Half };
    struct Expected {
        engine::Vec3 from, to;  // the direction the stroke stands for
        Shape shape;
        board::ColorType color;
        bool marked;      // admits one colour only: carries that colour's mark
        float arrowTurn;  // degrees, counter-clockwise
    };
    // In drawing order: the centre's connections in its list order (it sorts first, being NONE).
    // The left pair differs by direction: open out of the centre, orange only back into it.
    const Expected expected[] = {
        {centre, spotAt(level, 0, 3).object().position(), OneWay, board::ColorType::White, false, 0},
        {centre, spotAt(level, 3, 0).object().position(), OneWay, board::ColorType::Red, true, -90},
        {centre, spotAt(level, 0, -3).object().position(), OneWay, board::ColorType::White, false, 180},
        {centre, left, Half, board::ColorType::White, false, 90},
        {left, centre, Half, board::ColorType::Orange, true, -90}};
    ASSERT_EQ(level.lines().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const moonshift::Line& line = *level.lines()[i];
        const engine::LineRenderer& drawn = *line.renderer();
        const Expected& e = expected[i];
        EXPECT_EQ(line.object().parent(), &level.object());
        EXPECT_EQ(drawn.startColor, palette(*h.scene, e.color)) << i;
        EXPECT_EQ(drawn.endColor, palette(*h.scene, e.color)) << i;
        EXPECT_EQ(line.color, palette(*h.scene, e.color)) << i;
        const engine::Vec3 start = e.shape == Half ? engine::lerp(e.from, e.to, 0.5f) : e.from;
        EXPECT_NEAR(engine::distance(drawn.points[0], start), 0, 1e-5) << i;
        if (e.shape == Whole) {
            EXPECT_FALSE(line.arrow);
            EXPECT_NEAR(engine::distance(drawn.points[1], e.to + engine::Vec3{0, 0, -1}), 0, 1e-5) << i;
            continue;
        }
        const engine::Vec3 back = (e.from - e.to).normalized();
        const engine::Vec3 end = e.to + 1.1f * back + engine::Vec3{0, 0, -1};
        EXPECT_NEAR(engine::distance(drawn.points[1], end), 0, 1e-5) << i;
        ASSERT_TRUE(line.arrow) << i;
        EXPECT_NEAR(engine::distance(line.arrow->object().position(), end), 0, 1e-5) << i;
        EXPECT_NEAR(angleBetween(line.arrow->object().rotation(), e.arrowTurn), 0, 1e-3) << i;
        EXPECT_EQ(line.arrow->color, palette(*h.scene, e.color)) << i;

        ASSERT_EQ(static_cast<bool>(line.mark), e.marked) << i;
        if (!e.marked) continue;
        // The mark labels its own stroke: on it, clear of the arrow head, over the line.
        const engine::Vec3 at = line.mark->position();
        EXPECT_TRUE(insideSegment(at, drawn.points[0], drawn.points[1])) << i;
        EXPECT_GT(engine::distance({at.x, at.y, 0}, {end.x, end.y, 0}), 0.25f) << i;
        EXPECT_LT(at.z, drawn.points[0].z) << i;
        const auto* picture = line.mark->findChild("Line Mark Picture")->getComponent<engine::SpriteRenderer>();
        EXPECT_EQ(picture->picture, h.scene->service<moonshift::Palette>()->markOf(e.color)) << i;
    }
}

TEST_F(LevelLines, APairWithTheSameRuleBothWaysIsOneStrokeInTheColourOfThatRule) {
    moonshift::Level& level = spawn(R"({
      "normalLineColor": "Green",
      "bases": [
        {"id": "n", "position": [0, 0], "color": "NONE", "connectionsToBases": ["b", "r"], "basesColor": ["NONE", "Red"]},
        {"id": "b", "position": [3, 0], "color": "Blue", "connectionsToBases": ["n"]},
        {"id": "r", "position": [-3, 0], "color": "Red", "connectionsToBases": ["n"], "basesColor": ["Red"]}
      ],
      "ItemLayout": [0, 1, 2]
    })",
                                    still());
    ASSERT_EQ(level.lines().size(), 2u);
    const moonshift::Line& open = *level.lines()[0];
    const moonshift::Line& red = *level.lines()[1];
    EXPECT_EQ(open.color, palette(*h.scene, board::ColorType::Green));
    EXPECT_FALSE(open.arrow);
    EXPECT_FALSE(open.mark);
    EXPECT_EQ(red.color, palette(*h.scene, board::ColorType::Red));
    EXPECT_FALSE(red.arrow);
    ASSERT_TRUE(red.mark);
    const engine::Vec3 middle =
        engine::lerp(spotAt(level, 0, 0).object().position(), spotAt(level, -3, 0).object().position(), 0.5f);
    EXPECT_NEAR(red.mark->position().x, middle.x, 1e-5);
    EXPECT_NEAR(red.mark->position().y, middle.y, 1e-5);
}

TEST_F(LevelLines, HalvesOfAShortLinkStopAtTheMiddleInsteadOfCrossing) {
    moonshift::Level& level = spawn(R"({
      "normalLineColor": "White",
      "dontSolve": true,
      "stepsRequiredPreset": 1,
      "bases": [
        {"id": "n", "position": [0, 0], "color": "NONE", "connectionsToBases": ["b"]},
        {"id": "b", "position": [2, 0], "color": "Blue", "connectionsToBases": ["n"], "basesColor": ["Blue"]}
      ]
    })",
                                    still());
    ASSERT_EQ(level.lines().size(), 2u);
    const engine::Vec3 middle =
        engine::lerp(spotAt(level, 0, 0).object().position(), spotAt(level, 2, 0).object().position(), 0.5f);
    for (const auto& line : level.lines()) {
        const engine::LineRenderer& drawn = *line->renderer();
        EXPECT_NEAR(drawn.points[0].x, middle.x, 1e-5);
        EXPECT_NEAR(drawn.points[1].x, middle.x, 1e-5);  // 1.1 short of either end would cross the middle
        ASSERT_TRUE(line->arrow);
    }
}

TEST_F(LevelLines, FadeInAfterFadeInstantReachesFullColourAndShowAfterFadeOutIsImmediate) {
    moonshift::Level& level = spawn(levels::kStar, still());
    moonshift::Line& line = *level.lines()[1];  // red, with an arrow and the red mark on its plate
    const engine::Color full = palette(*h.scene, board::ColorType::Red);
    ASSERT_TRUE(line.mark);
    auto& plate = *line.mark->getComponent<engine::SpriteRenderer>();
    auto& mark = *line.mark->findChild("Line Mark Picture")->getComponent<engine::SpriteRenderer>();
    const engine::Color plateFull = plate.color, markFull = mark.color;

    line.fadeInstant();
    EXPECT_FLOAT_EQ(line.renderer()->startColor.a, 0.0f);
    EXPECT_FLOAT_EQ(line.arrow->color.a, 0.0f);
    EXPECT_FLOAT_EQ(plate.color.a, 0.0f);
    EXPECT_FLOAT_EQ(mark.color.a, 0.0f);
    line.fadeIn();
    h.seconds(1.0);
    EXPECT_EQ(line.arrow->color, full);  // the arrow takes 1 s, and so does the mark
    EXPECT_EQ(plate.color, plateFull);
    EXPECT_EQ(mark.color, markFull);
    EXPECT_LT(line.renderer()->startColor.a, 1.0f);
    h.seconds(1.0);
    EXPECT_EQ(line.renderer()->startColor, full);
    EXPECT_EQ(line.renderer()->endColor, full);

    level.boardLines().fade();
    h.seconds(0.3);
    EXPECT_GT(line.renderer()->startColor.a, 0.0f);
    EXPECT_LT(line.renderer()->startColor.a, 1.0f);
    EXPECT_LT(mark.color.a, 1.0f);
    level.boardLines().show();
    EXPECT_EQ(line.renderer()->startColor, full);
    h.seconds(0.5);  // the fade that was under way does not come back
    EXPECT_EQ(line.renderer()->startColor, full);
    EXPECT_EQ(line.arrow->color, full);
    EXPECT_EQ(plate.color, plateFull);
    EXPECT_EQ(mark.color, markFull);
    level.boardLines().fade();
    h.seconds(0.7);
    EXPECT_FLOAT_EQ(mark.color.a, 0.0f);  // gone with its line at the level's end
    EXPECT_FLOAT_EQ(plate.color.a, 0.0f);
}

}  // namespace
