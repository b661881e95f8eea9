// The backdrop: its tiles cover whatever the camera sees in every window shape, one tile spans the
// view across (so no part of the picture shows twice side by side), and the tiles stay put in the
// world while the camera moves over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_harness.h"
#include "engine/input/camera.h"
#include "engine/render/backdrop.h"
#include "engine/tween/animate.h"

namespace {

struct View {
    float left, right, bottom, top;
};

View viewOf(const engine::Camera& cam) {
    const engine::Vec3 c = cam.object().position();
    return {c.x - cam.halfWidth(), c.x + cam.halfWidth(), c.y - cam.halfHeight, c.y + cam.halfHeight};
}

bool inTile(const engine::Backdrop::Tile& t, float x, float y) {
    return x >= t.centre.x - t.size.x / 2 && x <= t.centre.x + t.size.x / 2 && y >= t.centre.y - t.size.y / 2 &&
           y <= t.centre.y + t.size.y / 2;
}

// The first point of a grid over the view (edges included) that no tile covers; empty when all are.
std::string firstUncovered(const View& v, const std::vector<engine::Backdrop::Tile>& tiles) {
    constexpr int kSteps = 24;
    for (int i = 0; i <= kSteps; ++i) {
        for (int j = 0; j <= kSteps; ++j) {
            const float x = v.left + (v.right - v.left) * static_cast<float>(i) / kSteps;
            const float y = v.bottom + (v.top - v.bottom) * static_cast<float>(j) / kSteps;
            bool hit = false;
            for (const auto& t : tiles) hit = hit || inTile(t, x, y);
            if (!hit) return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    return "";
}

// A camera under a group, as in the game, and a backdrop of a portrait picture.
struct Sky {
    engine::HeadlessHarness h;
    engine::Object* group = nullptr;
    engine::Camera* cam = nullptr;
    engine::Backdrop* sky = nullptr;

    explicit Sky(engine::Vec2 screen, float halfHeight = 10) : h("", nullptr, screen) {
        group = &h.scene->create("Camera Group");
        group->localPosition = {0, 0, -50};
        engine::Object& camera = h.scene->create("Main Camera", group);
        camera.tag = "MainCamera";
        cam = &camera.addComponent<engine::Camera>();
        cam->halfHeight = halfHeight;
        engine::Object& o = h.scene->create("Sky");
        o.localPosition = {0, 0, 40};
        sky = &o.addComponent<engine::Backdrop>();
        sky->picture = "sky-far.svg";
        sky->pictureShape = {1080, 1920};
        h.frames(1);
    }
};

struct ViewCase {
    const char* name;
    engine::Vec2 screen;
    float halfHeight;
    engine::Vec3 group;   // the screen the camera stands on
    engine::Vec3 camera;  // its local offset (a menu's page, a shake)
};

class BackdropViews : public ::testing::TestWithParam<ViewCase> {};

}  // namespace

TEST_P(BackdropViews, CoverTheWholeViewWithOneTileAcross) {
    const ViewCase& c = GetParam();
    Sky s(c.screen, c.halfHeight);
    s.group->localPosition = c.group;
    s.cam->object().localPosition = c.camera;
    s.h.frames(1);
    const View v = viewOf(*s.cam);
    const auto tiles = s.sky->laidTiles();
    ASSERT_FALSE(tiles.empty());
    EXPECT_EQ(firstUncovered(v, tiles), "") << c.name;
    for (const auto& t : tiles) {
        EXPECT_GE(t.size.x, v.right - v.left - 1e-3f) << c.name;
        EXPECT_EQ(t.centre.z, 40.0f) << c.name;
    }
    // A landscape window gets the picture on its side, so it also spans (nearly) the view's height.
    const bool landscape = c.screen.x > c.screen.y;
    EXPECT_EQ(s.sky->tilingFor(v.right - v.left, v.top - v.bottom).turned, landscape) << c.name;
    if (landscape) {
        EXPECT_GT(tiles.front().size.x, tiles.front().size.y) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, BackdropViews,
    ::testing::Values(ViewCase{"portrait_9_16", {540, 960}, 10, {0, 0, -50}, {}},
                      ViewCase{"portrait_3_4", {750, 1000}, 10, {0, 0, -50}, {}},
                      ViewCase{"tall_phone", {900, 1950}, 13.2f, {0, 0, -50}, {}},
                      ViewCase{"landscape_16_9", {1280, 720}, 10, {0, 0, -50}, {}},
                      ViewCase{"landscape_4_3", {1024, 768}, 10, {0, 0, -50}, {}},
                      ViewCase{"ultra_wide", {2560, 1080}, 10, {0, 0, -50}, {}},
                      ViewCase{"square", {800, 800}, 10, {0, 0, -50}, {}},
                      ViewCase{"scrolled_up_the_star_map", {540, 960}, 10, {0, 27.3f, -50}, {}},
                      ViewCase{"below_the_start", {1280, 720}, 10, {0, -31, -50}, {}},
                      ViewCase{"on_a_level_screen", {1280, 720}, 10, {40, 0, -50}, {}},
                      ViewCase{"menu_page_beside_the_view", {1280, 720}, 10, {0, 5, -50}, {-34.6f, 0, 0}},
                      ViewCase{"level_menu_below", {900, 1950}, 13.2f, {40, 0, -50}, {0, -17, 0}},
                      ViewCase{"mid_shake", {540, 960}, 10, {0, 0, -50}, {0.07f, -0.05f, 0}}),
    [](const ::testing::TestParamInfo<ViewCase>& p) { return std::string(p.param.name); });

TEST(Backdrop, TilesStayPutInTheWorldWhileTheViewScrollsAndFollowTheWindowsShape) {
    Sky s({540, 960});
    auto tileAt = [&](float x, float y) {
        for (const auto& t : s.sky->laidTiles())
            if (inTile(t, x, y)) return t;
        ADD_FAILURE() << "nothing at (" << x << ", " << y << ")";
        return engine::Backdrop::Tile{};
    };
    const auto before = tileAt(0, 2);
    s.group->localPosition.y = 3.5f;
    s.h.frames(1);
    const auto after = tileAt(0, 2);
    EXPECT_EQ(after.centre, before.centre);
    EXPECT_EQ(after.size, before.size);

    // A window made wide lays the tiles anew, and still covers it all.
    s.h.backend.setScreenSize({1920, 1080});
    s.h.frames(1);
    EXPECT_EQ(firstUncovered(viewOf(*s.cam), s.sky->laidTiles()), "");
    EXPECT_NEAR(tileAt(0, 2).size.x, 2 * s.cam->halfWidth(), 1e-3);
}

TEST(Backdrop, ARowOffsetMovesTheSeamsBetweenRows) {
    Sky s({540, 960});
    engine::Object& o = s.h.scene->create("Sky Near");
    auto& near = o.addComponent<engine::Backdrop>();
    near.pictureShape = {1080, 1920};
    near.rowOffset = 0.325f;
    s.h.frames(1);
    const float farCentre = s.sky->laidTiles().front().centre.y;
    const float h = s.sky->laidTiles().front().size.y;
    for (const auto& t : near.laidTiles()) {
        // A seam of the near layer never falls on one of the far layer's.
        const float phase = std::fmod(std::fabs(t.centre.y - farCentre), h);
        EXPECT_NEAR(std::min(phase, h - phase), 0.325f * h, 1e-3);
    }
}

TEST(Backdrop, CoversEveryFrameOfAFastGlideWhereverTheGlideLeftTheCamera) {
    // The camera glides in the frame's tween step, after the components' updates; the tiles must
    // be laid for where it ends up in that frame, not where it stood before.
    Sky s({1280, 720});
    engine::tween::moveLocal(s.cam->object(), {-34.6f, -3, 0}, 0.5f);
    for (int frame = 0; frame < 40; ++frame) {
        s.h.frames(1);
        ASSERT_EQ(firstUncovered(viewOf(*s.cam), s.sky->laidTiles()), "") << "frame " << frame;
    }
}
