// Lines, counters and the empty home read against the night sky (3:1 by relative luminance) on
// every level colour; colours that already read are left as the palette has them.
#include <fstream>
#include <regex>
#include <sstream>

#include "board/colors_contrast.h"
#include "board/level_status_text.h"
#include "board/line.h"
#include "board_scene_fixture.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"

namespace {

engine::Color hex(const std::string& rrggbb) {
    const auto channel = [&](int i) {
        return static_cast<float>(std::stoi(rrggbb.substr(i, 2), nullptr, 16)) / 255.0f;
    };
    return {channel(0), channel(2), channel(4), 1};
}

TEST(Contrast, MatchesTheKnownRatiosOfRelativeLuminance) {
    const engine::Color black{0, 0, 0, 1}, white = engine::Color::white();
    EXPECT_FLOAT_EQ(colors::relativeLuminance(black), 0.0f);
    EXPECT_FLOAT_EQ(colors::relativeLuminance(white), 1.0f);
    EXPECT_NEAR(colors::contrastRatio(black, white), 21.0f, 1e-4);
    EXPECT_NEAR(colors::contrastRatio(white, black), 21.0f, 1e-4);
    EXPECT_NEAR(colors::contrastRatio(hex("777777"), white), 4.48f, 0.01);  // just under 4.5
    EXPECT_NEAR(colors::contrastRatio(hex("767676"), white), 4.54f, 0.01);  // just over
    EXPECT_NEAR(colors::relativeLuminance(hex("ff0000")), 0.2126f, 1e-4);   // green weighs most,
    EXPECT_NEAR(colors::relativeLuminance(hex("00ff00")), 0.7152f, 1e-4);   // blue least
    EXPECT_FLOAT_EQ(colors::contrastRatio(hex("4c4f66"), hex("4c4f66")), 1.0f);
}

TEST(Contrast, ATranslucentColourCountsAsWhatShowsOverTheSky) {
    const engine::Color night = hex("0b1030");
    const engine::Color halfWhite = engine::Color::white().withAlpha(0.5f);
    const engine::Color seen = colors::over(halfWhite, night);
    EXPECT_NEAR(seen.r, (1 + night.r) / 2, 1e-6);
    EXPECT_NEAR(seen.b, (1 + night.b) / 2, 1e-6);
    EXPECT_FLOAT_EQ(seen.a, 1.0f);
    EXPECT_LT(colors::contrastOnSky(halfWhite, {night}), colors::contrastOnSky(engine::Color::white(), {night}));
    EXPECT_FLOAT_EQ(colors::contrastOnSky(engine::Color::white().withAlpha(0), {night}), 1.0f);
}

TEST(Contrast, TheLiftKeepsAlphaAndGivesUpAtWhiteWhenNothingReads) {
    const std::vector<engine::Color> sky = {hex("0b1030")};
    const engine::Color faint = hex("4c4f66").withAlpha(0.1f);
    EXPECT_EQ(colors::readableOnSky(faint, sky), engine::Color::white().withAlpha(0.1f));
    const engine::Color slate = hex("4c4f66").withAlpha(0.85f);
    const engine::Color lifted = colors::readableOnSky(slate, sky);
    EXPECT_FLOAT_EQ(lifted.a, 0.85f);
    EXPECT_GE(colors::contrastOnSky(lifted, sky), 3.0f);
    EXPECT_EQ(colors::readableOnSky(slate, {}), slate);  // no sky, nothing to read against
    // A sky lighter than the colour: lifting first loses contrast, then wins it back.
    const engine::Color grey = hex("606060");
    const engine::Color lightSky = hex("808080");
    const engine::Color fromGrey = colors::readableOnSky(grey, {lightSky});
    EXPECT_GE(colors::contrastOnSky(fromGrey, {lightSky}), 3.0f);
    EXPECT_GT(colors::relativeLuminance(fromGrey), colors::relativeLuminance(lightSky));
}

using ReadableColours = BoardScene;

TEST_F(ReadableColours, EveryPaletteColourReadsOnEverySkyColourAfterTheSmallestLift) {
    const moonshift::Palette& palette = *h.scene->service<moonshift::Palette>();
    ASSERT_GE(palette.sky.size(), 2u);
    for (int value = 0; value < board::kColorCount; ++value) {
        const auto c = static_cast<board::ColorType>(value);
        SCOPED_TRACE(board::colorName(c));
        engine::Color full, readable;
        ASSERT_TRUE(palette.colorOf(c, full));
        ASSERT_TRUE(palette.readableColorOf(c, readable));
        for (const engine::Color& sky : palette.sky) EXPECT_GE(colors::contrastRatio(readable, sky), 3.0f);
        EXPECT_FLOAT_EQ(readable.a, full.a);
        if (colors::contrastOnSky(full, palette.sky) >= 3.0f) {
            EXPECT_EQ(readable, full);  // the palette as drawn wherever it already reads
            continue;
        }
        // Lifted no further than needed, and still the same hue: channels keep their order.
        EXPECT_LT(colors::contrastOnSky(readable, palette.sky), 3.05f);
        EXPECT_EQ(readable.r <= readable.g, full.r <= full.g);
        EXPECT_EQ(readable.g <= readable.b, full.g <= full.b);
    }
    engine::Color black, readableBlack;
    palette.colorOf(board::ColorType::Black, black);
    palette.readableColorOf(board::ColorType::Black, readableBlack);
    EXPECT_LT(colors::contrastOnSky(black, palette.sky), 3.0f);  // the dark slate needs the lift
    EXPECT_NE(readableBlack, black);
}

// The sky colours the rule reads against are those of the backdrop picture: its night colour and
// the middle of each nebula, where it is lightest, laid over the night.
TEST_F(ReadableColours, TheSkyColoursCoverTheLightestPartsOfTheBackdrop) {
    std::ifstream in(std::string(MOONSHIFT_DATA_DIR) + "/art/sky-far.svg");
    std::stringstream text;
    text << in.rdbuf();
    const std::string svg = text.str();
    std::smatch m;
    ASSERT_TRUE(std::regex_search(svg, m, std::regex(R"(<rect[^>]*fill="#([0-9a-fA-F]{6})\")")));
    const engine::Color night = hex(m[1]);
    const std::vector<engine::Color>& sky = h.scene->service<moonshift::Palette>()->sky;
    ASSERT_FALSE(sky.empty());
    EXPECT_NEAR(colors::contrastRatio(sky.front(), night), 1.0f, 0.01);

    float lightestDeclared = 0;
    for (const engine::Color& s : sky) lightestDeclared = std::max(lightestDeclared, colors::relativeLuminance(s));
    const std::regex centre(R"re(<stop offset="0%" stop-color="#([0-9a-fA-F]{6})" stop-opacity="([0-9.]+)")re");
    int nebulae = 0;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), centre); it != std::sregex_iterator(); ++it) {
        const engine::Color core = colors::over(hex((*it)[1]).withAlpha(std::stof((*it)[2])), night);
        EXPECT_LE(colors::relativeLuminance(core), lightestDeclared + 1e-3f) << (*it)[0];
        ++nebulae;
    }
    EXPECT_GE(nebulae, 3);
}

class OnEveryLevelColour : public BoardScene, public ::testing::WithParamInterface<int> {};

// An open link out of the empty home, blue only back (drawn as two arrowed halves, one in the
// level's colour), a red one-way link and the empty home.
std::string levelIn(board::ColorType lineColor) {
    return std::string(R"({"normalLineColor": ")") + board::colorName(lineColor) + R"(",
      "bases": [
        {"id": "n", "position": [0, 0], "color": "NONE", "connectionsToBases": ["b", "r"], "basesColor": ["NONE", "Red"]},
        {"id": "b", "position": [3, 0], "color": "Blue", "connectionsToBases": ["n"], "basesColor": ["Blue"]},
        {"id": "r", "position": [-3, 0], "color": "Red"}
      ],
      "ItemLayout": [0, 1, 2], "dontSolve": true, "stepsRequiredPreset": 1})";
}

TEST_P(OnEveryLevelColour, LinesArrowsTheEmptyHomeAndTheCountersReadAgainstTheSky) {
    const auto lineColor = static_cast<board::ColorType>(GetParam());
    SCOPED_TRACE(board::colorName(lineColor));
    const std::vector<engine::Color>& sky = h.scene->service<moonshift::Palette>()->sky;
    // The level's status line, as the play scene has it.
    engine::Object& status = h.scene->create("Level Status");
    auto& timeText = h.scene->create("Time", &status).addComponent<engine::TextRenderer>();
    status.addComponent<moonshift::LevelStatusText>().timeText = &timeText;
    moonshift::Level& level = spawn(levelIn(lineColor), still());
    h.seconds(0.2);  // the empty home has taken the level's colour

    ASSERT_EQ(level.lines().size(), 3u);
    for (const auto& line : level.lines()) {
        EXPECT_GE(colors::contrastOnSky(line->renderer()->startColor, sky), 3.0f);
        EXPECT_GE(colors::contrastOnSky(line->renderer()->endColor, sky), 3.0f);
        ASSERT_TRUE(line->arrow);
        EXPECT_GE(colors::contrastOnSky(line->arrow->color, sky), 3.0f);
    }
    const moonshift::Spot& home = *level.spots[0];
    ASSERT_EQ(home.color, board::ColorType::NONE);
    const engine::Color homeTint = home.object().getComponent<engine::SpriteRenderer>()->color;
    EXPECT_GE(colors::contrastOnSky(homeTint, sky), 3.0f);
    engine::Color readable;
    h.scene->service<moonshift::Palette>()->readableColorOf(lineColor, readable);
    EXPECT_EQ(homeTint, readable);  // still the level's colour, as the lines are

    ASSERT_FALSE(counterColors().empty());
    EXPECT_GE(colors::contrastOnSky(counterColors().back(), sky), 3.0f);
    EXPECT_EQ(counterColors().back(), readable);
    EXPECT_GE(colors::contrastOnSky(timeText.color, sky), 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, OnEveryLevelColour, ::testing::Range(0, board::kColorCount),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return std::string(board::colorName(static_cast<board::ColorType>(param.param)));
                         });

}  // namespace
