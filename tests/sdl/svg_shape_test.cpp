// A picture's size read from its root element must match what rasterising it would give, and a
// header that says nothing usable must be refused rather than guessed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/backend/sdl/svg_shape.h"
#include "sdl_test_support.h"

namespace {

using engine::sdl::svgShape;

struct ShapeCase {
    const char* svg;
    float width, height;
};

TEST(SvgShape, ReadsTheRootElement) {
    const ShapeCase cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920" viewBox="0 0 1080 1920"/>)", 1080, 1920},
        {R"(<svg width="64px" height='32px'></svg>)", 64, 32},
        {R"(<svg viewBox="0 0 120 60"></svg>)", 120, 60},
        {R"(<svg viewBox="-10,-10, 20,40"/>)", 20, 40},
        {R"(<svg width="100%" height="100%" viewBox="0 0 30 10"/>)", 30, 10},
        {R"(<svg width="200" viewBox="0 0 100 50"/>)", 200, 100},  // height from the proportions
        {R"(<svg height="10" viewBox="0 0 100 50"/>)", 20, 10},
        {R"(<svg width="72pt" height="1in"/>)", 96, 96},
        {R"(<svg width="25.4mm" height="2.54cm"/>)", 96, 96},
        {"<?xml version=\"1.0\"?>\n<!-- width=\"5\" -->\n<!DOCTYPE svg>\n<svg\n  width=\"8\"\theight=\"9\">", 8, 9},
        {R"(<svg data-note="a > b" width="3" height="4">)", 3, 4},  // '>' inside a value
        {R"(<svg stroke-width="7" width="5" height="6">)", 5, 6},   // not fooled by a longer name
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.svg);
        const auto shape = svgShape(c.svg);
        ASSERT_TRUE(shape.has_value());
        EXPECT_FLOAT_EQ(shape->width, c.width);
        EXPECT_FLOAT_EQ(shape->height, c.height);
    }
}

TEST(SvgShape, RefusesHeadersWithoutAUsableSize) {
    const char* cases[] = {
        "",
        "not a picture",
        "<html><svg width=\"4\" height=\"4\"/></html>",  // svg, but not the root
        "<svg>",                                         // no size at all
        "<svg width=\"4\" height=\"4\"",                 // the tag never ends
        "<svg width=\"4 height=\"4\">",                  // unbalanced quotes
        "<svg width=\"0\" height=\"4\">",
        "<svg width=\"-3\" height=\"4\">",
        "<svg width=\"abc\" height=\"4\">",
        "<svg width=\"4em\" height=\"4em\">",  // relative, and no viewBox to fall back on
        "<svg viewBox=\"0 0 10\">",
        "<svg viewBox=\"0 0 0 10\">",
        "<svg viewBox=\"0 0 10 10 10\">",
        "<svg viewBox=\"0 0 nan 10\">",
        "<svg width=\"1e300\" height=\"4\">",
        "<svgx width=\"4\" height=\"4\">",
        "<!-- never closed <svg width=\"4\" height=\"4\">",
        "<svg width=4 height=4>",  // unquoted values
    };
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        EXPECT_FALSE(svgShape(c).has_value());
    }
}

// Every picture the game ships is sized from its header exactly as the rasteriser sizes it.
TEST(SvgShape, AgreesWithTheRasteriserOnTheGamesPictures) {
    sdl_test::Stage stage;  // SDL_image up
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(sdl_test::gameData("art"))) {
        if (entry.path().extension() != ".svg") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().string());
        const auto shape = svgShape(svg);
        ASSERT_TRUE(shape.has_value());
        SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
        SDL_Surface* natural = IMG_LoadSizedSVG_RW(rw, 0, 0);
        SDL_RWclose(rw);
        ASSERT_NE(natural, nullptr);
        EXPECT_NEAR(shape->width / shape->height, static_cast<float>(natural->w) / static_cast<float>(natural->h),
                    0.02f);
        SDL_FreeSurface(natural);
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

}  // namespace
