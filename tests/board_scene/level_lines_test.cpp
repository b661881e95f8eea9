// The drawn connections: one line per two-way pair, one-way lines short of their target with a
// turned arrow, colours from the connection or the level, and the fades.
#include <cmath>

#include "board/line.h"
#include "board_scene_fixture.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "test_levels.h"

namespace {

using LevelLines = BoardScene;

engine::Color palette(colorType c) {
    engine::Color out;
    Colors::instance->colorOf(c, out);
    return out;
}

// The signed difference of two angles, folded into -180..180.
float angleBetween(float a, float b) { return std::remainder(a - b, 360.0f); }

TEST_F(LevelLines, OneWayLinesStopShortWithATurnedArrowAndTwoWayPairsAreDrawnOnce) {
    LevelManager& level = spawn(levels::kStar, still());
    Base& centre = baseAt(level, 0, 0);
    struct Expected {
        float x, y;        // the target base
        bool oneWay;
        colorType color;
        float arrowTurn;   // degrees, counter-clockwise
    };
    // In drawing order: the centre's connections in its list order (it sorts first, being NONE).
    const Expected expected[] = {{0, 3, true, colorType::White, 0},
                                 {3, 0, true, colorType::Red, -90},
                                 {0, -3, true, colorType::White, 180},
                                 {-3, 0, false, colorType::White, 0}};  // the left base's orange is not drawn
    ASSERT_EQ(level.lines().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const Line& line = *level.lines()[i];
        const engine::LineRenderer& drawn = *line.renderer();
        const Expected& e = expected[i];
        const engine::Vec3 target = baseAt(level, e.x, e.y).object().position();
        EXPECT_EQ(line.object().parent(), &level.object());
        EXPECT_NEAR(engine::distance(drawn.points[0], centre.object().position()), 0, 1e-5) << i;
        EXPECT_EQ(drawn.startColor, palette(e.color)) << i;
        EXPECT_EQ(drawn.endColor, palette(e.color)) << i;
        EXPECT_EQ(line.color, palette(e.color)) << i;
        if (!e.oneWay) {
            EXPECT_FALSE(line.arrow);
            EXPECT_NEAR(engine::distance(drawn.points[1], target + engine::Vec3{0, 0, -1}), 0, 1e-5) << i;
            continue;
        }
        const engine::Vec3 towardsCentre = (centre.object().position() - target).normalized();
        const engine::Vec3 end = target + 1.1f * towardsCentre + engine::Vec3{0, 0, -1};
        EXPECT_NEAR(engine::distance(drawn.points[1], end), 0, 1e-5) << i;
        ASSERT_TRUE(line.arrow) << i;
        EXPECT_NEAR(engine::distance(line.arrow->object().position(), end), 0, 1e-5) << i;
        EXPECT_NEAR(angleBetween(line.arrow->object().rotation(), e.arrowTurn), 0, 1e-3) << i;
        EXPECT_EQ(line.arrow->color, palette(e.color)) << i;
    }
}

TEST_F(LevelLines, FadeInAfterFadeInstantReachesFullColourAndShowAfterFadeOutIsImmediate) {
    LevelManager& level = spawn(levels::kStar, still());
    Line& line = *level.lines()[1];  // red, with an arrow
    const engine::Color full = palette(colorType::Red);

    level.FadedLinesOnStart();
    EXPECT_FLOAT_EQ(line.renderer()->startColor.a, 0.0f);
    EXPECT_FLOAT_EQ(line.arrow->color.a, 0.0f);
    line.FadeIn();
    h.seconds(1.0);
    EXPECT_EQ(line.arrow->color, full);  // the arrow takes 1 s
    EXPECT_LT(line.renderer()->startColor.a, 1.0f);
    h.seconds(1.0);
    EXPECT_EQ(line.renderer()->startColor, full);
    EXPECT_EQ(line.renderer()->endColor, full);

    level.FadeLines();
    h.seconds(0.3);
    EXPECT_GT(line.renderer()->startColor.a, 0.0f);
    EXPECT_LT(line.renderer()->startColor.a, 1.0f);
    level.ShowLines();
    EXPECT_EQ(line.renderer()->startColor, full);
    h.seconds(0.5);  // the fade that was under way does not come back
    EXPECT_EQ(line.renderer()->startColor, full);
    EXPECT_EQ(line.arrow->color, full);
}

}  // namespace
