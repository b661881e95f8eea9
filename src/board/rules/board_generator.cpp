// One board is drawn at a time: spots on a triangular lattice grown from one point into a compact
// patch, a random tree of lattice lines that joins them all and a few more lines for loops, robots'
// colours spread over the spots, then the kinds of line asked for. The backward search lists the
// starts that need exactly the moves wanted; one is drawn and the solver checks it. A board with no
// such start makes way for the next one, until the boards or the work run out.
#include "board/rules/board_generator.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "board/rules/board_code.h"
#include "board/rules/solve.h"
#include "board/rules/start_layout.h"
#include "board/rules/starts_at_distance.h"
#include "engine/platform/random.h"

namespace board {

namespace {

// Robots take these colours in this order; open lines are white, a colour no robot has.
constexpr ColorType kRobotColors[kMostGeneratedColours] = {ColorType::Blue,   ColorType::Red,    ColorType::Green,
                                                           ColorType::Orange, ColorType::Violet, ColorType::Black};
constexpr ColorType kOpenLineColor = ColorType::White;

// Columns `step` apart, spots `pitch` apart along a column, every other column half a pitch lower:
// each spot's neighbours stand at the corners of a hexagon around it. Fewer spots stand farther apart.
struct Lattice {
    int pitch = 0;
    int step = 0;
};

Lattice latticeFor(int spots) {
    if (spots <= 8) return {28, 24};
    if (spots <= 12) return {24, 20};
    return {22, 19};
}

std::vector<GridPoint> latticePoints(Lattice lattice) {
    std::vector<GridPoint> points;
    const int columns = kPlayAreaHalfWidth / lattice.step;
    const int rows = kPlayAreaHalfHeight / lattice.pitch + 1;
    for (int c = -columns; c <= columns; ++c) {
        const int offset = c % 2 != 0 ? lattice.pitch / 2 : 0;
        for (int r = -rows; r <= rows; ++r) {
            const GridPoint point{c * lattice.step, r * lattice.pitch + offset};
            if (insidePlayArea(point)) points.push_back(point);
        }
    }
    return points;
}

bool neighbours(Lattice lattice, GridPoint a, GridPoint b) {
    const int dx = std::abs(a.x - b.x), dy = std::abs(a.y - b.y);
    return (dx == 0 && dy == lattice.pitch) || (dx == lattice.step && dy == lattice.pitch / 2);
}

template <typename T>
void shuffle(std::vector<T>& items, engine::Random& random) {
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i)
        std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(random.range(i + 1))]);
}

// A compact patch of `size` lattice points: each next point is drawn with a weight of the square of
// its neighbours already in the patch, so gaps fill before arms grow.
std::vector<GridPoint> growPatch(Lattice lattice, int size, engine::Random& random) {
    const std::vector<GridPoint> grid = latticePoints(lattice);
    const int n = static_cast<int>(grid.size());
    std::vector<bool> inPatch(grid.size(), false);
    std::vector<GridPoint> patch;
    const int first = random.range(n);
    inPatch[static_cast<std::size_t>(first)] = true;
    patch.push_back(grid[static_cast<std::size_t>(first)]);
    std::vector<int> weights(grid.size(), 0);
    while (static_cast<int>(patch.size()) < size) {
        int total = 0;
        for (int i = 0; i < n; ++i) {
            int touching = 0;
            if (!inPatch[static_cast<std::size_t>(i)])
                for (const GridPoint& point : patch)
                    touching += neighbours(lattice, point, grid[static_cast<std::size_t>(i)]) ? 1 : 0;
            weights[static_cast<std::size_t>(i)] = touching * touching;
            total += touching * touching;
        }
        int draw = random.range(total);
        int chosen = 0;
        while (draw >= weights[static_cast<std::size_t>(chosen)]) draw -= weights[static_cast<std::size_t>(chosen++)];
        inPatch[static_cast<std::size_t>(chosen)] = true;
        patch.push_back(grid[static_cast<std::size_t>(chosen)]);
    }
    // Centred on the screen.
    int minX = patch[0].x, maxX = minX, minY = patch[0].y, maxY = minY;
    for (const GridPoint& point : patch) {
        minX = std::min(minX, point.x), maxX = std::max(maxX, point.x);
        minY = std::min(minY, point.y), maxY = std::max(maxY, point.y);
    }
    const int dx = (minX + maxX) / 2, dy = (minY + maxY) / 2;
    for (GridPoint& point : patch) point = {point.x - dx, point.y - dy};
    return patch;
}

