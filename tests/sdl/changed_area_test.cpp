// Drawing only what changed: a frame drawn over the one before shows exactly the pixels of the same
// frame drawn whole, and a small change draws a small part of the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/sdl/draw_commands.h"
#include "engine/platform/log.h"
#include "sdl_test_support.h"

namespace {

using engine::DrawList;

DrawList scene() {
    DrawList list;
    list.background = {0.1f, 0.1f, 0.3f, 1};
    list.items = {sdl_test::sprite("white-square.svg", {-2, 3, 5}, {3, 3}, {0.2f, 0.8f, 0.4f, 1}),
                  sdl_test::sprite("sparse-dots.svg", {0, 0, 4}, {6, 6}),
                  sdl_test::line({-3, -3, 3}, {3, -2, 3}, 0.2f, {1, 0, 0, 1}, {0, 0, 1, 1}),
                  sdl_test::sprite("arrow-right.svg", {1, -4, 2}, {2, 2}, {1, 1, 0, 0.7f}),
                  sdl_test::text("Moon 12", {0, 5, 1}, 0.8f)};
    return list;
}

// Every pixel of two screenshots alike.
void expectSamePixels(const sdl_test::Picture& a, const sdl_test::Picture& b, const std::string& what) {
    ASSERT_EQ(a.width(), b.width());
    ASSERT_EQ(a.height(), b.height());
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!(a.at(x, y) == b.at(x, y))) ++differing;
    EXPECT_EQ(differing, 0) << what;
}

struct Change {
    const char* what;
    std::function<void(DrawList&)> apply;
};

TEST(ChangedArea, AFrameDrawnOverTheLastShowsWhatItShowsDrawnWhole) {
    const std::vector<Change> changes = {
        {"a sprite moved", [](DrawList& l) { l.items[0].position.x += 1.3f; }},
        {"a sprite's colour",
         [](DrawList& l) {
             l.items[3].color = {0, 1, 1, 1};
         }},
        {"a sprite turned", [](DrawList& l) { l.items[3].rotation = 30; }},
        {"an item gone", [](DrawList& l) { l.items.erase(l.items.begin() + 1); }},
        {"an item added",
         [](DrawList& l) {
             l.items.push_back(sdl_test::sprite("white-square.svg", {3, 0, 0}, {1, 1}));
         }},
        {"two items swapped", [](DrawList& l) { std::swap(l.items[0], l.items[1]); }},
        {"a line moved", [](DrawList& l) { l.items[2].to.y += 2; }},
        {"a text changed", [](DrawList& l) { l.items[4].text = "Moon 13"; }},
        {"the background",
         [](DrawList& l) {
             l.background = {0.5f, 0.2f, 0.1f, 1};
         }},
    };
    for (const Change& c : changes) {
        DrawList after = scene();
        c.apply(after);
        sdl_test::Stage overdrawn;
        overdrawn.backend->present(scene(), overdrawn.camera);
        const auto over = overdrawn.shoot(after, "over.png");
        sdl_test::Stage whole;
        const auto fresh = whole.shoot(after, "whole.png");
        expectSamePixels(*over, *fresh, c.what);
    }
}

TEST(ChangedArea, ASmallChangeDrawsASmallPartAndNoChangeDrawsNothing) {
    engine::LogCapture log;
    sdl_test::Stage stage;
    DrawList list = scene();
    stage.backend->present(list, stage.camera);
    const long long screen = 540LL * 960;
    EXPECT_EQ(stage.backend->pixelsDrawn(), screen);
    list.items[3].position.y += 0.1f;  // six pixels
    stage.backend->present(list, stage.camera);
    const long long moved = stage.backend->pixelsDrawn() - screen;
    EXPECT_GT(moved, 0);
    EXPECT_LT(moved, screen / 20);
    // Less than a pixel, within the pixel it starts in: the same pixels, so nothing is drawn or presented.
    const float top = stage.toScreen(list.items[3].position).y - 60;  // two units tall, 60 px a unit
    const float inside = (1 - (top - std::floor(top))) / 2;
    list.items[3].position.y -= inside / 60;
    stage.backend->present(list, stage.camera);
    EXPECT_EQ(stage.backend->pixelsDrawn(), screen + moved);
    EXPECT_EQ(stage.backend->framesPresented(), 2);
}

TEST(ChangedArea, TheBoundsOfEveryDifferingCallInBothFramesAreDrawn) {
    const SDL_Rect screen{0, 0, 500, 500};
    engine::sdl::CommandList before, now;
    auto copyAt = [](engine::sdl::CommandList& l, float x, float y) {
        l.copy(reinterpret_cast<SDL_Texture*>(0x10), nullptr, {x, y, 20, 20}, 0, {}, SDL_FLIP_NONE,
               {255, 255, 255, 255}, SDL_BLENDMODE_BLEND);
    };
    before.fill(screen, {0, 0, 0, 255});
    now.fill(screen, {0, 0, 0, 255});
    copyAt(before, 10, 10), copyAt(now, 10, 10);
    copyAt(before, 100, 100), copyAt(now, 300, 300);      // moved far
    copyAt(before, 50, 400), copyAt(now, 50.7f, 400.2f);  // moved less than a pixel
    const std::vector<SDL_Rect> area = engine::sdl::changedArea(before, now, screen);
    auto covered = [&](int x, int y) {
        const SDL_Point p{x, y};
        for (const SDL_Rect& r : area)
            if (SDL_PointInRect(&p, &r)) return true;
        return false;
    };
    EXPECT_TRUE(covered(110, 110));   // where it was
    EXPECT_TRUE(covered(310, 310));   // where it is
    EXPECT_FALSE(covered(15, 15));    // unchanged
    EXPECT_FALSE(covered(55, 405));   // the same pixels
    EXPECT_FALSE(covered(200, 200));  // between the two: no need
    EXPECT_TRUE(engine::sdl::changedArea(now, now, screen).empty());
}

// A change at each end of the frame (the sky's first star, a robot drawn last) leaves the calls
// between them alone when they are as they were.
TEST(ChangedArea, CallsAlikeBetweenTwoChangesAreNotDrawn) {
    const SDL_Rect screen{0, 0, 500, 500};
    engine::sdl::CommandList before, now;
    auto copyAt = [](engine::sdl::CommandList& l, float x, float y) {
        l.copy(reinterpret_cast<SDL_Texture*>(0x10), nullptr, {x, y, 20, 20}, 0, {}, SDL_FLIP_NONE,
               {255, 255, 255, 255}, SDL_BLENDMODE_BLEND);
    };
    copyAt(before, 10, 10), copyAt(now, 14, 10);
    copyAt(before, 200, 200), copyAt(now, 200, 200);
    copyAt(before, 400, 400), copyAt(now, 400, 404);
    const std::vector<SDL_Rect> area = engine::sdl::changedArea(before, now, screen);
    auto covered = [&](int x, int y) {
        const SDL_Point p{x, y};
        for (const SDL_Rect& r : area)
            if (SDL_PointInRect(&p, &r)) return true;
        return false;
    };
    EXPECT_TRUE(covered(12, 12));
    EXPECT_TRUE(covered(410, 420));
    EXPECT_FALSE(covered(210, 210));
}

}  // namespace
