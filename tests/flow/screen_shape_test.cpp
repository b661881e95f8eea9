// The view and the placing of things for the screen's shape: ScreenShapePosition's table with its exact
// borders, and CameraResize's wider view on tall phones.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/backend/headless/headless_harness.h"
#include "engine/input/camera.h"
#include "engine/platform/log.h"
#include "flow/camera_resize.h"
#include "flow/screen_shape_position.h"

namespace {

// A screen and the row it must select. The expected position doubles as the row's marker, so a
// wrong row shows up as a wrong x.
struct ShapeCase {
    const char* name;
    engine::Vec2 screen;  // pixels
    const char* logLine;  // "" for none
    engine::Vec3 expected;
};

// Each row gets a different x, and kUnchanged matches none of them, so one comparison tells which
// row was used or that nothing moved.
const engine::Vec3 k3zu4{1, 0, 0}, k2zu3{2, 0, 0}, k10zu16{3, 0, 0}, k9zu16{4, 0, 0}, kIphoneX{5, 0, 0};
const engine::Vec3 kUnchanged{9, 9, 9};

// A screen whose float aspect is exactly `a`: 1 pixel high would do, but the camera divides, so the
// height is 1 and the width is `a`.
engine::Vec2 ofAspect(float a) { return {a, 1}; }

class ScreenShape : public ::testing::TestWithParam<ShapeCase> {};

}  // namespace

TEST_P(ScreenShape, ChangePositionTakesTheRowOfTheAspectAndLogsIt) {
    const ShapeCase& c = GetParam();
    engine::HeadlessHarness h("", nullptr, c.screen);
    engine::Object& camera = h.scene->create("Main Camera");
    camera.tag = "MainCamera";
    camera.addComponent<engine::Camera>();
    engine::Object& placed = h.scene->create("Placed");
    placed.localPosition = kUnchanged;
    moonshift::ScreenShapePosition& p = placed.addComponent<moonshift::ScreenShapePosition>();
    p.aspect3x4 = k3zu4;
    p.aspect2x3 = k2zu3;
    p.aspect10x16 = k10zu16;
    p.aspect9x16 = k9zu16;
    p.aspectTall = kIphoneX;
    // Capturing starts after the set-up, so the lines seen belong to the frame that places the
    // object.
    engine::LogCapture log;
    h.frames(1);
    EXPECT_EQ(placed.localPosition, c.expected) << c.name;
    if (std::string(c.logLine).empty()) {
        EXPECT_TRUE(log.lines().empty()) << c.name;
    } else {
        EXPECT_TRUE(log.contains(c.logLine)) << c.name;
    }
}

// The upper four rows begin strictly above their borders. 750 by 1000 gives 0.75, above 0.72, so
// 3/4; 800 by 1200 gives 0.667, between 0.65 and 0.72, so 2/3. The tall row begins strictly below
// 0.54. Exactly 0.54 therefore belongs to neither side: the object stays put and nothing is
// logged.
INSTANTIATE_TEST_SUITE_P(
    Aspects, ScreenShape,
    ::testing::Values(ShapeCase{"3 by 4", {750, 1000}, "3/4", k3zu4}, ShapeCase{"2 by 3", {800, 1200}, "2/3", k2zu3},
                      ShapeCase{"10 by 16", {1000, 1600}, "10/16", k10zu16},
                      ShapeCase{"9 by 16", {900, 1600}, "9/16", k9zu16},
                      ShapeCase{"9 by 19.5", {900, 1950}, "iphoneX", kIphoneX},
                      ShapeCase{"exactly 0.72 falls to 2/3", ofAspect(0.72f), "2/3", k2zu3},
                      ShapeCase{"exactly 0.65 falls to 10/16", ofAspect(0.65f), "10/16", k10zu16},
                      ShapeCase{"exactly 0.61 falls to 9/16", ofAspect(0.61f), "9/16", k9zu16},
                      ShapeCase{"exactly 0.54 is in no row", ofAspect(0.54f), "", kUnchanged},
                      ShapeCase{"just under 0.54", ofAspect(std::nextafter(0.54f, 0.0f)), "iphoneX", kIphoneX}),
    [](const ::testing::TestParamInfo<ShapeCase>& param) {
        std::string name;
        // Test names allow letters, digits and underscores, so "9 by 19.5" becomes "9_by_19_5".
        // The cast is needed because isalnum is undefined for negative char values.
        for (const char* ch = param.param.name; *ch; ++ch)
            name += std::isalnum(static_cast<unsigned char>(*ch)) ? *ch : '_';
        return name;
    });