enum class LineKind { open, oneWay, coloured };

struct DrawnLine {
    int from = 0;  // patch indices; a one-way line leads from `from` to `to`
    int to = 0;
    LineKind kind = LineKind::open;
    ColorType color = ColorType::NONE;  // of a coloured line
};

// The representative of i's piece, in a union-find over patch indices.
int rootOf(std::vector<int>& parent, int i) {
    while (parent[static_cast<std::size_t>(i)] != i) i = parent[static_cast<std::size_t>(i)];
    return i;
}

// A random tree over the patch's lattice lines, then `loops` of the other lattice lines.
std::vector<DrawnLine> drawLines(Lattice lattice, const std::vector<GridPoint>& patch, int loops,
                                 engine::Random& random) {
    std::vector<DrawnLine> candidates;
    for (std::size_t i = 0; i < patch.size(); ++i)
        for (std::size_t j = i + 1; j < patch.size(); ++j)
            if (neighbours(lattice, patch[i], patch[j]))
                candidates.push_back({static_cast<int>(i), static_cast<int>(j)});
    shuffle(candidates, random);
    std::vector<int> parent(patch.size());
    for (std::size_t i = 0; i < parent.size(); ++i) parent[i] = static_cast<int>(i);
    std::vector<DrawnLine> lines, spare;
    for (const DrawnLine& line : candidates) {
        const int a = rootOf(parent, line.from), b = rootOf(parent, line.to);
        if (a == b) {
            spare.push_back(line);
        } else {
            parent[static_cast<std::size_t>(a)] = b;
            lines.push_back(line);
        }
    }
    const int extra = std::min(static_cast<int>(spare.size()), loops);
    lines.insert(lines.end(), spare.begin(), spare.begin() + extra);
    return lines;
}

// Whether the patch stays in one piece without line `skipped`.
bool joinedWithout(const std::vector<DrawnLine>& lines, std::size_t skipped, int spots) {
    std::vector<int> parent(static_cast<std::size_t>(spots));
    for (std::size_t i = 0; i < parent.size(); ++i) parent[i] = static_cast<int>(i);
    int pieces = spots;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        if (l == skipped) continue;
        const int a = rootOf(parent, lines[l].from), b = rootOf(parent, lines[l].to);
        if (a != b) parent[static_cast<std::size_t>(a)] = b, --pieces;
    }
    return pieces == 1;
}

// Some lines become one-way (in a random direction) or let one robot colour through, as allowed:
// lines on a loop first, since a robot can go round a loop instead, while a restricted line that is
// the only way between two parts of the board leaves few starts solvable at all.
void chooseLineKinds(const BoardTarget& target, std::vector<DrawnLine>& lines, int spots, engine::Random& random) {
    std::vector<int> onLoops, only;
    for (std::size_t l = 0; l < lines.size(); ++l)
        (joinedWithout(lines, l, spots) ? onLoops : only).push_back(static_cast<int>(l));
    shuffle(onLoops, random);
    shuffle(only, random);
    std::vector<int> order = onLoops;
    order.insert(order.end(), only.begin(), only.end());
    std::size_t next = 0;
    const auto take = [&](int count, LineKind kind) {
        for (int k = 0; k < count && next < order.size(); ++k) {
            DrawnLine& line = lines[static_cast<std::size_t>(order[next++])];
            line.kind = kind;
            if (kind == LineKind::oneWay && random.range(2) == 1) std::swap(line.from, line.to);
            if (kind == LineKind::coloured) line.color = kRobotColors[random.range(target.colours)];
        }
    };
    const int count = static_cast<int>(lines.size());
    if (target.oneWay) take(std::max(1, count / 6), LineKind::oneWay);
    if (target.coloured) take(std::max(1, count / 5), LineKind::coloured);
}

