// The view and the placing of things for the screen's shape: ChangePosition's table with its exact
// borders, and CameraResize's wider view on tall phones.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/backend/headless/headless_harness.h"
#include "engine/input/camera.h"
#include "engine/platform/log.h"
#include "flow/camera_resize.h"
#include "flow/change_position.h"

namespace {

struct ShapeCase {
    const char* name;
    engine::Vec2 screen;  // pixels
    const char* logLine;  // "" for none
    engine::Vec3 expected;
};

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
    ChangePosition& p = placed.addComponent<ChangePosition>();
    p._3zu4 = k3zu4;
    p._2zu3 = k2zu3;
    p._10zu16 = k10zu16;
    p._9zu16 = k9zu16;
    p._iphoneX = kIphoneX;
    engine::LogCapture log;
    h.frames(1);
    EXPECT_EQ(placed.localPosition, c.expected) << c.name;
    if (std::string(c.logLine).empty()) {
        EXPECT_TRUE(log.lines().empty()) << c.name;
    } else {
        EXPECT_TRUE(log.contains(c.logLine)) << c.name;
    }
}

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
        for (const char* ch = param.param.name; *ch; ++ch) name += std::isalnum(static_cast<unsigned char>(*ch)) ? *ch : '_';
        return name;
    });

TEST(ScreenShape10zu16, WithoutItsOwnPositionTakesThe2zu3One) {
    ChangePosition p;
    p._2zu3 = k2zu3;
    engine::Vec3 out;
    const char* line = nullptr;
    ASSERT_TRUE(p.PositionFor(0.625f, out, line));
    EXPECT_EQ(out, k2zu3);
    EXPECT_STREQ(line, "10/16");
}

TEST(CameraResizeRule, OnlyScreensNarrowerThan054GetTheWiderView) {
    struct Case {
        float aspect;
        bool resized;
    };
    for (const Case c : {Case{9.0f / 19.5f, true}, Case{std::nextafter(0.54f, 0.0f), true}, Case{0.54f, false},
                         Case{9.0f / 16.0f, false}, Case{0.75f, false}}) {
        engine::HeadlessHarness h("", nullptr, ofAspect(c.aspect));
        engine::Object& camera = h.scene->create("Main Camera");
        camera.tag = "MainCamera";
        auto& cam = camera.addComponent<engine::Camera>();
        cam.halfHeight = 10;
        camera.addComponent<CameraResize>();
        h.frames(1);
        EXPECT_FLOAT_EQ(cam.halfHeight, c.resized ? 6.6f : 10.0f) << c.aspect;
    }
}
