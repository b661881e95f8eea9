// Sprite placement, line triangles and the size steps of rasterised pictures, without drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/backend/sdl/line_geometry.h"
#include "engine/backend/sdl/size_bucket.h"
#include "engine/backend/sdl/sprite_placement.h"

namespace {

using engine::DrawItem;
using engine::Vec2;
using engine::sdl::sizeBucket;
using engine::sdl::ViewTransform;

// 100 px per unit, world origin at screen (500, 400), y up.
ViewTransform view() {
    // A world point lands at origin + x * axisX + y * axisY, so (1, 2) becomes (500 + 100, 400 -
    // 200) = (600, 200). The tests below work out their expected pixels from these numbers.
    ViewTransform v;
    v.origin = {500, 400};
    v.axisX = {100, 0};
    v.axisY = {0, -100};
    v.pixelsPerUnit = 100;
    return v;
}

// The name becomes the suffix of the generated test's name, so it must be unique in the list and
// hold only letters, digits and underscores. GoogleTest finds PrintTo through the type and prints
// the size and the limit when a case fails.
struct BucketCase {
    const char* name;
    float pixels;
    int maxSize;
    int expected;
    friend void PrintTo(const BucketCase& c, std::ostream* out) { *out << c.pixels << " px, at most " << c.maxSize; }
};

class SizeBucket : public testing::TestWithParam<BucketCase> {};

TEST_P(SizeBucket, RoundsUpToTheNextStep) {
    EXPECT_EQ(sizeBucket(GetParam().pixels, GetParam().maxSize), GetParam().expected) << GetParam().pixels;
}

// The cases agree with steps of 8 up to 128, 16 from there to 256 and 32 just after it: 8.01 gives
// 16, 129 gives 144 and 257 gives 288. Zero, negative and NaN sizes give 1 and not 0. The limit
// wins over rounding up, so 120 with a limit of 100 gives 100, less than was asked for.
INSTANTIATE_TEST_SUITE_P(
    Steps, SizeBucket,
    testing::Values(BucketCase{"Zero", 0, 4096, 1}, BucketCase{"Negative", -5, 4096, 1},
                    BucketCase{"NotANumber", NAN, 4096, 1}, BucketCase{"UnderAPixel", 0.2f, 4096, 8},
                    BucketCase{"Eight", 8, 4096, 8}, BucketCase{"JustAboveEight", 8.01f, 4096, 16},
                    BucketCase{"JustBelow128", 127, 4096, 128}, BucketCase{"Exactly128", 128, 4096, 128},
                    BucketCase{"JustAbove128", 129, 4096, 144}, BucketCase{"Exactly256", 256, 4096, 256},
                    BucketCase{"JustAbove256", 257, 4096, 288}, BucketCase{"Thousand", 1000, 4096, 1024},
                    BucketCase{"AboveTheLargest", 9000, 4096, 4096}, BucketCase{"CappedBelowItsStep", 120, 100, 100},
                    BucketCase{"Infinite", INFINITY, 2048, 2048}),
    [](const testing::TestParamInfo<BucketCase>& p) { return std::string(p.param.name); });

TEST(SizeBucket, NeverBelowTheSizeNeverFarAboveAndNeverShrinksAsTheSizeGrows) {
    int previous = 0;
    // 0.75 is exact in binary, so the sum does not drift, and it tries sizes between whole pixels
    // too. The last one is 3999.25, so the default limit must not lie below that or the lower
    // bound would fail.
    for (float px = 1; px < 4000; px += 0.75f) {
        const int b = sizeBucket(px);
        ASSERT_GE(static_cast<float>(b), px);
        // Below 64 px the fixed slack of 8 is the larger bound, above it the eighth is. Just above
        // 128 the result is 144, and 144 / 128 = 1.125 uses up the whole allowance.
        ASSERT_LE(static_cast<float>(b), std::max(px + 8, px * 1.125f)) << px;
        ASSERT_GE(b, previous);
        previous = b;
    }
}

TEST(SizeBucket, AZoomSweepUsesFewSizes) {
    int changes = 0, last = 0;
    for (float px = 50; px <= 400; px += 0.5f) {
        const int b = sizeBucket(px);
        // last starts at 0, which no size here gives, so the first bucket counts as a change too.
        changes += b != last ? 1 : 0;
        last = b;
    }
    // Out of 701 sizes tried, steps of 8 to 128, 16 to 256 and 32 beyond would give 10 + 8 + 5 =
    // 23 changes. The bound leaves some room for other steps, but not for a new picture at every
    // size.
    EXPECT_LE(changes, 30);
}

// The item leaves its pivot at the default, which has to be the centre for these numbers. Size
// times scale is 3 x 1 units, or 300 x 100 px, and half of that is taken off the screen position
// (600, 200) to get the top left corner.
TEST(SpritePlacement, CentredPivotPutsTheRectangleAroundThePosition) {
    DrawItem item;
    item.position = {1, 2, 0};
    item.size = {2, 1};
    item.scale = {1.5f, 1};
    const auto p = engine::sdl::placeSprite(item, view());
    EXPECT_FLOAT_EQ(p.rect.w, 300);
    EXPECT_FLOAT_EQ(p.rect.h, 100);
    EXPECT_FLOAT_EQ(p.rect.x, 600 - 150);
    EXPECT_FLOAT_EQ(p.rect.y, 200 - 50);
    EXPECT_FLOAT_EQ(p.pivot.x, 150);
    EXPECT_FLOAT_EQ(p.pivot.y, 50);
    EXPECT_EQ(p.flip, SDL_FLIP_NONE);
    EXPECT_TRUE(p.visible());
}

struct PivotCase {
    const char* name;
    Vec2 pivot;
    bool flipX;
    Vec2 scale;
    Vec2 expectedPivot;  // inside the 200 x 100 rectangle, from its top left
    SDL_RendererFlip expectedFlip;
    friend void PrintTo(const PivotCase& c, std::ostream* out) { *out << c.name; }
};

class SpritePivot : public testing::TestWithParam<PivotCase> {};

// The position is left at its default, the world origin, which the view puts at (500, 400).
// Whatever the pivot and mirroring, rectangle corner plus pivot must come back to that point, or a
// sprite would jump when it turns round.
TEST_P(SpritePivot, PivotIsMeasuredFromTheBottomLeftAndMirrorsWithThePicture) {
    DrawItem item;
    item.size = {2, 1};
    item.pivot = GetParam().pivot;
    item.flipX = GetParam().flipX;
    item.scale = GetParam().scale;
    const auto p = engine::sdl::placeSprite(item, view());
    EXPECT_FLOAT_EQ(p.rect.w, 200);
    EXPECT_FLOAT_EQ(p.rect.h, 100);
    EXPECT_FLOAT_EQ(p.pivot.x, GetParam().expectedPivot.x);
    EXPECT_FLOAT_EQ(p.pivot.y, GetParam().expectedPivot.y);
    EXPECT_FLOAT_EQ(p.rect.x + p.pivot.x, 500);  // the pivot stays on the position
    EXPECT_FLOAT_EQ(p.rect.y + p.pivot.y, 400);
    EXPECT_EQ(p.flip, GetParam().expectedFlip);
}

// Item pivots count up from the bottom, screen pixels down from the top, so pivot y 0 becomes 100.
// A quarter of 200 px is 50, and mirrored it is 200 - 50 = 150. A flip and a negative scale each
// mirror once, so both together leave 50 and no flip.
INSTANTIATE_TEST_SUITE_P(
    Pivots, SpritePivot,
    testing::Values(PivotCase{"BottomLeft", {0, 0}, false, {1, 1}, {0, 100}, SDL_FLIP_NONE},
                    PivotCase{"TopRight", {1, 1}, false, {1, 1}, {200, 0}, SDL_FLIP_NONE},
                    PivotCase{"QuarterFlipped", {0.25f, 0}, true, {1, 1}, {150, 100}, SDL_FLIP_HORIZONTAL},
                    PivotCase{"NegativeScaleMirrors", {0.25f, 0}, false, {-1, 1}, {150, 100}, SDL_FLIP_HORIZONTAL},
                    PivotCase{"FlipAndNegativeScaleCancel", {0.25f, 0}, true, {-1, 1}, {50, 100}, SDL_FLIP_NONE},
                    PivotCase{"UpsideDown", {0, 0}, false, {1, -1}, {0, 0}, SDL_FLIP_VERTICAL}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// SDL turns clockwise for positive angles, hence the sign change. With the camera turned by 10 the
// result is -(30 - 10) = -20.
TEST(SpritePlacement, CounterClockwiseDegreesBecomeSdlClockwiseLessTheCameraTurn) {
    DrawItem item;
    item.rotation = 30;
    ViewTransform v = view();
    EXPECT_DOUBLE_EQ(engine::sdl::placeSprite(item, v).angle, -30);
    v.cameraRotation = 10;
    EXPECT_DOUBLE_EQ(engine::sdl::placeSprite(item, v).angle, -20);
}

TEST(SpritePlacement, ZeroSizeIsNotVisible) {
    DrawItem item;
    item.scale = {0, 1};
    EXPECT_FALSE(engine::sdl::placeSprite(item, view()).visible());
}

// The two ends differ in colour and in alpha, so a vertex's colour shows which end it belongs to
// and how far along it lies.
DrawItem lineItem(engine::Vec3 from, engine::Vec3 to, float width) {
    DrawItem item;
    item.kind = DrawItem::Kind::Line;
    item.from = from;
    item.to = to;
    item.width = width;
    item.color = {1, 0, 0, 1};
    item.endColor = {0, 0, 1, 0.5f};
    return item;
}

engine::sdl::LineGeometry geometryOf(const DrawItem& item) {
    engine::sdl::LineGeometry g;
    engine::sdl::lineGeometry(item, view(), g);
    return g;
}

TEST(LineGeometry, BandIsTheWidthAcrossWithSoftEdgesAndEndColours) {
    // Horizontal, 20 px long (one piece) at screen y 400 from x 500 to 520; 20 px wide: core
    // +-9.5, soft edge to +-10.5.
    const auto g = geometryOf(lineItem({0, 0, 0}, {0.2f, 0, 0}, 0.2f));
    // The vertices come in fours, one group for each cut across the line, so one piece has 2 * 4 =
    // 8. Between two cuts lie three strips of two triangles each: 3 * 2 * 3 = 18 indices.
    ASSERT_TRUE(g.visible());
    ASSERT_EQ(g.vertices.size(), 8u);
    ASSERT_EQ(g.indices.size(), 18u);
    const float expectedY[4] = {389.5f, 390.5f, 409.5f, 410.5f};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(g.vertices[k].position.x, 500);
        EXPECT_FLOAT_EQ(g.vertices[k + 4].position.x, 520);
        EXPECT_NEAR(g.vertices[k].position.y, expectedY[k], 1e-4);
        EXPECT_NEAR(g.vertices[k + 4].position.y, expectedY[k], 1e-4);
    }
    EXPECT_EQ(g.vertices[1].color.r, 255);
    EXPECT_EQ(g.vertices[1].color.a, 255);
    EXPECT_EQ(g.vertices[6].color.b, 255);
    // Half of 255 is 127.5, which is rounded up.
    EXPECT_EQ(g.vertices[6].color.a, 128);
    EXPECT_EQ(g.vertices[0].color.a, 0);  // the soft edges fade out
    EXPECT_EQ(g.vertices[7].color.a, 0);
}

TEST(LineGeometry, LongLineIsCutIntoRobotsWithColoursInBetween) {
    // 200 px long: 9 pieces of at most 24 px.
    const auto g = geometryOf(lineItem({0, 0, 0}, {2, 0, 0}, 0.2f));
    ASSERT_EQ(g.vertices.size(), 4u * 10);
    ASSERT_EQ(g.indices.size(), 18u * 9);
    for (std::size_t cut = 1; cut < 10; ++cut) {
        const float step = g.vertices[cut * 4].position.x - g.vertices[(cut - 1) * 4].position.x;
        EXPECT_NEAR(step, 200.0f / 9, 1e-3) << cut;
    }
    EXPECT_FLOAT_EQ(g.vertices.back().position.x, 700);
    // Vertex 1 of a cut lies on the edge of the core, where the colour has not yet faded out. The
    // integer divisions give 141 and 113, and the tolerance of 1 takes up their rounding.
    const SDL_Color middle = g.vertices[4 * 4 + 1].color;  // 4/9 of the way
    EXPECT_NEAR(middle.r, 255 * 5 / 9, 1);
    EXPECT_NEAR(middle.b, 255 * 4 / 9, 1);
}

TEST(LineGeometry, ThinnerThanAPixelFadesInsteadOfVanishing) {
    const auto g = geometryOf(lineItem({0, 0, 0}, {0, 0.2f, 0}, 0.004f));  // 0.4 px
    ASSERT_TRUE(g.visible());
    EXPECT_EQ(g.vertices[1].position.x, g.vertices[2].position.x);  // no core
    EXPECT_EQ(g.vertices[1].color.a, 102);                          // 40% of full
}

// The first line's ends differ only in z, which adds no length on the screen.
TEST(LineGeometry, NoLengthOrNoWidthDrawsNothing) {
    EXPECT_FALSE(geometryOf(lineItem({1, 1, 0}, {1, 1, 5}, 0.2f)).visible());
    EXPECT_FALSE(geometryOf(lineItem({0, 0, 0}, {1, 0, 0}, 0)).visible());
}

TEST(LineGeometry, TrianglesUseEveryVertexAndNoOther) {
    const auto g = geometryOf(lineItem({-3, -2, 0}, {3, 2, 0}, 0.1f));
    std::vector<int> used(g.vertices.size());
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    for (int i : g.indices) {
        ASSERT_GE(i, 0);
        ASSERT_LT(static_cast<std::size_t>(i), used.size());
        ++used[static_cast<std::size_t>(i)];
    }
    for (int n : used) EXPECT_GT(n, 0);
}

// 200000 px in pieces of 24 px would need 8334 of them; the count stops at 64, so each piece grows
// longer instead.
TEST(LineGeometry, VeryLongLineHasABoundedNumberOfRobots) {
    const auto g = geometryOf(lineItem({-1000, 0, 0}, {1000, 0, 0}, 0.1f));
    EXPECT_EQ(g.indices.size(), 18u * 64);
}

}  // namespace