// The colour of each patch point: one NONE, the robots' colours as evenly as they divide.
std::vector<ColorType> spotColors(const BoardTarget& target, engine::Random& random) {
    const int robots = target.spots - 1;
    std::vector<int> extraFirst(static_cast<std::size_t>(target.colours));
    for (int c = 0; c < target.colours; ++c) extraFirst[static_cast<std::size_t>(c)] = c;
    shuffle(extraFirst, random);
    std::vector<ColorType> colors{ColorType::NONE};
    for (int k = 0; k < target.colours; ++k) {
        const int c = extraFirst[static_cast<std::size_t>(k)];
        const int count = robots / target.colours + (k < robots % target.colours ? 1 : 0);
        colors.insert(colors.end(), static_cast<std::size_t>(count), kRobotColors[c]);
    }
    shuffle(colors, random);
    return colors;
}

struct DrawnBoard {
    Board board;                    // spots sorted by colour
    std::vector<GridPoint> points;  // per sorted spot
};

// As many loops as the shipped boards have (a third of the spots, give or take), fewer on each
// later board: a board with fewer loops has fewer positions near the solved one, so its far starts
// cost the searches less. Each kind of restricted line takes a loop's worth of ways round, so it
// brings one more.
int loopsFor(const BoardTarget& target, int attempt, engine::Random& random) {
    const int restricted = (target.oneWay ? 1 : 0) + (target.coloured ? 1 : 0);
    return std::max(1, target.spots / 3 - attempt) + random.range(2) + restricted;
}

DrawnBoard drawBoard(const BoardTarget& target, int attempt, engine::Random& random) {
    const Lattice lattice = latticeFor(target.spots);
    const std::vector<GridPoint> patch = growPatch(lattice, target.spots, random);
    std::vector<DrawnLine> lines = drawLines(lattice, patch, loopsFor(target, attempt, random), random);
    chooseLineKinds(target, lines, target.spots, random);
    const std::vector<ColorType> colors = spotColors(target, random);

    std::vector<int> sortedIndex(patch.size()), order(patch.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return colors[static_cast<std::size_t>(a)] < colors[static_cast<std::size_t>(b)];
    });
    for (std::size_t k = 0; k < order.size(); ++k)
        sortedIndex[static_cast<std::size_t>(order[k])] = static_cast<int>(k);

    // Each spot's connections as (target, colour), ordered by target.
    std::vector<std::vector<std::pair<int, ColorType>>> listed(patch.size());
    for (const DrawnLine& line : lines) {
        const int from = sortedIndex[static_cast<std::size_t>(line.from)];
        const int to = sortedIndex[static_cast<std::size_t>(line.to)];
        listed[static_cast<std::size_t>(from)].push_back({to, line.color});
        if (line.kind != LineKind::oneWay) listed[static_cast<std::size_t>(to)].push_back({from, line.color});
    }
    DrawnBoard drawn;
    for (std::size_t k = 0; k < order.size(); ++k) {
        std::vector<std::pair<int, ColorType>>& connections = listed[k];
        std::sort(connections.begin(), connections.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        BoardSpot spot;
        spot.color = colors[static_cast<std::size_t>(order[k])];
        bool anyColoured = false;
        for (const auto& [to, color] : connections) {
            spot.linesTo.push_back(to);
            spot.lineColors.push_back(color);
            anyColoured = anyColoured || color != ColorType::NONE;
        }
        if (!anyColoured) spot.lineColors.clear();
        drawn.board.spots.push_back(std::move(spot));
        drawn.points.push_back(patch[static_cast<std::size_t>(order[k])]);
    }
    return drawn;
}

// Robot k (made for spot k) stands where the start puts the k-th robot of its colour, counting both
// robots and spots in index order.
RobotOnSpot robotsOfStart(const Board& board, const std::vector<std::int32_t>& colors) {
    RobotOnSpot robotOnSpot(board.spots.size(), kNoRobot);
    std::vector<bool> placed(board.spots.size(), false);
    for (std::size_t spot = 0; spot < colors.size(); ++spot) {
        if (colors[spot] == 0) continue;
        for (std::size_t robot = 1; robot < board.spots.size(); ++robot) {
            if (placed[robot] || static_cast<std::int32_t>(board.spots[robot].color) != colors[spot]) continue;
            placed[robot] = true;
            robotOnSpot[spot] = static_cast<int>(robot);
            break;
        }
    }
    return robotOnSpot;
}

StartLayout layoutOf(const RobotOnSpot& robotOnSpot) {
    StartLayout layout(robotOnSpot.size(), 0);
    for (std::size_t spot = 0; spot < robotOnSpot.size(); ++spot) {
        const int robot = robotOnSpot[spot];
        layout[robot == kNoRobot ? 0 : static_cast<std::size_t>(robot)] = static_cast<std::int32_t>(spot);
    }
    return layout;
}