TEST(ScreenShape10zu16, WithoutItsOwnPositionTakesThe2zu3One) {
    moonshift::ScreenShapePosition p;
    p.aspect2x3 = k2zu3;
    engine::Vec3 out;
    const char* line = nullptr;
    // 0.625 lies between 0.61 and 0.65. The position is borrowed from the 2/3 row, but the log
    // line still names 10/16.
    ASSERT_TRUE(p.positionFor(0.625f, out, line));
    EXPECT_EQ(out, k2zu3);
    EXPECT_STREQ(line, "10/16");
}

TEST(CameraResizeRule, OnlyScreensNarrowerThan054GetTheWiderView) {
    struct Case {
        float aspect;
        bool resized;
    };
    // nextafter gives the largest float below 0.54, so this pair of cases pins the comparison as
    // strictly less than.
    for (const Case c : {Case{9.0f / 19.5f, true}, Case{std::nextafter(0.54f, 0.0f), true}, Case{0.54f, false},
                         Case{9.0f / 16.0f, false}, Case{0.75f, false}}) {
        engine::HeadlessHarness h("", nullptr, ofAspect(c.aspect));
        engine::Object& camera = h.scene->create("Main Camera");
        camera.tag = "MainCamera";
        auto& cam = camera.addComponent<engine::Camera>();
        cam.halfHeight = 10;
        camera.addComponent<moonshift::CameraResize>();
        h.frames(1);
        // 6.6 is the half height the component uses when none is set on it; Rig below sets 13.2
        // instead.
        EXPECT_FLOAT_EQ(cam.halfHeight, c.resized ? 6.6f : 10.0f) << c.aspect;
    }
}

namespace {

// The main scene's camera: a view 20 units tall, 26.4 on the tall phones.
struct Rig {
    engine::HeadlessHarness h{"", nullptr, {540, 960}};
    engine::Camera* cam = nullptr;
    Rig() {
        engine::Object& camera = h.scene->create("Main Camera");
        camera.tag = "MainCamera";
        cam = &camera.addComponent<engine::Camera>();
        // Set before CameraResize is added: this is the view that must come back on every shape
        // that is not narrow.
        cam->halfHeight = 10;
        camera.addComponent<moonshift::CameraResize>().narrowHalfHeight = 13.2f;
    }
    // The components react during a frame, so one is run here and callers can check straight away.
    void resize(engine::Vec2 s) {
        h.backend.setScreenSize(s);
        h.frames(1);
    }
};

}  // namespace

TEST(CameraResizeFollows, EveryChangeOfTheWindowGetsTheViewOfItsShape) {
    struct Step {
        engine::Vec2 screen;
        float halfHeight;
    };
    Rig r;
    // Back to a wide shape, the view is the scene's again; narrower than 9:19.5 it keeps that width.
    for (const Step s : {Step{{900, 1950}, 13.2f}, Step{{540, 960}, 10}, Step{{400, 1000}, 13.2f * (9 / 19.5f) / 0.4f},
                         Step{{1280, 720}, 10}, Step{{600, 1300}, 13.2f}, Step{{750, 1000}, 10}}) {
        r.resize(s.screen);
        EXPECT_NEAR(r.cam->halfHeight, s.halfHeight, 1e-4) << s.screen.x << "x" << s.screen.y;
    }
    r.resize({300, 1000});
    EXPECT_NEAR(r.cam->halfWidth(), 13.2f * 9 / 19.5f, 1e-4);
    // A window with no area (minimised) has no shape: the view stays as it was.
    const float before = r.cam->halfHeight;
    // Dividing width by height would give 0, no number or infinity here. The view before was the
    // very narrow one, so a fall back to 10 or 13.2 would show, and the comparison is exact
    // because nothing may be recomputed.
    for (const engine::Vec2 none : {engine::Vec2{0, 1000}, engine::Vec2{0, 0}, engine::Vec2{540, 0}}) {
        r.resize(none);
        EXPECT_EQ(r.cam->halfHeight, before) << none.x << "x" << none.y;
    }
}

TEST(ChangePositionFollows, EachNewShapeOfTheWindowPlacesTheObjectAgainAndLogsOnlyANewRow) {
    Rig r;
    engine::Object& placed = r.h.scene->create("Placed");
    moonshift::ScreenShapePosition& p = placed.addComponent<moonshift::ScreenShapePosition>();
    p.aspect3x4 = k3zu4;
    p.aspect2x3 = k2zu3;
    p.aspect10x16 = k10zu16;
    p.aspect9x16 = k9zu16;
    p.aspectTall = kIphoneX;
    engine::LogCapture log;
    r.h.frames(1);
    EXPECT_EQ(placed.localPosition, k9zu16);
    // 548 / 960 is about 0.571, still between 0.54 and 0.61.
    r.resize({548, 960});  // a window dragged a little: the same row, no new line
    r.resize({750, 1000});
    EXPECT_EQ(placed.localPosition, k3zu4);
    r.resize({900, 1950});
    EXPECT_EQ(placed.localPosition, kIphoneX);
    r.resize({540, 960});
    EXPECT_EQ(placed.localPosition, k9zu16);
    r.resize({0, 960});  // minimised: no shape, no move
    EXPECT_EQ(placed.localPosition, k9zu16);
    // 9/16 stands twice because a row is logged when it differs from the one before, not just the
    // first time it is met. The small drag and the minimised window add no line.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"9/16", "3/4", "iphoneX", "9/16"}));
}

