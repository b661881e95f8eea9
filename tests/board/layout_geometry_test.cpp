// The exact tests behind a generated layout: a line near a spot, two lines crossing, and the faults
// a layout is refused for.
#include "board/rules/layout_geometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using board::GridPoint;

// The comparison is strict: at a clearance of 9, a distance of 8 is near and a distance of exactly
// 9 is not.
TEST(LayoutGeometry, PassesNearMeasuresToTheSegmentNotTheLine) {
    struct Case {
        const char* what;
        GridPoint a, b, point;
        int clearance;
        bool near;
    };
    // The point (30, 0) lies on the extended line but 10 from its end, so it is clear, while (26,
    // 4) is about 7.2 from that end, so it is near. For the slanted line, (12, 6) is about 4.2
    // away and (18, 4) about 9.9. The line of no length must be measured as a point, here 7 away,
    // without dividing by its length.
    const Case cases[] = {
        {"beside the middle, inside the clearance", {0, 0}, {20, 0}, {10, 8}, 9, true},
        {"beside the middle, exactly at the clearance", {0, 0}, {20, 0}, {10, 9}, 9, false},
        {"on the line past its end", {0, 0}, {20, 0}, {30, 0}, 9, false},
        {"just past an end, within reach of it", {0, 0}, {20, 0}, {26, 4}, 9, true},
        {"level with an end, off to the side", {0, 0}, {20, 0}, {20, 10}, 9, false},
        {"a slanted line passing close", {0, 0}, {20, 20}, {12, 6}, 9, true},
        {"a slanted line passing clear", {0, 0}, {20, 20}, {18, 4}, 9, false},
        {"a line of no length", {5, 5}, {5, 5}, {5, 12}, 9, true},
    };
    for (const Case& c : cases) EXPECT_EQ(board::passesNear(c.a, c.b, c.point, c.clearance), c.near) << c.what;
}

// Meeting at a shared end is allowed, but any further common stretch counts as crossing, and so
// does an end resting on the middle of the other line.
TEST(LayoutGeometry, SegmentsCrossOnlyAwayFromASharedEnd) {
    struct Case {
        const char* what;
        GridPoint a, b, c, d;
        bool cross;
    };
    // From one spot, lines to (20, 0) and (10, 0) share the stretch from 0 to 10 and cross, while
    // end to end they share only the point at 10. The last pair would meet at (10, 10) if
    // extended, but the second line stops at (16, 4).
    const Case cases[] = {
        {"an X", {0, 0}, {20, 20}, {0, 20}, {20, 0}, true},
        {"a T: one end on the other line", {0, 0}, {20, 0}, {10, 0}, {10, 10}, true},
        {"two lines from one spot", {0, 0}, {20, 0}, {0, 0}, {0, 20}, false},
        {"two lines from one spot, one along the other", {0, 0}, {20, 0}, {0, 0}, {10, 0}, true},
        {"end to end along one line", {0, 0}, {10, 0}, {10, 0}, {20, 0}, false},
        {"overlapping along one line", {0, 0}, {15, 0}, {10, 0}, {20, 0}, true},
        {"one line twice", {0, 0}, {10, 10}, {10, 10}, {0, 0}, true},
        {"apart along one line", {0, 0}, {5, 0}, {10, 0}, {20, 0}, false},
        {"parallel", {0, 0}, {20, 0}, {0, 5}, {20, 5}, false},
        {"short of each other", {0, 0}, {10, 10}, {20, 0}, {16, 4}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(board::segmentsCross(c.a, c.b, c.c, c.d), c.cross) << c.what;
        // The answer must not depend on which line is given first.
        EXPECT_EQ(board::segmentsCross(c.c, c.d, c.a, c.b), c.cross) << c.what << " (the other way round)";
    }
}

// Entry i lists the spots that spot i leads to, so a two-way line has to be written at both ends.
// Colours are left at their defaults.
board::Board boardOf(const std::vector<std::vector<int>>& linesTo) {
    board::Board out;
    for (const auto& lines : linesTo) {
        board::BoardSpot spot;
        spot.linesTo = lines;
        out.spots.push_back(spot);
    }
    return out;
}

// Looks for part of a message, so a layout may have other faults besides the one expected.
bool mentions(const std::vector<std::string>& faults, const std::string& text) {
    for (const std::string& fault : faults)
        if (fault.find(text) != std::string::npos) return true;
    return false;
}

TEST(LayoutGeometry, LayoutFaultsNameEachBrokenRule) {
    // A square of four spots with its sides drawn, spots 2 units apart: clean.
    const std::vector<GridPoint> square = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    // Each side is listed from both its spots. Neighbours are exactly 20 apart, which is allowed,
    // while the row below with 19 is refused.
    const board::Board sides = boardOf({{1, 3}, {0, 2}, {1, 3}, {0, 2}});
    EXPECT_TRUE(board::layoutFaults(sides, square).empty());

    struct Case {
        const char* what;
        board::Board board;
        std::vector<GridPoint> points;
        std::string fault;
    };
    // The one-way diagonal is written at one end only and must still be found. In the third row,
    // spot 1 is just 3 off the line from 0 to 2. The last row has fewer points than spots, which
    // must be reported as a fault without reading past the points.
    const Case cases[] = {
        {"both diagonals", boardOf({{2}, {3}, {0}, {1}}), square, "the line 0-2 crosses the line 1-3"},
        {"a one-way diagonal across a two-way one", boardOf({{2}, {3}, {0}, {}}), square,
         "the line 0-2 crosses the line 1-3"},
        {"a spot on a line", boardOf({{2}, {}, {0}}), {{0, 0}, {20, 3}, {40, 0}}, "the line 0-2 passes through spot 1"},
        {"spots too close", boardOf({{1}, {0}}), {{0, 0}, {19, 0}}, "spot 0 and spot 1 are closer"},
        {"off the screen's side",
         boardOf({{1}, {0}}),
         {{0, 0}, {board::kPlayAreaHalfWidth + 1, 0}},
         "spot 1 is outside the play area"},
        {"below the screen",
         boardOf({{1}, {0}}),
         {{0, 0}, {0, -board::kPlayAreaHalfHeight - 1}},
         "spot 1 is outside the play area"},
        {"a position missing", boardOf({{1}, {0}}), {{0, 0}}, "1 positions for 2 spots"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> faults = board::layoutFaults(c.board, c.points);
        EXPECT_TRUE(mentions(faults, c.fault)) << c.what << ": " << ::testing::PrintToString(faults);
    }
}

}  // namespace