LevelData levelOf(const GeneratedBoard& generated) {
    LevelData level;
    level.file = "board " + generated.code;  // what messages about it name
    level.description = "Board " + generated.code + ": generated from seed " + std::to_string(generated.seed) +
                        " for " + describeTarget(generated.target) + ".";
    level.normalLineColor = kOpenLineColor;
    level.dontRandomize = true;
    level.minMoves = generated.target.minMoves;
    level.startLayout = layoutOf(generated.start);
    for (std::size_t k = 0; k < generated.board.spots.size(); ++k) {
        const BoardSpot& spot = generated.board.spots[k];
        LevelSpot out;
        out.id = "s" + std::to_string(k);
        out.x = static_cast<float>(generated.points[k].x) / 10.0f;
        out.y = static_cast<float>(generated.points[k].y) / 10.0f;
        out.color = spot.color;
        out.linesTo = spot.linesTo;
        out.lineColors = spot.lineColors;
        level.spots.push_back(std::move(out));
    }
    return level;
}

std::string limitReached(const GeneratorLimits& limits, const GenerationReport& report) {
    return "gave up at the work limit of " + std::to_string(limits.positionLimit) + " positions after " +
           std::to_string(report.boardsTried) + (report.boardsTried == 1 ? " board" : " boards") +
           " (the farthest start searched needs " + std::to_string(report.farthest) + " moves)";
}

}  // namespace

std::string boardFingerprint(const GeneratedBoard& generated) {
    // FNV-1a over whole numbers only, so that every platform counts the same.
    std::uint64_t hash = 0xCBF29CE484222325ull;
    const auto add = [&hash](long long value) {
        for (int byte = 0; byte < 8; ++byte) {
            hash ^= static_cast<std::uint64_t>(value >> (8 * byte)) & 0xFFu;
            hash *= 0x100000001B3ull;
        }
    };
    add(static_cast<long long>(generated.board.spots.size()));
    for (std::size_t k = 0; k < generated.board.spots.size(); ++k) {
        const BoardSpot& spot = generated.board.spots[k];
        add(k < generated.points.size() ? generated.points[k].x : 0);
        add(k < generated.points.size() ? generated.points[k].y : 0);
        add(static_cast<long long>(spot.color));
        add(static_cast<long long>(spot.linesTo.size()));
        for (const int to : spot.linesTo) add(to);
        for (const ColorType color : spot.lineColors) add(static_cast<long long>(color));
        add(k < generated.start.size() ? generated.start[k] : -1);
    }
    static const char* kDigits = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4) text[static_cast<std::size_t>(i)] = kDigits[hash & 15u];
    return text;
}

struct BoardGeneration::State {
    State(std::uint64_t s, const BoardTarget& t, const GeneratorLimits& l, bool p)
        : seed(s), target(t), limits(l), inPieces(p), random(s) {}

    std::uint64_t seed;
    BoardTarget target;
    GeneratorLimits limits;
    bool inPieces;
    engine::Random random;  // every draw of the generation, in the order generateBoard makes them
    int attempt = 0;
    std::size_t expanded = 0;
    DrawnBoard drawn;
    std::optional<DistanceSearch> starts;  // the backward search of the board drawn
    std::vector<std::int32_t> colors;      // the start drawn from it
    std::optional<SolveSearch> judge;      // the solver's check of that start
    bool done = false;
    GenerationResult result;

    void fail(std::string why) {
        result.failure = std::move(why);
        done = true;
    }
    // Draws boards until one passes the layout rules, and starts its backward search.
    void drawNext();
    void searched();
    void judged();
};

void BoardGeneration::State::drawNext() {
    GenerationReport& report = result.report;
    for (; attempt < limits.boards; ++attempt) {
        drawn = drawBoard(target, attempt, random);
        if (!layoutFaults(drawn.board, drawn.points).empty()) continue;
        ++report.boardsTried;
        ++attempt;
        // One board may take a quarter of the work; one that needs more makes way for a sparser one.
        const std::size_t left = limits.positionLimit - report.positionsKept;
        starts.emplace(drawn.board, target.minMoves, std::min(left, std::max<std::size_t>(1, limits.positionLimit / 4)),
                       inPieces);
        return;
    }
    fail("no start needs exactly " + std::to_string(target.minMoves) + " moves on the " +
         std::to_string(report.boardsTried) + " boards tried of " + std::to_string(target.spots) + " spots and " +
         std::to_string(target.colours) + " colours: the farthest from solved needs " +
         std::to_string(report.farthest));
}

