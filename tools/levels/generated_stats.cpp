// Generated boards in bulk: per band of targets, the minimum moves of the levels made (as the solver
// finds them in the level files' starts), the targets that could not be met, and the work it took.
#include "generated_stats.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

#include "board/rules/board_generator.h"
#include "engine/platform/random.h"
#include "level_starts.h"
#include "usage.h"

namespace levels {

namespace {

// Both ends belong to the range; a single number is a range whose ends are equal.
struct Range {
    int lowest = 0;
    int highest = 0;
};

// The three ranges are drawn from independently, so a band stands for all their combinations,
// apart from the cap on colours in targetOf.
struct Band {
    std::string name;
    Range spots, colours, moves;
};

// From the first boards of the random mode to boards past its pool's hardest.
const std::vector<Band> kDefaultBands = {
    {"easy", {6, 8}, {2, 3}, {6, 14}},
    {"medium", {9, 12}, {3, 4}, {14, 24}},
    {"hard", {13, 16}, {4, 6}, {24, 36}},
};

// Reads "9-12" as 9 to 12: the dash is at index 1, so the parts are "9" and "12". Without a dash
// the first substr takes the whole text and the highest end copies the lowest. A reversed range
// such as "12-9" is refused, and the cap of 1000 on the highest end also bounds the lowest, so
// both casts to int fit.
std::optional<Range> parseRange(const std::string& text) {
    const std::size_t dash = text.find('-');
    const auto lowest = parseCount(text.substr(0, dash));
    const auto highest = dash == std::string::npos ? lowest : parseCount(text.substr(dash + 1));
    if (!lowest || !highest || *lowest > *highest || *highest > 1000) return std::nullopt;
    return Range{static_cast<int>(*lowest), static_cast<int>(*highest)};
}

// The added 1 counts both ends: 6 to 8 asks for one of 3 values, added to 6.
int drawFrom(Range range, engine::Random& random) {
    return range.lowest + random.range(range.highest - range.lowest + 1);
}

// Board i of a band: seed i, and a target drawn by a generator seeded with i.
board::BoardTarget targetOf(const Band& band, std::uint64_t i, bool oneWay, bool coloured) {
    // A fresh generator for each board makes its target depend on i and the band alone, so board
    // 50 is the same in a run of 50 as in a run of 200. The order of the draws below is part of
    // this: swapping them would change the target of each seed.
    engine::Random random(i);
    board::BoardTarget target;
    target.spots = drawFrom(band.spots, random);
    // Colours stay below the number of spots: 4 colours drawn with 4 spots become 3. The cap is
    // applied after the draw, so it does not disturb the draw of the moves that follows.
    target.colours = std::min(drawFrom(band.colours, random), target.spots - 1);
    target.minMoves = drawFrom(band.moves, random);
    target.oneWay = oneWay;
    target.coloured = coloured;
    return target;
}

std::string rangeText(Range range) {
    return range.lowest == range.highest ? std::to_string(range.lowest)
                                         : std::to_string(range.lowest) + "-" + std::to_string(range.highest);
}

// failed counts targets for which no board was made; offTarget counts boards that were made but
// whose level start needs another number of moves than the target asked for.
struct BandTotals {
    int failed = 0;
    int offTarget = 0;
};

// Makes boards 1 to `boards` of the band, solves each made level again from its file's start and
// compares the result with the target. Off-target boards are printed as they turn up, the totals
// after the last board.
BandTotals runBand(const Band& band, std::uint64_t boards, bool oneWay, bool coloured) {
    BandTotals totals;
    std::map<int, int> movesSeen;
    std::map<std::string, int> failures;
    long long boardsTried = 0, positions = 0;
    int mostBoards = 0;
    long long mostPositions = 0;
    for (std::uint64_t i = 1; i <= boards; ++i) {
        const board::BoardTarget target = targetOf(band, i, oneWay, coloured);
        const board::GenerationResult result = board::generateBoard(i, target);
        // The work is added up before the result is tested, so the attempts that found no board
        // count in the means and maxima too.
        boardsTried += result.report.boardsTried;
        positions += static_cast<long long>(result.report.positionsKept);
        mostBoards = std::max(mostBoards, result.report.boardsTried);
        mostPositions = std::max(mostPositions, static_cast<long long>(result.report.positionsKept));
        if (!result.ok()) {
            ++totals.failed;
            // Keyed by the target's description, so one target failing under several seeds becomes
            // a single line with a count.
            ++failures[board::describeTarget(target)];
            continue;
        }
        // Solves the level itself instead of relying on the generator's own figure, with seed 1
        // and randomize off.
        const board::SolveResult solved = solveLevelStart(result.board->level, 1, false, false, false).result;
        // An unsolved start becomes -1, which no target has, so it counts as off target and shows
        // up as an entry of -1 in the min_moves line.
        const int found = solved.status == board::SolveStatus::solved ? solved.minMoves : -1;
        ++movesSeen[found];
        if (found != target.minMoves) {
            ++totals.offTarget;
            std::printf("  off target: seed %llu, %s, code %s: the level's start needs %d\n",
                        static_cast<unsigned long long>(i), board::describeTarget(target).c_str(),
                        result.board->code.c_str(), found);
        }
    }
    std::printf("band %s: spots %s, colours %s, min_moves %s%s%s: %llu boards, %d failed, %d off target\n",
                band.name.c_str(), rangeText(band.spots).c_str(), rangeText(band.colours).c_str(),
                rangeText(band.moves).c_str(), oneWay ? ", one-way" : "", coloured ? ", coloured" : "",
                static_cast<unsigned long long>(boards), totals.failed, totals.offTarget);
    std::string line = "  min_moves";
    // The map is ordered, so the entries run from the fewest moves up, each as moves:count; 14:3
    // means that three boards needed 14 moves.
    for (const auto& [moves, count] : movesSeen) line += " " + std::to_string(moves) + ":" + std::to_string(count);
    std::printf("%s\n", movesSeen.empty() ? "  min_moves none" : line.c_str());
    for (const auto& [target, count] : failures) std::printf("  failed: %s (%d)\n", target.c_str(), count);
    // Never zero, since the option reader refuses --boards 0 and the default is 200.
    const double n = static_cast<double>(boards);
    std::printf("  boards drawn per board: mean %.1f, most %d; positions searched: mean %.0f, most %lld\n",
                static_cast<double>(boardsTried) / n, mostBoards, static_cast<double>(positions) / n, mostPositions);
    return totals;
}

}  // namespace

int runGeneratedStats(const std::vector<std::string>& arguments) {
    std::uint64_t boards = 200;
    bool oneWay = false, coloured = false;
    std::optional<Range> spots, colours, moves;
    const auto fault = [](const std::string& message) {
        std::fprintf(stderr, "moonshift-levels stats: %s\n%s", message.c_str(), kUsage);
        return 2;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--generated") {
            continue;
        } else if (argument == "--one-way") {
            oneWay = true;
        } else if (argument == "--coloured") {
            coloured = true;
        } else if (argument == "--boards") {
            const auto value = hasValue ? parseCount(arguments[i + 1]) : std::nullopt;
            // The value is tested before it is dereferenced. The lower bound of 1 keeps the means
            // in runBand from dividing by zero.
            if (!value || *value == 0 || *value > 100000) return fault("--boards needs a number from 1 to 100000");
            boards = *value;
            ++i;
        } else if (argument == "--spots" || argument == "--colours" || argument == "--min-moves") {
            const auto range = hasValue ? parseRange(arguments[i + 1]) : std::nullopt;
            if (!range) return fault(argument + " needs a number or a range such as 9-12");
            (argument == "--spots" ? spots : argument == "--colours" ? colours : moves) = range;
            ++i;
        } else {
            return fault("unknown option '" + argument + "' for generated boards");
        }
    }
    std::vector<Band> bands = kDefaultBands;
    if (spots || colours || moves) {
        // A band of one's own replaces the default ones entirely, so there is nothing to fill a
        // missing range from.
        if (!spots || !colours || !moves) return fault("a band of its own needs --spots, --colours and --min-moves");
        // The band's two extreme targets are tested before any board is made, so a range that
        // reaches too far is reported as bad usage at once. Colours are capped here just as in
        // targetOf; otherwise spots 4-8 with colours 4-6 would be tested with 4 colours on 4
        // spots, a target that is never drawn.
        const board::BoardTarget lowest{spots->lowest, std::min(colours->lowest, spots->lowest - 1), moves->lowest,
                                        oneWay, coloured};
        const board::BoardTarget highest{spots->highest, std::min(colours->highest, spots->highest - 1), moves->highest,
                                         oneWay, coloured};
        for (const board::BoardTarget& corner : {lowest, highest})
            if (const std::string problem = board::targetProblem(1, corner); !problem.empty()) return fault(problem);
        bands = {{"given", *spots, *colours, *moves}};
    }

    int failed = 0, offTarget = 0;
    for (const Band& band : bands) {
        const BandTotals totals = runBand(band, boards, oneWay, coloured);
        failed += totals.failed;
        offTarget += totals.offTarget;
    }
    std::printf("%zu band%s of %llu boards: %d failed, %d off target\n", bands.size(), bands.size() == 1 ? "" : "s",
                static_cast<unsigned long long>(boards), failed, offTarget);
    // Only off-target boards make the command fail. Targets that could not be met are part of the
    // statistics and leave the exit code at 0.
    return offTarget == 0 ? 0 : 1;
}

}  // namespace levels
