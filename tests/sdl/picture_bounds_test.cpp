// Pictures stay within bounds: a cut or malformed SVG is logged and drawn as nothing (never in
// part), and no drawing size makes a picture's raster larger than the documented limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/backend/sdl/picture_cache.h"
#include "engine/backend/sdl/svg_whole.h"
#include "engine/platform/log.h"
#include "sdl_test_support.h"

namespace {

using engine::sdl::svgFault;

// Runs svgFault over short SVG texts and over the game's own pictures, then asks a PictureCache
// for a damaged picture and for oversized ones. svgFault answers with an empty string for a whole
// SVG and with a message naming the fault otherwise. The Pictures fixture gives each test its own
// cache and log capture, because what the cache returns and what it logs are checked together.
struct FaultCase {
    const char* name;
    const char* svg;
    const char* fault;  // empty: whole
};

class SvgText : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SvgText, IsWholeOrNamesItsFault) { EXPECT_EQ(svgFault(GetParam().svg), GetParam().fault); }

INSTANTIATE_TEST_SUITE_P(
    Cases, SvgText,
    ::testing::Values(
        FaultCase{"Whole", R"(<?xml version="1.0"?><!-- a > b --><svg a="x>y"><g><rect/></g><![CDATA[<]]></svg>)", ""},
        FaultCase{"WithDoctype", "<!DOCTYPE svg><svg><path d='M0 0'/></svg>\n", ""},
        FaultCase{"CutInATag", "<svg width=\"1\"><rect x=\"0\" wid",
                  "a tag is never finished (the file is cut short?)"},
        FaultCase{"CutAfterATag", "<svg><g><rect/>", "<g> is never closed (the file is cut short?)"},
        FaultCase{"CutInAComment", "<svg><!-- note", "a comment is never closed (the file is cut short?)"},
        FaultCase{"Crossed", "<svg><g><text></g></text></svg>", "</g> closes <text>"},
        FaultCase{"ClosedTwice", "<svg></svg></svg>", "</svg> closes nothing"},
        FaultCase{"TwoRoots", "<svg></svg><svg></svg>", "a second root element <svg>"},
        FaultCase{"NoElement", "just text", "no element at all"}),
    [](const ::testing::TestParamInfo<FaultCase>& p) { return std::string(p.param.name); });

TEST(SvgText, EveryPictureOfTheGameIsWhole) {
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(sdl_test::gameData("art"))) {
        if (entry.path().extension() != ".svg") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(svgFault(svg), "") << entry.path();
        ++checked;
    }
    // Without this, a folder holding no SVG files would pass with nothing checked.
    EXPECT_GT(checked, 10);
}

// A picture cache on a software renderer of its own, one that takes textures of any size.
struct Pictures : ::testing::Test {
    engine::LogCapture log;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    // The software renderer draws straight into target, so the surface has to be created first and
    // outlive it; members are initialised in the order they are declared here.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    engine::sdl::PictureCache cache{renderer, sdl_test::testData("art"), 1 << 16};
    ~Pictures() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
};

TEST_F(Pictures, ACutPictureIsDrawnAsNothingAndSaysSo) {
    EXPECT_EQ(cache.picture("cut-square.svg", 64, 64), nullptr);
    EXPECT_TRUE(log.contains("cut-square.svg is malformed: a tag is never finished")) << log.lines().size();
    // A whole picture asked for afterwards still loads, so one bad file does not spoil the cache
    // for the others.
    EXPECT_NE(cache.picture("white-square.svg", 64, 64), nullptr);
}

TEST_F(Pictures, NoDrawingSizeRasterisesPastTheLimit) {
    // Drawn 60000 pixels wide, as a sprite sized a thousand world units would be.
    const engine::sdl::HeldPicture* held = cache.picture("white-square.svg", 60000, 60000);
    ASSERT_NE(held, nullptr);
    EXPECT_LE(held->width, engine::sdl::kMaxRasterSide);
    EXPECT_LE(held->height, engine::sdl::kMaxRasterSide);
    EXPECT_TRUE(log.contains("white-square.svg is drawn 60000 pixels long; it is rasterised at no more than 4096"));
    // A second size, also past the limit, asks for the same picture again; the warning must not be
    // repeated for it.
    cache.picture("white-square.svg", 50000, 50000);
    int lines = 0;
    // Each comparison adds 0 or 1, so this counts the matching lines, where log.contains would
    // tell only that there is at least one.
    for (const std::string& line : log.lines()) lines += line.find("rasterised at no more than") != std::string::npos;
    EXPECT_EQ(lines, 1);  // said once
}

}  // namespace
