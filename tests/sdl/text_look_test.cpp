// Texts drawn on the dummy video driver with a width limit (shrunk to fit, around their anchor) and
// with an outline (a rim of its own colour beneath the letters, fading with them).
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include "engine/backend/sdl/text_cache.h"
#include "sdl_test_support.h"

namespace {

using engine::Color;
using engine::DrawList;
using engine::Vec2;
using engine::Vec3;
using sdl_test::ink;
using sdl_test::InkBox;
using sdl_test::Rgb;
using sdl_test::Stage;

const Rgb kBlack{0, 0, 0};
const char* kLong = "The quick brown fox jumps over the lazy dog";  // about 1300 px at 60 px a line

DrawList listOf(std::vector<engine::DrawItem> items) {
    DrawList list;
    list.background = {0, 0, 0, 1};
    list.items = std::move(items);
    return list;
}

struct LookFitCase {
    const char* name;
    engine::TextAnchor anchor;
    float x;         // the text's position
    float scale;     // the object's scale
    float maxWidth;  // world units, before the scale
    int side;        // where the ink stands: 0 right of the position, 1 around it, 2 left of it
    float outline = 0;
    friend void PrintTo(const LookFitCase& c, std::ostream* out) { *out << c.name; }
};

class TextFitPixels : public testing::TestWithParam<LookFitCase> {};

// 60 px per unit: the limit on screen is maxWidth * scale * 60 px.
TEST_P(TextFitPixels, LongTextCoversAtMostItsWidth) {
    const LookFitCase& c = GetParam();
    Stage stage;
    auto item = sdl_test::text(kLong, {c.x, 0, 0}, 1);
    item.anchor = c.anchor;
    item.scale = {c.scale, c.scale};
    item.maxWidth = c.maxWidth;
    item.outlineWidth = c.outline;
    item.outlineColor = {1, 0, 0, 1};
    const InkBox box = ink(*stage.shoot(listOf({item})), kBlack);
    const float limit = c.maxWidth * c.scale * 60;
    const Vec2 p = stage.toScreen({c.x, 0, 0});
    ASSERT_FALSE(box.empty());
    const auto width = static_cast<float>(box.right - box.left + 1);
    EXPECT_LE(width, limit + 1);
    EXPECT_GT(width, limit * 0.9f);  // shrunk to the limit, not below it
    // Shrunk the same both ways: the line is as much lower as the text is narrower (about 1/4).
    EXPECT_LT(box.bottom - box.top, 60 * c.scale * 0.4f);
    switch (c.side) {
        case 0:
            EXPECT_GE(static_cast<float>(box.left), p.x - 1);
            EXPECT_LE(static_cast<float>(box.right), p.x + limit + 1);
            break;
        case 1: EXPECT_NEAR((box.left + box.right) * 0.5f, p.x, 3); break;
        case 2:
            EXPECT_LE(static_cast<float>(box.right), p.x + 1);
            EXPECT_GE(static_cast<float>(box.left), p.x - limit - 1);
            break;
    }
    EXPECT_NEAR((box.top + box.bottom) * 0.5f, p.y, 4);  // middle anchors stay on the line's middle
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextFitPixels,
                         testing::Values(LookFitCase{"Left", engine::TextAnchor::MiddleLeft, -3, 1, 6, 0},
                                         LookFitCase{"Centre", engine::TextAnchor::MiddleCenter, 0, 1, 6, 1},
                                         LookFitCase{"Right", engine::TextAnchor::MiddleRight, 3, 1, 6, 2},
                                         LookFitCase{"HalfScale", engine::TextAnchor::MiddleCenter, 0, 0.5f, 6, 1},
                                         LookFitCase{"Narrow", engine::TextAnchor::MiddleLeft, -4, 1, 2.5f, 0},
                                         // The rim counts as part of the text's width.
                                         LookFitCase{"Outlined", engine::TextAnchor::MiddleLeft, -3, 1, 6, 0, 0.15f}),
                         [](const testing::TestParamInfo<LookFitCase>& p) { return std::string(p.param.name); });

TEST(TextFit, TextWithinItsLimitIsDrawnAsWithout) {
    Stage stage;
    auto plain = sdl_test::text("Moon", {0, 0, 0}, 1);
    auto limited = plain;
    limited.maxWidth = 6;
    const InkBox a = ink(*stage.shoot(listOf({plain}), "plain.png"), kBlack);
    const InkBox b = ink(*stage.shoot(listOf({limited}), "limited.png"), kBlack);
    EXPECT_EQ(b.left, a.left);
    EXPECT_EQ(b.right, a.right);
    EXPECT_EQ(b.count, a.count);
}

// Shrunk text is painted at its small size, not drawn reduced from the large painting, so its
// strokes are as crisp as those of any text that size.
TEST(TextFit, ShrunkTextIsPaintedAtItsFittedSize) {
    ASSERT_EQ(TTF_Init(), 0);
    {
        engine::sdl::FontSet fonts(engine::sdl::readFontList(sdl_test::gameData("fonts.json")));
        engine::sdl::SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
        engine::sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
        ASSERT_TRUE(renderer);
        engine::sdl::TextCache cache(renderer.get(), fonts, 8192);
        engine::sdl::TextRequest request{
            "sans", kLong, 60, 1, engine::TextAlignment::Center, engine::TextAnchor::MiddleCenter};
        const engine::sdl::TextTexture* full = cache.texture(request);
        ASSERT_TRUE(full);
        const Vec2 fullSize = full->size;  // the entry may move when the next one is stored
        request.maxWidthPixels = 360;
        const engine::sdl::TextTexture* fitted = cache.texture(request);
        ASSERT_TRUE(fitted);
        const float shrink = 360 / fullSize.x;  // about a quarter
        EXPECT_NEAR(fitted->size.y, fullSize.y * shrink, 3);
        EXPECT_NEAR(fitted->drawScale, 1, 0.08);
    }
    TTF_Quit();
}

struct Outlined {
    std::unique_ptr<sdl_test::Picture> plain, rimmed;
    InkBox plainBox, rimmedBox;
};

// A white square (U+25A0) two units tall, with and without a red rim a tenth of the line (12 px).
Outlined squares(Stage& stage, float alpha) {
    auto plain = sdl_test::text("\u25A0", {0, 0, 0}, 2, {1, 1, 1, alpha});
    auto rimmed = plain;
    rimmed.outlineWidth = 0.1f;
    rimmed.outlineColor = {1, 0, 0, 1};
    Outlined o;
    o.plain = stage.shoot(listOf({plain}), "plain.png");
    o.rimmed = stage.shoot(listOf({rimmed}), "rimmed.png");
    o.plainBox = ink(*o.plain, kBlack);
    o.rimmedBox = ink(*o.rimmed, kBlack);
    return o;
}

TEST(TextOutline, RimOfItsColourSurroundsTheLetters) {
    Stage stage;
    const Outlined o = squares(stage, 1);
    ASSERT_FALSE(o.plainBox.empty());
    // The rim adds about its width on every side and leaves the letter where it was.
    EXPECT_NEAR(o.plainBox.left - o.rimmedBox.left, 12, 3);
    EXPECT_NEAR(o.rimmedBox.right - o.plainBox.right, 12, 3);
    EXPECT_NEAR(o.plainBox.top - o.rimmedBox.top, 12, 3);
    EXPECT_NEAR(o.rimmedBox.bottom - o.plainBox.bottom, 12, 3);
    const int midY = (o.plainBox.top + o.plainBox.bottom) / 2, midX = (o.plainBox.left + o.plainBox.right) / 2;
    EXPECT_EQ(o.rimmed->at(o.plainBox.left - 6, midY), (Rgb{255, 0, 0}));
    EXPECT_EQ(o.rimmed->at(o.plainBox.right + 6, midY), (Rgb{255, 0, 0}));
    EXPECT_EQ(o.rimmed->at(midX, o.plainBox.top - 6), (Rgb{255, 0, 0}));
    EXPECT_EQ(o.rimmed->at(midX, midY), (Rgb{255, 255, 255}));  // the letter is drawn over its rim
}

// Half faded, the letter must not turn pink where the rim lies beneath it.
TEST(TextOutline, FadedTextShowsNoRimThroughItsLetters) {
    Stage stage;
    const Outlined solid = squares(stage, 1);
    const Outlined faded = squares(stage, 0.5f);
    int inside = 0;
    for (int y = solid.plainBox.top; y <= solid.plainBox.bottom; ++y)
        for (int x = solid.plainBox.left; x <= solid.plainBox.right; ++x) {
            if (!(solid.plain->at(x, y) == Rgb{255, 255, 255})) continue;
            ++inside;
            const Rgb c = faded.rimmed->at(x, y);
            ASSERT_LE(c.r - c.g, 3) << x << "," << y << " " << c;
        }
    EXPECT_GT(inside, 1000);
    // The rim itself fades with the text.
    const int midY = (solid.plainBox.top + solid.plainBox.bottom) / 2;
    EXPECT_TRUE(sdl_test::near(faded.rimmed->at(solid.plainBox.left - 6, midY), Rgb{128, 0, 0}))
        << faded.rimmed->at(solid.plainBox.left - 6, midY);
}

TEST(TextOutline, ColourAndFadeChangesOfTheRimDoNotRepaint) {
    Stage stage;
    for (int frame = 0; frame < 10; ++frame) {
        const float t = static_cast<float>(frame) / 10;
        auto item = sdl_test::text("Moonshift", {0, 0, 0}, 1, {1, 1, 1, 1 - t * 0.5f});
        item.outlineWidth = 0.08f;
        item.outlineColor = {t, 0, 1 - t, 1};
        stage.backend->present(listOf({item}), stage.camera);
    }
    EXPECT_EQ(stage.backend->texts().paints(), 1);
}

TEST(TextFit, ShrunkTextIsPaintedOnceForAllItsFrames) {
    Stage stage;
    auto item = sdl_test::text(kLong, {0, 0, 0}, 1);
    item.maxWidth = 6;
    for (int frame = 0; frame < 10; ++frame) {
        item.color.a = 1 - static_cast<float>(frame) / 20;
        stage.backend->present(listOf({item}), stage.camera);
    }
    EXPECT_EQ(stage.backend->texts().paints(), 2);  // once to measure, once at the fitted size
}

}  // namespace
