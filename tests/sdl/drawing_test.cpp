// Frames drawn on the dummy video driver and read back from screenshots: tinted sprites, lines,
// texts, turning, and what a missing picture does.
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "sdl_test_support.h"

namespace {

using engine::Color;
using engine::DrawList;
using engine::Vec2;
using engine::Vec3;
using sdl_test::ink;
using sdl_test::near;
using sdl_test::Rgb;
using sdl_test::Stage;

// The tests build a Stage, give it a draw list and check the pixels of the saved picture at
// positions found with toScreen. The lists share one dark blue background, so a pixel that differs
// from it was drawn by an item, and ink reduces those pixels to a count and a bounding box. The
// default stage is 540 by 960 pixels at 60 pixels a unit, with y growing downwards on screen, and
// the pixel offsets below follow from that. Tints, turns and text anchors run as parameterised
// cases, while the later tests turn to fonts, pictures, cameras and screenshots that are missing
// or fail.
const Color kBackground{0, 0, 0.2f, 1};
// The same colour in bytes: blue 0.2 * 255 = 51. It must change together with kBackground, since
// the checks compare with it exactly.
const Rgb kBackgroundRgb{0, 0, 51};

// The order of the items is kept, and it matters: where items overlap, the later one covers the
// earlier.
DrawList listOf(std::vector<engine::DrawItem> items) {
    DrawList list;
    list.background = kBackground;
    list.items = std::move(items);
    return list;
}

TEST(SdlDrawing, BackgroundFillsTheFrameAtTheDrawableSize) {
    Stage stage;
    auto shot = stage.shoot(listOf({}));
    ASSERT_EQ(shot->width(), 540);
    ASSERT_EQ(shot->height(), 960);
    EXPECT_EQ(shot->at(0, 0), kBackgroundRgb);
    // The last pixel is one less than the size each way, so a fill that stops short of the right
    // or bottom edge shows here.
    EXPECT_EQ(shot->at(539, 959), kBackgroundRgb);
    EXPECT_EQ(stage.backend->screenSize(), (Vec2{540, 960}));
}

TEST(SdlDrawing, WindowSizeComesFromTheOptions) {
    // Starts from the defaults so that only the size differs from the other stages.
    engine::SdlOptions options = Stage::defaults();
    options.width = 300;
    options.height = 500;
    Stage stage(options);
    EXPECT_EQ(stage.backend->screenSize(), (Vec2{300, 500}));
    auto shot = stage.shoot(listOf({}));
    EXPECT_EQ(shot->width(), 300);
    EXPECT_EQ(shot->height(), 500);
}

struct TintCase {
    const char* name;
    Color tint;
    Rgb expected;  // over the background
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
    // instead of its raw bytes.
    friend void PrintTo(const TintCase& c, std::ostream* out) { *out << c.name; }
};

class SpriteTint : public testing::TestWithParam<TintCase> {};

TEST_P(SpriteTint, ColourAtTheCentreIsThePictureTimesTheTint) {
    Stage stage;
    const Vec3 at{1, 2, 0};
    auto shot = stage.shoot(listOf({sdl_test::sprite("white-square.svg", at, {2, 2}, GetParam().tint)}));
    const Vec2 centre = stage.toScreen(at);
    EXPECT_TRUE(near(shot->at(centre), GetParam().expected)) << shot->at(centre);
    // 2 units = 120 px wide: 50 px from the centre is inside, 70 px is outside.
    EXPECT_TRUE(near(shot->at(centre + Vec2{50, 50}), GetParam().expected)) << shot->at(centre + Vec2{50, 50});
    // Outside the square the comparison is exact, since nothing may have been blended there.
    EXPECT_EQ(shot->at(centre + Vec2{70, 0}), kBackgroundRgb);
    EXPECT_EQ(shot->at(centre + Vec2{0, -70}), kBackgroundRgb);
}

// Half of green is 127.5, taken as 128. The half-transparent red keeps half of itself, 128, and
// lets half of the background's blue through, 51 / 2, taken as 25. near leaves room for rounding
// the other way.
INSTANTIATE_TEST_SUITE_P(Tints, SpriteTint,
                         testing::Values(TintCase{"White", {1, 1, 1, 1}, {255, 255, 255}},
                                         TintCase{"Orange", {1, 0.5f, 0, 1}, {255, 128, 0}},
                                         TintCase{"HalfTransparentRed", {1, 0, 0, 0.5f}, {128, 0, 25}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(SdlDrawing, PivotAtTheBottomLeftPutsThePictureAboveAndRightOfThePosition) {
    Stage stage;
    auto item = sdl_test::sprite("white-square.svg", {0, 0, 0}, {1, 1});
    // With this pivot the 60 px picture covers 0 to 60 px right of the position and 0 to 60 px
    // above it. The first sample below is its middle, and the other two lie just past its left and
    // bottom edges.
    item.pivot = {0, 0};
    auto shot = stage.shoot(listOf({item}));
    const Vec2 at = stage.toScreen({0, 0, 0});
    EXPECT_EQ(shot->at(at + Vec2{30, -30}), (Rgb{255, 255, 255}));
    EXPECT_EQ(shot->at(at + Vec2{-10, -30}), kBackgroundRgb);
    EXPECT_EQ(shot->at(at + Vec2{30, 10}), kBackgroundRgb);
}

// The arrow's red bar runs from the middle to the right edge of the picture.
struct TurnCase {
    const char* name;
    float spriteRotation;
    float cameraRotation;
    bool flipX;
    Vec2 barDirection;  // on screen, y down
    friend void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }
};

class SpriteTurn : public testing::TestWithParam<TurnCase> {};

TEST_P(SpriteTurn, BarPointsWhereTheRotationSays) {
    Stage stage;
    // Turned before the shot, so the frame is drawn through the turned camera.
    stage.camera->object().setRotation(GetParam().cameraRotation);
    auto item = sdl_test::sprite("arrow-right.svg", {0, 0, 0}, {2, 2});
    item.rotation = GetParam().spriteRotation;
    item.flipX = GetParam().flipX;
    auto shot = stage.shoot(listOf({item}));
    const Vec2 centre = stage.toScreen({0, 0, 0});
    const Vec2 d = GetParam().barDirection;
    const Rgb red{255, 0, 0};
    // The picture is 120 px wide, so the bar reaches from the centre to 60 px out, and 40 px lies
    // well within it.
    EXPECT_TRUE(near(shot->at(centre + d * 40), red)) << "along the bar: " << shot->at(centre + d * 40);
    EXPECT_EQ(shot->at(centre - d * 40), kBackgroundRgb) << "opposite the bar";
    // Swapping x and y gives a direction at right angles only when the bar lies along an axis, as
    // in all these cases: (1, 0) becomes (0, 1). A diagonal (1, 1) would give itself, so a case at
    // 45 degrees would need another formula.
    EXPECT_EQ(shot->at(centre + Vec2{d.y, d.x} * 40), kBackgroundRgb) << "across the bar";
    EXPECT_EQ(shot->at(centre - Vec2{d.y, d.x} * 40), kBackgroundRgb) << "across the bar";
}

// A turned camera turns the picture the opposite way, so 90 degrees on the camera alone points the
// bar down and equal turns cancel. The last case fixes the order of mirror and turn: the bar is
// first flipped to the left, then a quarter counter-clockwise takes left to down. Turning first
// would leave it pointing up, as flipping x does not change a vertical bar.
INSTANTIATE_TEST_SUITE_P(Rotations, SpriteTurn,
                         testing::Values(TurnCase{"Unturned", 0, 0, false, {1, 0}},
                                         TurnCase{"QuarterCounterClockwiseIsUp", 90, 0, false, {0, -1}},
                                         TurnCase{"QuarterClockwiseIsDown", -90, 0, false, {0, 1}},
                                         TurnCase{"HalfTurn", 180, 0, false, {-1, 0}},
                                         TurnCase{"CameraTurnedTheOtherWay", 0, 90, false, {0, 1}},
                                         TurnCase{"CameraTurnCancelsSpriteTurn", 90, 90, false, {1, 0}},
                                         TurnCase{"Mirrored", 0, 0, true, {-1, 0}},
                                         TurnCase{"MirroredThenTurned", 90, 0, true, {0, 1}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(SdlDrawing, LaterRobotsDrawOverEarlierOnes) {
    Stage stage;
    auto shot = stage.shoot(listOf({sdl_test::sprite("white-square.svg", {0, 0, 0}, {2, 2}, {1, 0, 0, 1}),
                                    sdl_test::sprite("white-square.svg", {0, 0, 0}, {1, 1}, {0, 1, 0, 1})}));
    const Vec2 c = stage.toScreen({0, 0, 0});
    EXPECT_EQ(shot->at(c), (Rgb{0, 255, 0}));
    // The small square reaches 30 px from the centre and the large one 60 px, so at 45 px only the
    // large one is seen.
    EXPECT_EQ(shot->at(c + Vec2{45, 0}), (Rgb{255, 0, 0}));
}

TEST(SdlDrawing, LineRunsFromItsStartColourToItsEndColourAcrossItsWidth) {
    Stage stage;
    // 6 units long (360 px), half a unit wide (30 px), red to blue.
    auto shot = stage.shoot(listOf({sdl_test::line({-3, -2, 0}, {3, -2, 0}, 0.5f, {1, 0, 0, 1}, {0, 0, 1, 1})}));
    const Vec2 start = stage.toScreen({-3, -2, 0});
    const Vec2 end = stage.toScreen({3, -2, 0});
    // Five of 360 px is about 1.4 percent of the way, which shifts each channel by only 3 or 4 of
    // 255. The limits of 240 and 20 therefore hold with room to spare.
    const Rgb nearStart = shot->at(start + Vec2{5, 0});
    const Rgb middle = shot->at((start + end) * 0.5f);
    const Rgb nearEnd = shot->at(end - Vec2{5, 0});
    EXPECT_GT(nearStart.r, 240) << nearStart;
    EXPECT_LT(nearStart.b, 20) << nearStart;
    EXPECT_TRUE(near(middle, {128, 0, 128}, 4)) << middle;
    EXPECT_GT(nearEnd.b, 240) << nearEnd;
    EXPECT_LT(nearEnd.r, 20) << nearEnd;
    // 12 px off the middle is inside the 15 px half width; 18 px is outside.
    EXPECT_TRUE(near(shot->at((start + end) * 0.5f + Vec2{0, 12}), middle, 4));
    EXPECT_EQ(shot->at((start + end) * 0.5f + Vec2{0, 18}), kBackgroundRgb);
    // The line stops at its end point: no cap reaches past it.
    EXPECT_EQ(shot->at(start - Vec2{5, 0}), kBackgroundRgb);
}

TEST(SdlDrawing, DiagonalLineKeepsItsWidth) {
    Stage stage;
    auto shot = stage.shoot(listOf({sdl_test::line({-2, -2, 0}, {2, 2, 0}, 0.5f, {1, 1, 1, 1}, {1, 1, 1, 1})}));
    const Vec2 mid = stage.toScreen({0, 0, 0});
    // Across a line from bottom left to top right (screen: up-right) is the direction (1, 1)/sqrt 2.
    const Vec2 across{0.7071f, 0.7071f};
    // The width is measured at right angles to the line, 15 px to each side. If it were measured
    // along x or y instead, the half width across the line would shrink to 15 / 1.414 = 10.6 px,
    // and this sample at 12 px would miss it.
    EXPECT_EQ(shot->at(mid + across * 12), (Rgb{255, 255, 255}));
    EXPECT_EQ(shot->at(mid + across * 18), kBackgroundRgb);
}

TEST(SdlDrawing, TextMakesPixelsOfItsColourAroundItsPosition) {
    Stage stage;
    const Vec3 at{0, 3, 0};
    auto shot = stage.shoot(listOf({sdl_test::text("Moonshift", at, 1, {0, 1, 0, 1})}));
    const Vec2 p = stage.toScreen(at);
    const sdl_test::InkBox box = ink(*shot, kBackgroundRgb);
    // Fatal, because the box is used as loop bounds and for its centre below.
    ASSERT_GT(box.count, 300);
    // Middle-centre anchor: the ink is centred on the position and about a line (60 px) tall.
    EXPECT_NEAR((box.left + box.right) * 0.5f, p.x, 3);
    EXPECT_NEAR((box.top + box.bottom) * 0.5f, p.y, 8);
    EXPECT_LT(box.bottom - box.top, 60);
    EXPECT_GT(box.bottom - box.top, 30);
    int brightGreen = 0;
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x) {
            const Rgb c = shot->at(x, y);
            // Neither the text nor the background has red, so even the blended edge pixels must
            // have almost none.
            EXPECT_LE(c.r, 8) << x << "," << y;
            // Only pixels fully covered by a glyph reach 255; the edges mix with the background
            // and stay below.
            brightGreen += c.g == 255 ? 1 : 0;
        }
    EXPECT_GT(brightGreen, 100);
}

// column and row say which edge or middle of the text sits at the position, and so on which side
// the ink must lie.
struct AnchorCase {
    const char* name;
    engine::TextAnchor anchor;
    int column;  // 0 left, 1 centre, 2 right
    int row;     // 0 upper, 1 middle, 2 lower
    friend void PrintTo(const AnchorCase& c, std::ostream* out) { *out << "anchor " << static_cast<int>(c.anchor); }
};

class TextAnchorPixels : public testing::TestWithParam<AnchorCase> {};

TEST_P(TextAnchorPixels, InkStandsOnTheRightSideOfThePosition) {
    Stage stage;
    auto item = sdl_test::text("Moon", {0, 0, 0}, 1);
    item.anchor = GetParam().anchor;
    auto shot = stage.shoot(listOf({item}));
    const Vec2 p = stage.toScreen({0, 0, 0});
    const sdl_test::InkBox box = ink(*shot, kBackgroundRgb);
    ASSERT_FALSE(box.empty());
    const float cx = (box.left + box.right) * 0.5f;
    // The edge may cross the position by one pixel, but the centre must be more than 20 px away,
    // so text centred on the position cannot pass as left or right aligned.
    switch (GetParam().column) {
        case 0:
            EXPECT_GE(box.left, p.x - 1);
            EXPECT_GT(cx, p.x + 20);
            break;
        case 1: EXPECT_NEAR(cx, p.x, 3); break;
        case 2:
            EXPECT_LE(box.right, p.x + 1);
            EXPECT_LT(cx, p.x - 20);
            break;
    }
    // An upper anchor puts the top of the text at the position, so the ink hangs below it, where y
    // is larger.
    switch (GetParam().row) {
        case 0: EXPECT_GE(box.top, p.y); break;
        case 1:
            EXPECT_LT(box.top, p.y);
            EXPECT_GT(box.bottom, p.y);
            break;
        case 2: EXPECT_LE(box.bottom, p.y); break;
    }
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAnchorPixels,
                         testing::Values(AnchorCase{"UpperLeft", engine::TextAnchor::UpperLeft, 0, 0},
                                         AnchorCase{"UpperCenter", engine::TextAnchor::UpperCenter, 1, 0},
                                         AnchorCase{"UpperRight", engine::TextAnchor::UpperRight, 2, 0},
                                         AnchorCase{"MiddleLeft", engine::TextAnchor::MiddleLeft, 0, 1},
                                         AnchorCase{"MiddleCenter", engine::TextAnchor::MiddleCenter, 1, 1},
                                         AnchorCase{"MiddleRight", engine::TextAnchor::MiddleRight, 2, 1},
                                         AnchorCase{"LowerLeft", engine::TextAnchor::LowerLeft, 0, 2},
                                         AnchorCase{"LowerCenter", engine::TextAnchor::LowerCenter, 1, 2},
                                         AnchorCase{"LowerRight", engine::TextAnchor::LowerRight, 2, 2}),
                         [](const testing::TestParamInfo<AnchorCase>& p) { return std::string(p.param.name); });

TEST(SdlDrawing, TextTurnedAQuarterCounterClockwiseRunsUpwards) {
    Stage stage;
    auto item = sdl_test::text("Moonshift", {0, 0, 0}, 1);
    // Makes the position the start of the text, so after the turn the text begins there and all of
    // its length lies on one side.
    item.anchor = engine::TextAnchor::MiddleLeft;
    item.rotation = 90;
    auto shot = stage.shoot(listOf({item}));
    const Vec2 p = stage.toScreen({0, 0, 0});
    const sdl_test::InkBox box = ink(*shot, kBackgroundRgb);
    ASSERT_FALSE(box.empty());
    EXPECT_GT(box.bottom - box.top, box.right - box.left);  // tall, not wide
    EXPECT_LE(box.bottom, p.y + 1);                         // all above the position
    EXPECT_GT(p.y - box.top, 200);
}

TEST(SdlDrawing, SecondLineGoesBelowTheFirst) {
    Stage stage;
    auto one = sdl_test::text("Moon", {0, 0, 0}, 1);
    // Holds the top of the text in place, so an added line can only extend it downwards.
    one.anchor = engine::TextAnchor::UpperCenter;
    auto two = one;
    two.text = "Moon\nMoon";
    auto single = ink(*stage.shoot(listOf({one}), "one.png"), kBackgroundRgb);
    auto doubled = ink(*stage.shoot(listOf({two}), "two.png"), kBackgroundRgb);
    EXPECT_EQ(doubled.top, single.top);
    EXPECT_NEAR(doubled.bottom - single.bottom, 60, 2);  // one line height (1 unit) lower
    // The same word twice should give twice the ink, within 5 percent of one line: for 600 pixels,
    // 1200 give or take 30.
    EXPECT_NEAR(doubled.count, 2 * single.count, single.count / 20);
}

TEST(SdlDrawing, ArabicTextInTheArabicFontDraws) {
    Stage stage;
    // "Salam" in joined presentation forms, visual order.
    auto shot = stage.shoot(listOf({sdl_test::text("\uFEE1\uFEFC\uFEB3", {0, 0, 0}, 1, {1, 1, 1, 1}, "arabic")}));
    EXPECT_GT(ink(*shot, kBackgroundRgb).count, 200);
}

TEST(SdlDrawing, UnknownFontDrawsNothingAndSaysSoOnce) {
    // Declared before the stage, so it also captures what the stage logs while it is set up.
    engine::LogCapture log;
    Stage stage;
    const auto list = listOf({sdl_test::text("Moonshift", {0, 0, 0}, 1, {1, 1, 1, 1}, "no-such-font")});
    // Together with the shot below, the list is drawn twice, so a message logged on every frame
    // would be counted twice.
    stage.backend->present(list, stage.camera);
    auto shot = stage.shoot(list);
    EXPECT_TRUE(ink(*shot, kBackgroundRgb).empty());
    int lines = 0;
    for (const auto& l : log.lines()) lines += l.find("no-such-font") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

TEST(SdlDrawing, MissingPictureIsDrawnAsNothingWithOneLogLine) {
    engine::LogCapture log;
    Stage stage;
    const auto list = listOf({sdl_test::sprite("no-such-picture.svg", {0, 0, 0}, {2, 2}),
                              sdl_test::sprite("white-square.svg", {0, 4, 0}, {1, 1})});
    // Five frames and then the shot make six draws of the missing picture, yet one log line is
    // expected.
    for (int frame = 0; frame < 5; ++frame) stage.backend->present(list, stage.camera);
    auto shot = stage.shoot(list);
    EXPECT_EQ(shot->at(stage.toScreen({0, 0, 0})), kBackgroundRgb);
    EXPECT_EQ(shot->at(stage.toScreen({0, 4, 0})), (Rgb{255, 255, 255}));  // the rest still draws
    int lines = 0;
    for (const auto& l : log.lines()) lines += l.find("no-such-picture.svg") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

TEST(SdlDrawing, BrokenPictureIsDrawnAsNothingWithOneLogLine) {
    engine::LogCapture log;
    Stage stage;
    const auto list = listOf({sdl_test::sprite("broken.svg", {0, 0, 0}, {2, 2})});
    for (int frame = 0; frame < 3; ++frame) stage.backend->present(list, stage.camera);
    auto shot = stage.shoot(list);
    EXPECT_EQ(shot->at(stage.toScreen({0, 0, 0})), kBackgroundRgb);
    int lines = 0;
    for (const auto& l : log.lines()) lines += l.find("broken.svg") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

TEST(SdlDrawing, WithoutACameraOnlyTheBackgroundIsDrawn) {
    Stage stage;
    // Presented and saved by hand, because the null camera is the case under test.
    stage.backend->present(listOf({sdl_test::sprite("white-square.svg", {0, 0, 0}, {4, 4})}), nullptr);
    // Fatal, since without the file there is no picture to read back.
    ASSERT_TRUE(stage.backend->saveScreenshot(stage.folder.file("none.png")));
    sdl_test::Picture shot(stage.folder.file("none.png"));
    EXPECT_TRUE(ink(shot, kBackgroundRgb).empty());
}

TEST(SdlDrawing, ScreenshotBeforeAnyFrameFailsWithALogLine) {
    engine::LogCapture log;
    Stage stage;
    // Nothing has been presented on this stage yet, which is what must make the call return false.
    EXPECT_FALSE(stage.backend->saveScreenshot(stage.folder.file("early.png")));
    EXPECT_TRUE(log.contains("early.png"));
}

TEST(SdlDrawing, ScreenshotIntoAMissingFolderFailsWithALogLine) {
    engine::LogCapture log;
    Stage stage;
    // A frame is presented first, so the missing folder is the only reason left for the failure.
    stage.backend->present(listOf({}), stage.camera);
    EXPECT_FALSE(stage.backend->saveScreenshot(stage.folder.file("no/such/folder/shot.png")));
    EXPECT_TRUE(log.contains("shot.png"));
}

TEST(SdlDrawing, ScreenshotShowsTheFrameLastPresented) {
    Stage stage;
    stage.shoot(listOf({sdl_test::sprite("white-square.svg", {0, 0, 0}, {2, 2}, {1, 0, 0, 1})}), "first.png");
    // Covers the same place as the red square, so a red pixel below would mean the picture came
    // from the earlier frame.
    auto second = stage.shoot(listOf({sdl_test::sprite("white-square.svg", {0, 0, 0}, {2, 2}, {0, 0, 1, 1})}));
    EXPECT_EQ(second->at(stage.toScreen({0, 0, 0})), (Rgb{0, 0, 255}));
}

}  // namespace
