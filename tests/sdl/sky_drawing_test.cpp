// Drawing the sky cheaply must not change a pixel: opaque pictures replace what is under them, a
// mostly empty picture is drawn by its inked pieces, and the clear is skipped only when the screen
// is covered. Also which renderer a machine gets.
#include <gtest/gtest.h>

#include "engine/backend/sdl/picture_cache.h"
#include "engine/backend/sdl/renderer_choice.h"
#include "engine/backend/sdl/screen_cover.h"
#include "sdl_test_support.h"

namespace {

using engine::sdl::coversScreen;

TEST(ScreenCover, OnlyRowsOfFullWidthRectanglesWithoutGapsCover) {
    struct Case {
        const char* name;
        std::vector<SDL_FRect> rects;
        bool covers;
    };
    const Case cases[] = {
        {"nothing", {}, false},
        {"one larger than the screen", {{-10, -10, 120, 220}}, true},
        {"two rows meeting", {{0, 120, 100, 80}, {0, 0, 100, 120}}, true},
        {"two rows with a gap", {{0, 0, 100, 99.5f}, {0, 100, 100, 100}}, false},
        {"one row short at the bottom", {{0, 0, 100, 199}}, false},
        {"not wide enough", {{1, 0, 99, 200}}, false},
        {"two halves side by side are not counted", {{0, 0, 50, 200}, {50, 0, 50, 200}}, false},
        {"overlapping rows in any order", {{0, 150, 100, 60}, {0, -20, 100, 90}, {0, 60, 100, 100}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(coversScreen(c.rects, 100, 200), c.covers);
    }
}

TEST(ScreenCover, TurnedBoundsTurnAboutThePivot) {
    const SDL_FRect rect{10, 20, 40, 100};
    const SDL_FPoint pivot{10, 30};  // at (20, 50) on screen
    struct Case {
        double angle;
        SDL_FRect expected;
    };
    const Case cases[] = {{0, {10, 20, 40, 100}},     {360, {10, 20, 40, 100}},  {90, {-50, 40, 100, 40}},
                          {-270, {-50, 40, 100, 40}}, {270, {-10, 20, 100, 40}}, {180, {-10, -20, 40, 100}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        SDL_FRect out{};
        ASSERT_TRUE(engine::sdl::turnedBounds(rect, pivot, c.angle, out));
        EXPECT_FLOAT_EQ(out.x, c.expected.x);
        EXPECT_FLOAT_EQ(out.y, c.expected.y);
        EXPECT_FLOAT_EQ(out.w, c.expected.w);
        EXPECT_FLOAT_EQ(out.h, c.expected.h);
    }
    SDL_FRect out{};
    EXPECT_FALSE(engine::sdl::turnedBounds(rect, pivot, 45, out));
}

// A small RGBA picture with ink at the given pixels.
engine::sdl::SurfacePtr inked(int w, int h, std::initializer_list<std::pair<int, int>> at) {
    engine::sdl::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(s.get(), nullptr, 0);
    for (auto [x, y] : at) static_cast<Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3] = 1;
    return s;
}

TEST(InkedRobots, CoverEveryInkedPixelAndJoinAlongRows) {
    // 100 px wide (not a whole number of cells): ink in the last, partial cell must be kept.
    auto s = inked(100, 70, {{99, 69}, {0, 0}, {33, 5}, {70, 40}});
    const auto pieces = engine::sdl::inkedPieces(*s, 32);
    auto covered = [&](int x, int y) {
        for (const SDL_Rect& r : pieces)
            if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
        return false;
    };
    for (auto [x, y] : {std::pair{99, 69}, {0, 0}, {33, 5}, {70, 40}}) EXPECT_TRUE(covered(x, y)) << x << "," << y;
    EXPECT_FALSE(covered(50, 50));
    for (const SDL_Rect& r : pieces) EXPECT_LE(r.x + r.w, 100);
    // (0,0) and (33,5) sit in neighbouring cells of one row: one piece 64 px wide.
    EXPECT_TRUE(
        std::any_of(pieces.begin(), pieces.end(), [](const SDL_Rect& r) { return r.x == 0 && r.w == 64 && r.y == 0; }));
}

TEST(InkedRobots, AMostlyInkedPictureIsDrawnWhole) {
    engine::sdl::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    EXPECT_TRUE(engine::sdl::inkedPieces(*s, 32).empty());
}

// A sparse picture drawn by pieces, turned and mirrored as the sky's tiles are, gives the same pixels
// as drawn whole (at its rasterised size, on whole pixels, like the sky).
TEST(InkedRobots, DrawnRobotsMatchTheWholePicture) {
    sdl_test::Stage stage;
    for (float rotation : {0.0f, 90.0f, 180.0f, 270.0f}) {
        for (bool flip : {false, true}) {
            SCOPED_TRACE(testing::Message() << rotation << " " << flip);
            engine::DrawList list;
            list.background = {0.1f, 0.2f, 0.3f, 1};
            list.items = {sdl_test::sprite("sparse-dots.svg", {0, 0, 0}, {6.4f, 9.6f})};  // 384 x 576 px
            list.items[0].rotation = rotation;
            list.items[0].flipX = flip;
            const auto pieces = stage.shoot(list, "pieces.png");
            ASSERT_GE(stage.backend->pictures().sparsePictures(), 1);
            // The same dots over a veil of the faintest ink everywhere: drawn whole.
            engine::DrawList whole = list;
            whole.items[0].picture = "sparse-dots-veiled.svg";
            const auto reference = stage.shoot(whole, "whole.png");
            int differing = 0;
            for (int y = 0; y < reference->height(); ++y)
                for (int x = 0; x < reference->width(); ++x)
                    if (!sdl_test::near(pieces->at(x, y), reference->at(x, y), 8)) ++differing;
            EXPECT_LE(differing, 4);
        }
    }
}

// Two tiles of a picture meeting at a fraction of a pixel, upright or turned a quarter as the sky's
// are in a landscape window, leave no line of what lies beneath (dark) and none drawn twice (bright).
TEST(SkyTiles, TilesMeetingBetweenPixelsLeaveNoLine) {
    struct Case {
        const char* name;
        const char* picture;  // the colour along its top and bottom edges is even
        float rotation;
    };
    const Case cases[] = {{"opaque", "white-square.svg", 0},      {"opaque turned", "white-square.svg", 90},
                          {"translucent", "veil.svg", 0},         {"translucent turned", "veil.svg", 90},
                          {"sparse pieces", "edge-bands.svg", 0}, {"sparse pieces turned", "edge-bands.svg", 270}};
    sdl_test::Stage stage;
    for (const Case& c : cases) {
        for (const float offset : {0.0f, 0.13f, 0.41f, 0.77f}) {  // where the seam falls within a pixel
            SCOPED_TRACE(testing::Message() << c.name << " at " << offset << " px");
            const bool turned = c.rotation != 0;
            // About 2 x 3 units as it stands on screen, no whole number of pixels either way (as the
            // sky's tiles, sized to the window); turned, the picture lies on its side.
            const float w = 2.013f, h = 3.017f;
            const engine::Vec2 size = turned ? engine::Vec2{h, w} : engine::Vec2{w, h};
            const float seamY = 0.5f + offset / 60.0f;
            engine::DrawList list;
            list.background = {0, 0, 0, 1};
            list.items = {sdl_test::sprite(c.picture, {0.1f, seamY + h / 2, 0}, size),
                          sdl_test::sprite(c.picture, {0.1f, seamY - h / 2, 0}, size)};
            for (auto& item : list.items) item.rotation = c.rotation;
            const auto shot = stage.shoot(list);
            const int x = static_cast<int>(stage.toScreen({0.1f, 0, 0}).x);
            const int seam = static_cast<int>(stage.toScreen({0, seamY, 0}).y);
            const sdl_test::Rgb even = shot->at(x, seam - 4);
            for (int y = seam - 3; y <= seam + 3; ++y)
                EXPECT_TRUE(sdl_test::near(shot->at(x, y), even, 12))
                    << "row " << y << " is " << shot->at(x, y) << ", the tiles' edge " << even;
        }
    }
}

TEST(RendererChoice, KnowsTheCpuRasterisers) {
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"", false},
    };
    for (auto [name, cpu] : cases) EXPECT_EQ(engine::sdl::softwareRasteriser(name), cpu) << name;
}

TEST(RendererChoice, AnUnknownRendererNameIsAClearError) {
    engine::SdlOptions o = sdl_test::Stage::defaults();
    o.renderer = "warp-drive";
    try {
        sdl_test::Stage stage(o);
        FAIL() << "a window opened with no such renderer";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no renderer called \"warp-drive\" (there are: "), std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("software"), std::string::npos) << e.what();
    }
    o.renderer = "software";
    sdl_test::Stage chosen(o);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(SDL_GetRenderer(chosen.backend->window()), &info);
    EXPECT_STREQ(info.name, "software");
}

}  // namespace
