// The shipped levels: all load; the numbered samples sit on a 9-unit board, are pleasant to solve and
// together use every rule of the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "board/rules/level_board.h"
#include "board/rules/level_loader.h"
#include "board/rules/move_rule.h"
#include "board/rules/solve.h"
#include "engine/platform/log.h"

namespace board {
namespace {

namespace fs = std::filesystem;

// Runs the shipped level files through the loader, the start preparation and the solver, and holds
// them to bounds on size, spacing and solution length. levelFiles picks the files a test sees;
// solveStarts turns one level into the minimum move counts of its seeded starts, which the
// solvability test judges by median and maximum and the rule test uses to confirm an unsolvable
// level. Each test reads its files anew, so the tests share no state. The last one cuts its level
// out of a documentation file instead.
std::vector<fs::path> levelFiles(bool samplesOnly) {
    std::vector<fs::path> files;
    const std::regex sample("[0-9][0-9]-.*\\.json");
    for (const auto& entry : fs::directory_iterator(MOONSHIFT_LEVELS_DIR))
        if (entry.path().extension() == ".json" &&
            (!samplesOnly || std::regex_match(entry.path().filename().string(), sample)))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

struct Verdict {
    std::vector<int> minMoves;  // per start that was solved
    // Counts every result other than solved, so a search that ended for another reason lands here
    // too.
    int unsolvable = 0;
};

Verdict solveStarts(const LevelData& level, int seeds) {
    Verdict verdict;
    const bool fixed = applyStartLayout(level.startLayout, static_cast<int>(level.spots.size())).has_value();
    // A level whose start layout applies is tried once, with seed 1; any other gets one start for
    // each seed from 1 to seeds.
    for (int seed = 1; seed <= (fixed ? 1 : seeds); ++seed) {
        engine::LogCapture quiet;
        engine::Random random(static_cast<std::uint64_t>(seed));
        const LevelStart start = prepareLevelStart(level, false, random);
        // The level's own state limit bounds the search, and no path is asked for because only the
        // move count is used.
        const SolveResult result =
            solve(start.sorted.board, start.colorsOnSpots, SolveOptions{level.solverStateLimit, false});
        if (result.status == SolveStatus::solved) verdict.minMoves.push_back(result.minMoves);
        else ++verdict.unsolvable;
    }
    return verdict;
}

TEST(SampleLevels, EveryLevelFileLoads) {
    const auto files = levelFiles(false);
    // Without this floor an empty directory would pass, as the loop below would run zero times.
    ASSERT_GE(files.size(), 8u);
    for (const auto& file : files) {
        const LevelReadResult read = readLevelFile(file);
        std::string faults;
        for (const LevelFault& fault : read.faults) faults += "\n" + fault.text();
        EXPECT_TRUE(read.ok()) << faults;
    }
}

TEST(SampleLevels, BoardsAreNineUnitsWideWithSpotsApart) {
    for (const auto& file : levelFiles(true)) {
        const LevelData level = loadLevelFile(file);
        for (std::size_t i = 0; i < level.spots.size(); ++i) {
            const LevelSpot& a = level.spots[i];
            EXPECT_LE(std::fabs(a.x), 4.5f) << file << " " << a.id;
            EXPECT_LE(std::fabs(a.y), 5.0f) << file << " " << a.id;
            for (std::size_t j = i + 1; j < level.spots.size(); ++j) {
                const LevelSpot& b = level.spots[j];
                // Each pair is checked once, since j starts after i. Spots at (0, 0) and (1.5,
                // 1.5) are about 2.12 apart and pass; (0, 0) and (1, 1) are about 1.41 apart and
                // fail.
                EXPECT_GE(std::hypot(a.x - b.x, a.y - b.y), 2.0f) << file << " " << a.id << " " << b.id;
            }
        }
    }
}

TEST(SampleLevels, SolvableInThreeToTwentyMovesUnlessMarkedUnsolvable) {
    for (const auto& file : levelFiles(true)) {
        const LevelData level = loadLevelFile(file);
        const Verdict verdict = solveStarts(level, 50);
        if (level.expectUnsolvable) {
            // None of the starts tried may be solved. The continue then skips the median, which
            // would index an empty vector.
            EXPECT_TRUE(verdict.minMoves.empty()) << file;
            continue;
        }
        // With no failed start, minMoves holds at least one entry, so the median, front and back
        // below exist. Being an ASSERT, it ends the test at the first bad file.
        ASSERT_EQ(verdict.unsolvable, 0) << file;
        std::vector<int> moves = verdict.minMoves;
        std::sort(moves.begin(), moves.end());
        // Fifty starts give index 25, the upper of the two middle values; a single fixed start
        // gives index 0. The median lets a few starts take fewer than three moves, while the
        // maximum binds them all.
        const int median = moves[moves.size() / 2];
        EXPECT_GE(median, 3) << file;
        EXPECT_LE(moves.back(), 20) << file;
        if (level.dontSolve) {
            EXPECT_GE(level.stepsRequiredPreset, moves.front()) << file << ": the steps award must be earnable";
        }
    }
}

TEST(SampleLevels, TogetherTheyUseEveryRule) {
    bool twoWay = false, oneWay = false, coloured = false, listedTwice = false, sharedColour = false;
    bool layout = false, presetWithoutSolver = false, neverRandomised = false, unsolvable = false;
    for (const auto& file : levelFiles(true)) {
        const LevelData level = loadLevelFile(file);
        std::vector<int> perColor(kColorCount, 0);
        for (std::size_t i = 0; i < level.spots.size(); ++i) {
            const LevelSpot& spot = level.spots[i];
            ++perColor[static_cast<std::size_t>(spot.color)];
            for (std::size_t j = 0; j < spot.linesTo.size(); ++j) {
                const LevelSpot& other = level.spots[static_cast<std::size_t>(spot.linesTo[j])];
                // A link is two-way when its target lists this spot in turn, so a spot linked to
                // itself counts as two-way.
                const bool back = std::count(other.linesTo.begin(), other.linesTo.end(), static_cast<int>(i)) > 0;
                (back ? twoWay : oneWay) = true;
                if (std::count(spot.linesTo.begin(), spot.linesTo.end(), spot.linesTo[j]) > 1) listedTwice = true;
                // lineColors may be shorter than linesTo, so the index is checked first; links
                // beyond its end count as uncoloured.
                if (j < spot.lineColors.size() && spot.lineColors[j] != ColorType::NONE) coloured = true;
            }
        }
        for (int c = 1; c < kColorCount; ++c) sharedColour = sharedColour || perColor[static_cast<std::size_t>(c)] > 1;
        layout = layout || applyStartLayout(level.startLayout, static_cast<int>(level.spots.size())).has_value();
        presetWithoutSolver = presetWithoutSolver || (level.dontSolve && level.stepsRequiredPreset > 0);
        neverRandomised = neverRandomised || level.dontRandomize;
        // The solver runs only for levels marked unsolvable, and only until one of them is
        // confirmed.
        unsolvable = unsolvable || (level.expectUnsolvable && solveStarts(level, 5).minMoves.empty());
    }
    EXPECT_TRUE(twoWay);
    EXPECT_TRUE(oneWay);
    EXPECT_TRUE(coloured);
    EXPECT_TRUE(listedTwice);
    EXPECT_TRUE(sharedColour);
    EXPECT_TRUE(layout);
    EXPECT_TRUE(presetWithoutSolver);
    EXPECT_TRUE(neverRandomised);
    EXPECT_TRUE(unsolvable);
}

// The example in the format's documentation loads and behaves as the text says.
TEST(SampleLevels, TheDocumentedExampleIsAValidLevel) {
    std::ifstream in(MOONSHIFT_LEVEL_FORMAT_DOC);
    ASSERT_TRUE(in) << MOONSHIFT_LEVEL_FORMAT_DOC;
    const std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t begin = doc.find("```json\n");
    ASSERT_NE(begin, std::string::npos);
    const std::size_t end = doc.find("```", begin + 8);
    // The opening fence with its line break is 8 characters, so with begin at 100 and end at 150
    // the level is the 42 characters from 108.
    const LevelData level = loadLevel(doc.substr(begin + 8, end - begin - 8), "level-format.md");
    engine::Random random(1);
    const LevelStart start = prepareLevelStart(level, false, random);
    ASSERT_TRUE(start.start.fromStartLayout);
    const SolveResult result = solve(start.sorted.board, start.colorsOnSpots, SolveOptions{1000, true});
    ASSERT_EQ(result.status, SolveStatus::solved);
    ASSERT_EQ(result.minMoves, 2);
    std::vector<std::string> ids;
    // The path numbers spots in the sorted board's order; levelIndexOf leads back to the level's
    // own order, where the ids are.
    for (int k : result.path)
        ids.push_back(level.spots[static_cast<std::size_t>(start.sorted.levelIndexOf[static_cast<std::size_t>(k)])].id);
    EXPECT_EQ(ids, (std::vector<std::string>{"mid", "home"}));
}

}  // namespace
}  // namespace board
