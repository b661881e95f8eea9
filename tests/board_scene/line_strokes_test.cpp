// Which strokes show a link: one stroke where both directions admit the same robots, an arrowed
// stroke where only one direction exists, and an arrowed half per direction where they differ.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "board/line_strokes.h"

namespace {

using board::ColorType;
using board::Stroke;
using board::StrokeKind;

// Each test builds a small board, has planStrokes or linkRule read it, and compares the answer
// with one written out by hand. The table covers a single pair of spots: a Case is built with
// spot(), named by testName(), planned with kLine as the open colour and checked stroke by stroke
// with same(). The last two tests use three spots to cover repeated listings, links to spots that
// don't exist and the order of pairs.
constexpr ColorType kLine = ColorType::White;  // the level's colour for open links

// The strokes are compared by index, so their order in a row matters as much as their content.
struct Case {
    const char* name;
    board::BoardSpot first, second;  // spots 0 and 1 in sorted order
    std::vector<Stroke> strokes;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// "one way, red only" -> "OneWayRedOnly": the case's words as a test name.
std::string testName(const ::testing::TestParamInfo<Case>& info) {
    std::string out;
    // Starts true so that the first letter is raised too. A run of separators such as ", " only
    // sets it again, so it adds nothing to the name.
    bool wordStart = true;
    for (const char* p = info.param.name; *p; ++p) {
        // std::isalnum and std::toupper are undefined for negative values, which a plain char may
        // hold.
        const unsigned char ch = static_cast<unsigned char>(*p);
        if (!std::isalnum(ch)) {
            wordStart = true;
            continue;
        }
        out += wordStart ? static_cast<char>(std::toupper(ch)) : static_cast<char>(ch);
        wordStart = false;
    }
    return out;
}

// Entry i of colors is the rule for entry i of to; leaving colors out makes the spot's links open.
board::BoardSpot spot(ColorType color, std::vector<int> to, std::vector<ColorType> colors = {}) {
    return {color, std::move(to), std::move(colors)};
}

// Rule and colour are both compared because they can differ: an open link and a white-only link
// are both drawn in kLine, and only the rule separates them.
bool same(const Stroke& a, const Stroke& b) {
    return a.from == b.from && a.to == b.to && a.kind == b.kind && a.rule == b.rule && a.color == b.color;
}

std::string describe(const std::vector<Stroke>& strokes) {
    // Indexed by the numeric value of StrokeKind, so the texts must keep the enum's order, and a
    // new kind needs an entry here.
    const char* kinds[] = {"whole", "one-way", "half"};
    std::string out;
    for (const Stroke& s : strokes)
        out += std::to_string(s.from) + "->" + std::to_string(s.to) + " " + kinds[static_cast<int>(s.kind)] + " rule " +
               board::colorName(s.rule) + " drawn " + board::colorName(s.color) + "; ";
    return out;
}

class LinkStrokes : public ::testing::TestWithParam<Case> {};

TEST_P(LinkStrokes, EveryRuleOfTheLinkHasItsStroke) {
    const Case& c = GetParam();
    const board::Board board{{c.first, c.second}};
    const std::vector<Stroke> got = board::planStrokes(board, kLine);
    // Stops the test on a mismatch, since the loop below indexes both lists by the size of one.
    ASSERT_EQ(got.size(), c.strokes.size()) << describe(got);
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(same(got[i], c.strokes[i])) << i << ": " << describe(got);
}

// N has two uses in the rows: as a spot's colour it marks the spot without one, as a rule it means
// an open link.
const ColorType N = ColorType::NONE, Blue = ColorType::Blue, Red = ColorType::Red, Green = ColorType::Green,
                White = ColorType::White;

// Take "open out, blue only back": spot 0 lists 1 without a colour, so its rule is N, while spot 1
// lists 0 with Blue. The rules differ, giving two halves, the one from spot 0 first, drawn in
// kLine and in Blue. Where the rules match, spelt out or not, a single Whole stroke from 0 to 1
// remains.
INSTANTIATE_TEST_SUITE_P(
    Table, LinkStrokes,
    ::testing::Values(
        Case{"open both ways", spot(N, {1}), spot(Blue, {0}), {{0, 1, StrokeKind::Whole, N, kLine}}},
        Case{"open both ways, one side spelt out",
             spot(N, {1}, {N}),
             spot(Blue, {0}),
             {{0, 1, StrokeKind::Whole, N, kLine}}},
        Case{"red only, both ways", spot(N, {1}, {Red}), spot(Blue, {0}, {Red}), {{0, 1, StrokeKind::Whole, Red, Red}}},
        Case{"one way from the base that sorts later",
             spot(N, {}),
             spot(Blue, {0}),
             {{1, 0, StrokeKind::OneWay, N, kLine}}},
        Case{"one way, open", spot(N, {1}), spot(Blue, {}), {{0, 1, StrokeKind::OneWay, N, kLine}}},
        Case{"one way, red only", spot(N, {1}, {Red}), spot(Blue, {}), {{0, 1, StrokeKind::OneWay, Red, Red}}},
        Case{"open out, blue only back",
             spot(N, {1}),
             spot(Blue, {0}, {Blue}),
             {{0, 1, StrokeKind::Half, N, kLine}, {1, 0, StrokeKind::Half, Blue, Blue}}},
        Case{"red out, green back",
             spot(N, {1}, {Red}),
             spot(Blue, {0}, {Green}),
             {{0, 1, StrokeKind::Half, Red, Red}, {1, 0, StrokeKind::Half, Green, Green}}},
        // White only and open look alike in colour; the arrows (and the white mark) still tell.
        Case{"open out, only the line colour back",
             spot(N, {1}),
             spot(Blue, {0}, {White}),
             {{0, 1, StrokeKind::Half, N, kLine}, {1, 0, StrokeKind::Half, White, kLine}}},
        // Listed twice, blue first: moves follow the first listing, so the open one is not drawn.
        Case{"listed twice, blue first, open back",
             spot(N, {1, 1}, {Blue, N}),
             spot(Blue, {0}),
             {{0, 1, StrokeKind::Half, Blue, Blue}, {1, 0, StrokeKind::Half, N, kLine}}},
        Case{"listed twice one way", spot(N, {1, 1}, {Red, N}), spot(Blue, {}), {{0, 1, StrokeKind::OneWay, Red, Red}}},
        Case{"listed twice, open first, blue back",
             spot(N, {1, 1}, {N, Blue}),
             spot(Blue, {0}, {Blue}),
             {{0, 1, StrokeKind::Half, N, kLine}, {1, 0, StrokeKind::Half, Blue, Blue}}},
        Case{"no link", spot(N, {}), spot(Blue, {}), {}}),
    testName);

TEST(LinkRule, FollowsTheFirstListingAndIsMissingWithoutOne) {
    const board::Board board{{spot(N, {1, 2, 1}, {Red, N, Green}), spot(Blue, {0}), spot(Red, {})}};
    // Violet is no rule on this board, so a value left unwritten would show.
    ColorType rule = ColorType::Violet;
    ASSERT_TRUE(board::linkRule(board, 0, 1, rule));
    EXPECT_EQ(rule, Red);
    ASSERT_TRUE(board::linkRule(board, 0, 2, rule));
    EXPECT_EQ(rule, N);
    ASSERT_TRUE(board::linkRule(board, 1, 0, rule));
    EXPECT_EQ(rule, N);  // no lineColors: open
    // Set again because the calls above overwrote it; both failing calls below must leave it
    // alone. Spot 2 exists but lists nothing, and spot 5 is beyond the three spots.
    rule = ColorType::Violet;
    EXPECT_FALSE(board::linkRule(board, 2, 0, rule));
    EXPECT_FALSE(board::linkRule(board, 5, 0, rule));
    EXPECT_EQ(rule, ColorType::Violet);
}

TEST(LinkStrokesOnABoard, LinksToMissingSpotsAreSkippedAndPairsKeepTheirListOrder) {
    // Spot 0 reaches 2 (open out, red back), 1 (both ways) and a spot that does not exist.
    const board::Board board{{spot(N, {2, 1, 7}), spot(Blue, {0}), spot(Red, {0}, {Red})}};
    const std::vector<Stroke> got = board::planStrokes(board, kLine);
    // The pair 0-2 comes first because spot 0 lists 2 before 1, and its differing rules give two
    // halves. Spots 1 and 2 list 0 as well, but their pairs are already covered and add no further
    // strokes.
    const std::vector<Stroke> want = {{0, 2, StrokeKind::Half, N, kLine},
                                      {2, 0, StrokeKind::Half, Red, Red},
                                      {0, 1, StrokeKind::Whole, N, kLine}};
    ASSERT_EQ(got.size(), want.size()) << describe(got);
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(same(got[i], want[i])) << i << ": " << describe(got);
}

}  // namespace
