/*
 * Judges in integer arithmetic whether a board's spots and lines are drawn legibly. The tests rest
 * on the sign of a cross product, which tells the side of a line a point is on, and on squared
 * distances, so no root or division rounds a result. layoutFaults drives the rest: it checks spots
 * singly and in pairs, then takes the lines from drawnLines and tests them against the other spots
 * and against one another. No state is kept between calls.
 */
#include "board/rules/layout_geometry.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace board {

namespace {

// Positive when b is counter-clockwise of a as seen from origin with y upwards, negative when
// clockwise, 0 when all three are in line. Origin (0,0), a (2,0), b (0,3) gives 2*3 - 0*0 = 6. The
// differences are taken in int, the products in 64 bits.
std::int64_t cross(GridPoint origin, GridPoint a, GridPoint b) {
    return std::int64_t{a.x - origin.x} * (b.y - origin.y) - std::int64_t{a.y - origin.y} * (b.x - origin.x);
}

int sign(std::int64_t value) { return (value > 0) - (value < 0); }

// Whether `p`, on the line through a and b, lies within their bounding box.
bool withinBox(GridPoint a, GridPoint b, GridPoint p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// The lines as drawn: one per pair of spots, whichever way they are listed.
std::vector<std::pair<int, int>> drawnLines(const Board& board) {
    std::vector<std::pair<int, int>> lines;
    for (int from = 0; from < board.size(); ++from)
        for (int to : board.spots[static_cast<std::size_t>(from)].linesTo) {
            // The smaller index goes first, so 3 to 1 and 1 to 3 both become (1,3) and the second
            // is dropped as known.
            const std::pair<int, int> line{std::min(from, to), std::max(from, to)};
            bool known = false;
            for (const auto& seen : lines) known = known || seen == line;
            if (!known) lines.push_back(line);
        }
    return lines;
}

std::string spotName(int index) { return "spot " + std::to_string(index); }

std::string lineName(std::pair<int, int> line) {
    return "the line " + std::to_string(line.first) + "-" + std::to_string(line.second);
}

}  // namespace

bool insidePlayArea(GridPoint point) {
    return std::abs(point.x) <= kPlayAreaHalfWidth && std::abs(point.y) <= kPlayAreaHalfHeight;
}

std::int64_t distanceSquared(GridPoint a, GridPoint b) {
    const std::int64_t dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

bool passesNear(GridPoint a, GridPoint b, GridPoint point, int clearance) {
    const std::int64_t limit = std::int64_t{clearance} * clearance;
    const std::int64_t length = distanceSquared(a, b);
    // Dot product that places the point's foot along the segment: 0 at a, length at b. Outside
    // that range the nearest point is an end, not the line.
    const std::int64_t along = std::int64_t{point.x - a.x} * (b.x - a.x) + std::int64_t{point.y - a.y} * (b.y - a.y);
    // A segment of no length must end here: in the last test both sides would be 0 and nothing
    // would count as near.
    if (length == 0 || along <= 0) return distanceSquared(a, point) < limit;
    if (along >= length) return distanceSquared(b, point) < limit;
    // The squared distance to the line is cross^2 / length; compared without dividing.
    const std::int64_t off = cross(a, b, point);
    // From (0,0) to (10,0) with clearance 9, the point (5,8) gives 80*80 = 6400 < 81*100, so it is
    // near; (5,9) gives 8100 and is not, as a distance of exactly the clearance is allowed.
    return off * off < limit * length;
}

bool segmentsCross(GridPoint a, GridPoint b, GridPoint c, GridPoint d) {
    const int abc = sign(cross(a, b, c)), abd = sign(cross(a, b, d));
    const int cda = sign(cross(c, d, a)), cdb = sign(cross(c, d, b));
    if (abc == 0 && abd == 0) {
        // Along one line: they cross when they share more than one end point.
        int shared = 0;
        // (0,0)-(10,0) and (5,0)-(15,0) each hold an end of the other, so they cross; (0,0)-(10,0)
        // and (10,0)-(20,0) only touch and do not.
        for (GridPoint p : {c, d})
            if (withinBox(a, b, p) && !(p == a) && !(p == b)) ++shared;
        for (GridPoint p : {a, b})
            if (withinBox(c, d, p) && !(p == c) && !(p == d)) ++shared;
        // Equal segments have no end strictly inside the other, so the counts above miss them.
        const bool sameSegment = (a == c && b == d) || (a == d && b == c);
        return shared > 0 || sameSegment;
    }
    const bool sharedEnd = a == c || a == d || b == c || b == d;
    // Segments that are not in line meet in at most one point, which is the common end here.
    if (sharedEnd) return false;
    if (abc * abd < 0 && cda * cdb < 0) return true;
    // An end of one lying on the other.
    return (abc == 0 && withinBox(a, b, c)) || (abd == 0 && withinBox(a, b, d)) || (cda == 0 && withinBox(c, d, a)) ||
           (cdb == 0 && withinBox(c, d, b));
}

std::vector<std::string> layoutFaults(const Board& board, const std::vector<GridPoint>& points) {
    std::vector<std::string> faults;
    if (points.size() != board.spots.size()) {
        faults.push_back("the layout has " + std::to_string(points.size()) + " positions for " +
                         std::to_string(board.size()) + " spots");
        // The loops below index points by spot number, so a wrong count has to stop the check.
        return faults;
    }
    const std::int64_t closest = std::int64_t{kMinSpotDistance} * kMinSpotDistance;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!insidePlayArea(points[i])) faults.push_back(spotName(static_cast<int>(i)) + " is outside the play area");
        for (std::size_t j = i + 1; j < points.size(); ++j)
            if (distanceSquared(points[i], points[j]) < closest)
                faults.push_back(spotName(static_cast<int>(i)) + " and " + spotName(static_cast<int>(j)) +
                                 " are closer than a robot's room");
    }
    const auto lines = drawnLines(board);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const auto [from, to] = lines[l];
        const GridPoint a = points[static_cast<std::size_t>(from)], b = points[static_cast<std::size_t>(to)];
        for (int s = 0; s < board.size(); ++s)
            if (s != from && s != to && passesNear(a, b, points[static_cast<std::size_t>(s)], kLineClearance))
                faults.push_back(lineName(lines[l]) + " passes through " + spotName(s));
        for (std::size_t m = l + 1; m < lines.size(); ++m) {
            const auto [otherFrom, otherTo] = lines[m];
            if (segmentsCross(a, b, points[static_cast<std::size_t>(otherFrom)],
                              points[static_cast<std::size_t>(otherTo)]))
                faults.push_back(lineName(lines[l]) + " crosses " + lineName(lines[m]));
        }
    }
    return faults;
}

}  // namespace board