void BoardGeneration::State::searched() {
    GenerationReport& report = result.report;
    const StartsAtDistance found = starts->takeResult();
    starts.reset();
    report.positionsKept += found.positionsKept;
    report.farthest = std::max(report.farthest, found.deepest);
    if (found.status == DistanceSearchStatus::limit && report.positionsKept >= limits.positionLimit) {
        fail(limitReached(limits, report));
        return;
    }
    if (found.status != DistanceSearchStatus::found) {
        drawNext();
        return;
    }
    const std::uint64_t packed =
        found.starts[static_cast<std::size_t>(random.range(static_cast<int>(found.starts.size())))];
    colors = unpackPosition(packed, drawn.board.size());
    const std::size_t rest = limits.positionLimit - report.positionsKept;
    if (rest == 0) {
        fail(limitReached(limits, report));
        return;
    }
    // In pieces, no bitset: moving to it would take one piece far longer than the others.
    judge.emplace(drawn.board, colors, SolveOptions{rest, false, !inPieces});
}

void BoardGeneration::State::judged() {
    GenerationReport& report = result.report;
    const SolveResult verdict = judge->result();
    judge.reset();
    report.positionsKept += verdict.statesKept;
    if (verdict.status == SolveStatus::limit) {
        fail(limitReached(limits, report));
        return;
    }
    if (verdict.status != SolveStatus::solved || verdict.minMoves != target.minMoves) {
        fail("the solver finds " +
             (verdict.status == SolveStatus::solved ? std::to_string(verdict.minMoves) + " moves"
                                                    : std::string("no solution")) +
             " for a start the backward search put at " + std::to_string(target.minMoves));
        return;
    }
    GeneratedBoard generated;
    generated.seed = seed;
    generated.target = target;
    generated.code = encodeBoardCode({seed, target});
    generated.board = std::move(drawn.board);
    generated.points = std::move(drawn.points);
    generated.start = robotsOfStart(generated.board, colors);
    generated.level = levelOf(generated);
    result.board = std::move(generated);
    done = true;
}

BoardGeneration::BoardGeneration(std::uint64_t seed, const BoardTarget& target, const GeneratorLimits& limits,
                                 bool inPieces)
    : state_(std::make_unique<State>(seed, target, limits, inPieces)) {
    if (std::string problem = targetProblem(seed, target); !problem.empty()) {
        state_->fail(std::move(problem));
        return;
    }
    state_->drawNext();
}

BoardGeneration::BoardGeneration(BoardGeneration&&) noexcept = default;
BoardGeneration& BoardGeneration::operator=(BoardGeneration&&) noexcept = default;
BoardGeneration::~BoardGeneration() = default;

bool BoardGeneration::done() const { return state_->done; }
std::size_t BoardGeneration::expanded() const { return state_->expanded; }
const GenerationResult& BoardGeneration::result() const { return state_->result; }
GenerationResult BoardGeneration::takeResult() { return std::move(state_->result); }

bool BoardGeneration::advance(std::size_t positions) {
    State& s = *state_;
    if (s.done) return true;
    // Each search takes what is left of the allowance, counted in the positions it expanded.
    std::size_t left = std::max<std::size_t>(positions, 1);
    while (!s.done && left > 0) {
        std::size_t used = 0;
        if (s.starts) {
            const std::size_t before = s.starts->expanded();
            const bool ended = s.starts->advance(left);
            used = s.starts->expanded() - before;
            if (ended) s.searched();
        } else if (s.judge) {
            const std::size_t before = s.judge->expanded();
            const bool ended = s.judge->advance(left);
            used = s.judge->expanded() - before;
            if (ended) s.judged();
        }
        s.expanded += used;
        left -= std::min(left, std::max<std::size_t>(used, 1));
    }
    return s.done;
}

GenerationResult generateBoard(std::uint64_t seed, const BoardTarget& target, const GeneratorLimits& limits) {
    BoardGeneration generation(seed, target, limits, false);
    generation.advance(static_cast<std::size_t>(-1));
    return generation.takeResult();
}

}  // namespace board
