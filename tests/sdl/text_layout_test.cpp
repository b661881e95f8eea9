// Text blocks: line splitting, alignment of each line, the anchor point and shrinking to a width.
#include <gtest/gtest.h>

#include "engine/backend/sdl/text_layout.h"

namespace {

using engine::TextAlignment;
using engine::TextAnchor;
using engine::sdl::fitScale;
using engine::sdl::fittedLinePixels;
using engine::sdl::layoutTextBlock;
using engine::sdl::splitLines;

// A newline separates lines and doesn't end them, so n newlines give n + 1 lines. A trailing
// newline therefore leaves an empty last line, and an empty text is one empty line, not an empty
// list. The carriage return of a Windows line ending is dropped, since it would otherwise stay at
// the end of "one".
TEST(TextLayout, SplitsAtNewlines) {
    EXPECT_EQ(splitLines("one"), (std::vector<std::string>{"one"}));
    EXPECT_EQ(splitLines("one\ntwo"), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(splitLines("one\r\ntwo\n"), (std::vector<std::string>{"one", "two", ""}));
    EXPECT_EQ(splitLines("\n\n"), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(splitLines(""), (std::vector<std::string>{""}));
}

struct AlignCase {
    const char* name;
    TextAlignment alignment;
    float secondLineX;  // the second line is 60 px of a 100 px wide block
    // GoogleTest finds this friend by argument-dependent lookup when it prints the parameter.
    // Without it the struct would be printed as raw bytes, pointer included.
    friend void PrintTo(const AlignCase& c, std::ostream* out) {
        *out << "alignment " << static_cast<int>(c.alignment);
    }
};

class TextAlign : public testing::TestWithParam<AlignCase> {};

// The upper left anchor is held fixed, so only the alignment differs between runs. The widest line
// sets the block's width and stays at x 0; the 60 px line has 40 px to spare, giving x 0, 20 or 40
// for left, centre and right.
TEST_P(TextAlign, EachLineIsPlacedInTheWidestLine) {
    const auto l = layoutTextBlock({100, 60}, 20, 1.5f, GetParam().alignment, TextAnchor::UpperLeft);
    ASSERT_EQ(l.lineOrigins.size(), 2u);
    EXPECT_FLOAT_EQ(l.lineOrigins[0].x, 0);
    EXPECT_FLOAT_EQ(l.lineOrigins[1].x, GetParam().secondLineX);
    EXPECT_FLOAT_EQ(l.lineOrigins[0].y, 0);
    EXPECT_FLOAT_EQ(l.lineOrigins[1].y, 30);  // 20 px lines, 1.5 apart
    EXPECT_FLOAT_EQ(l.size.x, 100);
    // The spacing factor applies between line tops only: the second line starts at 20 * 1.5 = 30
    // and adds its own 20 px, so the height is 50 and not 60.
    EXPECT_FLOAT_EQ(l.size.y, 50);
}

// The last argument turns each case's name into the test's suffix, so names must be unique within
// the suite and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Alignments, TextAlign,
                         testing::Values(AlignCase{"Left", TextAlignment::Left, 0},
                                         AlignCase{"Center", TextAlignment::Center, 20},
                                         AlignCase{"Right", TextAlignment::Right, 40}),
                         [](const testing::TestParamInfo<AlignCase>& p) { return std::string(p.param.name); });

struct AnchorCase {
    const char* name;
    TextAnchor anchor;
    // Measured from the block's upper left corner, with y growing downwards.
    float x, y;  // in a 100 x 40 block
    friend void PrintTo(const AnchorCase& c, std::ostream* out) { *out << "anchor " << static_cast<int>(c.anchor); }
};

class TextAnchorPoint : public testing::TestWithParam<AnchorCase> {};

TEST_P(TextAnchorPoint, NamesAPointOfTheBlock) {
    // Two 20 px lines at spacing 1 make the block 40 px high, and the wider line makes it 100 px
    // wide. The shorter line has no say in the anchor.
    const auto l = layoutTextBlock({100, 50}, 20, 1, TextAlignment::Left, GetParam().anchor);
    EXPECT_FLOAT_EQ(l.anchor.x, GetParam().x);
    EXPECT_FLOAT_EQ(l.anchor.y, GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAnchorPoint,
                         testing::Values(AnchorCase{"UpperLeft", TextAnchor::UpperLeft, 0, 0},
                                         AnchorCase{"UpperCenter", TextAnchor::UpperCenter, 50, 0},
                                         AnchorCase{"UpperRight", TextAnchor::UpperRight, 100, 0},
                                         AnchorCase{"MiddleLeft", TextAnchor::MiddleLeft, 0, 20},
                                         AnchorCase{"MiddleCenter", TextAnchor::MiddleCenter, 50, 20},
                                         AnchorCase{"MiddleRight", TextAnchor::MiddleRight, 100, 20},
                                         AnchorCase{"LowerLeft", TextAnchor::LowerLeft, 0, 40},
                                         AnchorCase{"LowerCenter", TextAnchor::LowerCenter, 50, 40},
                                         AnchorCase{"LowerRight", TextAnchor::LowerRight, 100, 40}),
                         [](const testing::TestParamInfo<AnchorCase>& p) { return std::string(p.param.name); });

// An outline's room on both sides belongs to the block: anchors and a width limit see it.
TEST(TextLayout, SidePaddingWidensTheBlockAndMovesItsLines) {
    // The padding of 4 counts on both sides: 100 + 2 * 4 = 108. Lines are aligned inside it, so
    // the right-aligned 60 px line starts at 4 + (100 - 60) = 44, while the right anchor lies on
    // the padded edge at 108.
    const auto l = layoutTextBlock({100, 60}, 20, 1, TextAlignment::Right, TextAnchor::UpperRight, 4);
    EXPECT_FLOAT_EQ(l.size.x, 108);
    EXPECT_FLOAT_EQ(l.lineOrigins[0].x, 4);
    EXPECT_FLOAT_EQ(l.lineOrigins[1].x, 44);
    EXPECT_FLOAT_EQ(l.anchor.x, 108);
    // A left anchor stays on the block's outer edge at 0, so the letters themselves begin 4 px to
    // its right.
    const auto left = layoutTextBlock({100}, 20, 1, TextAlignment::Left, TextAnchor::MiddleLeft, 4);
    EXPECT_FLOAT_EQ(left.anchor.x, 0);
    EXPECT_FLOAT_EQ(left.lineOrigins[0].x, 4);
}

// An empty list differs from an empty text, which splits into one line. Here there is no widest
// line to measure, and the size must still come out as zero.
TEST(TextLayout, NoLinesMakeAnEmptyBlock) {
    const auto l = layoutTextBlock({}, 20, 1, TextAlignment::Center, TextAnchor::MiddleCenter);
    EXPECT_TRUE(l.lineOrigins.empty());
    EXPECT_FLOAT_EQ(l.size.x, 0);
    EXPECT_FLOAT_EQ(l.size.y, 0);
}

struct FitCase {
    const char* name;
    // A maxWidth of zero or less means no limit.
    float blockWidth, maxWidth;
    int linePixels;
    float scale;      // expected
    int fittedLines;  // expected line height to paint at
    friend void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }
};

class TextFit : public testing::TestWithParam<FitCase> {};

// Both functions get the same widths, which ties the painted line height to the scale: it is
// linePixels times the scale, rounded to whole pixels and at least 1.
TEST_P(TextFit, ShrinksOnlyWhatIsWiderThanItsLimit) {
    const FitCase& c = GetParam();
    EXPECT_FLOAT_EQ(fitScale(c.blockWidth, c.maxWidth), c.scale);
    EXPECT_EQ(fittedLinePixels(c.linePixels, c.blockWidth, c.maxWidth), c.fittedLines);
}

// At 10000 px against a limit of 10, the line would be 40 * 0.001 = 0.04 px high, so it is held at
// 1 while the scale itself stays 0.001. The empty block has width 0 and must give scale 1, not a
// division by zero.
INSTANTIATE_TEST_SUITE_P(Limits, TextFit,
                         testing::Values(FitCase{"NoLimit", 900, 0, 40, 1, 40},
                                         FitCase{"NegativeLimitIsNone", 900, -5, 40, 1, 40},
                                         FitCase{"NarrowerThanTheLimit", 200, 300, 40, 1, 40},
                                         FitCase{"ExactlyTheLimit", 300, 300, 40, 1, 40},
                                         FitCase{"TwiceTheLimit", 600, 300, 40, 0.5f, 20},
                                         FitCase{"RoundsToTheNearestLine", 700, 300, 40, 300.0f / 700, 17},  // 17.14
                                         FitCase{"NeverBelowOnePixel", 10000, 10, 40, 0.001f, 1},
                                         FitCase{"EmptyBlockFits", 0, 300, 40, 1, 40}),
                         [](const testing::TestParamInfo<FitCase>& p) { return std::string(p.param.name); });

}  // namespace
