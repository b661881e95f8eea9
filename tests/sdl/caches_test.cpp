// Rasterised pictures and painted texts are reused: zooming steps through a few sizes, colour
// changes never repaint.
#include <gtest/gtest.h>

#include "sdl_test_support.h"

namespace {

using engine::DrawList;

// Counts how often the backend does its costly work while frames are presented. Each test draws
// through a stage whose camera shows 60 pixels per world unit at the start, then reads the
// counters for rasterised pictures or painted texts. Pictures may be rasterised again only when
// their size on screen reaches another step, and texts only when the text itself changes. The
// counters belong to the stage's backend, so each test starts from its own.
TEST(PictureCache, SizesWithinOneStepShareOneRasterisation) {
    sdl_test::Stage stage;
    for (float size : {1.5f, 1.52f, 1.55f, 1.58f}) {  // 90 .. 94.8 px: all in the 96 px step
        DrawList list;
        list.items = {sdl_test::sprite("white-square.svg", {0, 0, 0}, {size, size})};
        stage.backend->present(list, stage.camera);
    }
    EXPECT_EQ(stage.backend->pictures().rasterisations(), 1);
    DrawList bigger;
    // 3 units are 180 px, far beyond the 96 px step, so this needs a second rasterisation.
    bigger.items = {sdl_test::sprite("white-square.svg", {0, 0, 0}, {3, 3})};
    stage.backend->present(bigger, stage.camera);
    EXPECT_EQ(stage.backend->pictures().rasterisations(), 2);
}

TEST(PictureCache, ZoomingThroughManySizesRasterisesFewTimes) {
    sdl_test::Stage stage;
    for (int frame = 0; frame <= 120; ++frame) {
        // Half height falls from 8 to 2, so the one-unit square grows from 60 to 240 px over 121
        // frames. The bound of 26 fails if nearly every frame rasterises anew.
        stage.camera->halfHeight = 8.0f - 6.0f * static_cast<float>(frame) / 120;  // zoom in 4x
        DrawList list;
        list.items = {sdl_test::sprite("white-square.svg", {0, 0, 0}, {1, 1})};
        stage.backend->present(list, stage.camera);
    }
    EXPECT_LE(stage.backend->pictures().rasterisations(), 26);
}

TEST(PictureCache, TallSpriteOfASquarePictureIsRasterisedTallEnough) {
    sdl_test::Stage stage;
    DrawList list;
    list.background = {0, 0, 0, 1};
    list.items = {sdl_test::sprite("white-square.svg", {0, 0, 0}, {1, 4})};  // 60 x 240 px
    auto shot = stage.shoot(list);
    const auto c = stage.toScreen({0, 0, 0});
    // The sprite reaches 120 px up and down and 30 px sideways from its centre. Points at 115 px
    // must be pure white and 125 px pure background, so a square raster that is too short or
    // blurred when stretched would show.
    EXPECT_EQ(shot->at(c + engine::Vec2{0, -115}), (sdl_test::Rgb{255, 255, 255}));
    EXPECT_EQ(shot->at(c + engine::Vec2{25, 115}), (sdl_test::Rgb{255, 255, 255}));
    EXPECT_EQ(shot->at(c + engine::Vec2{0, -125}), (sdl_test::Rgb{0, 0, 0}));
}

TEST(TextCache, ColourAndPositionChangesDoNotRepaint) {
    sdl_test::Stage stage;
    for (int frame = 0; frame < 10; ++frame) {
        DrawList list;
        // Over ten frames the text moves, changes colour, fades from alpha 1 to 0.55 and turns up
        // to 9 degrees. One paint in total means that none of these is part of what is cached.
        const float t = static_cast<float>(frame) / 10;
        list.items = {sdl_test::text("Moonshift", {t, 0, 0}, 1, {1, t, 0, 1 - t * 0.5f})};
        list.items[0].rotation = 10 * t;
        stage.backend->present(list, stage.camera);
    }
    EXPECT_EQ(stage.backend->texts().paints(), 1);
    DrawList other;
    // A single added character makes it a different text, which has to be painted.
    other.items = {sdl_test::text("Moonshift!", {0, 0, 0}, 1)};
    stage.backend->present(other, stage.camera);
    EXPECT_EQ(stage.backend->texts().paints(), 2);
}

}  // namespace