// The anchor says which edge a coordinate keeps to, in half views from the centre: 1 is the right
// edge, -1 the bottom, -2 one whole view further left than the centre's left-hand page border at
// -1, and 0 no edge. Position minus anchor times half view stays constant.
struct AnchorCase {
    const char* name;
    engine::Vec2 screen;
    engine::Vec2 anchor;
};

class Anchored : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(Anchored, KeepsItsDistanceToItsEdgesBeyondTheFiveShapes) {
    const AnchorCase& c = GetParam();
    Rig r;
    engine::Object& placed = r.h.scene->create("Placed");
    moonshift::ScreenShapePosition& p = placed.addComponent<moonshift::ScreenShapePosition>();
    // The 2/3 and 10/16 rows are left out because no case has an aspect between 0.54 and 0.75.
    p.aspect3x4 = {6.3f, -9.1f, 0};
    p.aspect9x16 = {4.5f, -9.1f, 0};
    p.aspectTall = {5.0f, -12.3f, 0};
    p.anchor = c.anchor;
    r.resize(c.screen);
    const engine::Vec3 at = placed.localPosition;
    const float a = r.cam->aspect();
    const float hw = r.cam->halfWidth(), hh = r.cam->halfHeight;
    // Distances to the edges on the widest (3:4, half 7.5 x 10) and the tallest (9:19.5, half 6.09 x
    // 13.2) of the five shapes.
    const float wideRight = 7.5f - 6.3f, tallBottom = -12.3f + 13.2f;
    // Example for 1280 by 720: the half width is 10 * 1.778 = 17.78, and a distance of 7.5 - 6.3 =
    // 1.2 to the right edge puts x at 16.58. Exactly 3:4 also comes here and must give the plain
    // 6.3.
    if (a >= 0.75f) {
        EXPECT_FLOAT_EQ(at.y, -9.1f) << c.name;
        if (c.anchor.x == 1) {
            EXPECT_NEAR(hw - at.x, wideRight, 1e-4) << c.name;
        } else if (c.anchor.x == -2) {
            // At 1920 by 1080 the sum must stay 6.3 + 15 = 21.3, so with a half width of 17.78 x
            // becomes about -14.26.
            EXPECT_NEAR(at.x + 2 * hw, 6.3f + 2 * 7.5f, 1e-4) << c.name;  // as far into the view to the left
        } else {
            EXPECT_FLOAT_EQ(at.x, 6.3f) << c.name;
        }
    } else {
        // Stops a new case with an aspect from 0.54 up to 0.75, for which neither branch has the
        // right expectation.
        ASSERT_LT(a, 0.54f) << c.name;
        // The x stays even when anchored right, because the view keeps its half width of about
        // 6.09 on shapes narrower than 9:19.5.
        EXPECT_FLOAT_EQ(at.x, 5.0f) << c.name;
        if (c.anchor.y == -1) {
            // At 400 by 1000 the half height is about 15.23, so keeping 0.9 to the bottom edge
            // puts y at about -14.33.
            EXPECT_NEAR(at.y + hh, tallBottom, 1e-4) << c.name;
        } else {
            EXPECT_FLOAT_EQ(at.y, -12.3f) << c.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, Anchored,
                         ::testing::Values(AnchorCase{"landscape_16_9_right", {1280, 720}, {1, -1}},
                                           AnchorCase{"landscape_16_10_right", {1280, 800}, {1, -1}},
                                           AnchorCase{"square_right", {900, 900}, {1, -1}},
                                           AnchorCase{"landscape_page_two_views_left", {1920, 1080}, {-2, 0}},
                                           AnchorCase{"landscape_unanchored", {1280, 720}, {0, 0}},
                                           AnchorCase{"exactly_3_by_4_unmoved", {750, 1000}, {1, -1}},
                                           AnchorCase{"exactly_9_by_19_5_unmoved", {900, 1950}, {1, -1}},
                                           AnchorCase{"narrower_than_9_by_19_5_bottom", {400, 1000}, {1, -1}},
                                           AnchorCase{"very_narrow_bottom", {300, 1200}, {1, -1}},
                                           AnchorCase{"very_narrow_unanchored", {300, 1200}, {0, 0}}),
                         [](const ::testing::TestParamInfo<AnchorCase>& param) {
                             // Used as it stands, so a new case needs a unique name of letters,
                             // digits and underscores.
                             return std::string(param.param.name);
                         });
