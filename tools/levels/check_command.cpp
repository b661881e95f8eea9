// Checking every level file of a folder: it loads, its open lines are drawn in a colour no robot has,
// its starts are solvable unless marked not to be, none is shorter than the level's minMoves, and a
// fixed start takes exactly its minMoves.
#include "check_command.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "board/rules/level_loader.h"
#include "board/rules/open_line_colour.h"
#include "folder_command.h"
#include "level_starts.h"
#include "usage.h"

namespace levels {

namespace {

// Prints the file's faults and verdicts; returns how many faults it has.
int checkLevel(const std::filesystem::path& path, const FolderCommand& options) {
    const std::string name = path.string();
    const board::LevelReadResult read = board::readLevelFile(path);
    // A file that does not read stops here, since the checks below need its level. Each reader
    // fault counts by itself, so a file with three of them adds 3 to the total.
    if (!read.ok()) {
        for (const board::LevelFault& fault : read.faults) std::printf("%s\n", fault.text().c_str());
        return static_cast<int>(read.faults.size());
    }
    const board::LevelData& level = read.level;
    const bool fixed = hasFixedStart(level, options.randomize);
    // A fixed start does not depend on the seed, so one solve covers it. For shuffled starts the
    // count is raised to at least 1: with --seeds 0 the loop below would otherwise run no solve
    // and the level would pass unchecked.
    const std::uint64_t seeds = fixed ? 1 : std::max<std::uint64_t>(options.seeds, 1);

    int faults = 0;
    // A colour fault does not end the check, so one run can report it together with a fault of the
    // starts. Every fault in the loop below breaks out, so a file that reads has at most two.
    if (const std::optional<board::LevelFault> colour = board::openLineColourFault(level)) {
        std::printf("%s\n", colour->text().c_str());
        ++faults;
    }
    // Both stay -1 until a start is solved. Zero would not do for fewest, because std::min would
    // then keep it at 0.
    int fewest = -1, most = -1;
    std::size_t mostStates = 0;
    for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
        const CheckedStart checked = solveLevelStart(level, seed, options.randomize, false, false);
        const board::SolveResult& result = checked.result;
        mostStates = std::max(mostStates, result.statesKept);
        const std::string where = fixed ? "from its ItemLayout" : "from the shuffle of seed " + std::to_string(seed);
        // This has to come before the solved test. A search cut off at its limit proves nothing,
        // yet it would otherwise count as unsolvable: a fault with the wrong reason, or a silent
        // pass for a level marked expectUnsolvable.
        if (result.status == board::SolveStatus::limit) {
            std::printf("%s: %s the search passes the solver state limit of %zu positions\n", name.c_str(),
                        where.c_str(), level.solverStateLimit);
            ++faults;
            break;
        }
        const bool solved = result.status == board::SolveStatus::solved;
        if (!solved && !level.expectUnsolvable) {
            std::printf("%s: unsolvable %s (%zu positions reachable)\n", name.c_str(), where.c_str(),
                        result.statesKept);
            ++faults;
            break;
        }
        // The mark covers every seed tried, so a single solved shuffle is a fault.
        if (solved && level.expectUnsolvable) {
            std::printf("%s: expectUnsolvable is set but the board is solved %s in %d moves\n", name.c_str(),
                        where.c_str(), result.minMoves);
            ++faults;
            break;
        }
        // For a shuffled start minMoves is only a floor: with a minMoves of 12, a seed solved in
        // 10 moves is a fault, while 12 or 15 passes.
        if (solved && result.minMoves < level.minMoves) {
            std::printf("%s: %s is solved in %d move%s, below its minMoves of %d\n", name.c_str(), where.c_str(),
                        result.minMoves, result.minMoves == 1 ? "" : "s", level.minMoves);
            ++faults;
            break;
        }
        // The game takes a fixed start's minMoves as its fewest moves and never searches it.
        if (solved && fixed && level.minMoves > 0 && result.minMoves > level.minMoves) {
            std::printf(
                "%s: %s is solved in %d moves, more than its minMoves of %d, which the game takes as its "
                "fewest moves\n",
                name.c_str(), where.c_str(), result.minMoves, level.minMoves);
            ++faults;
            break;
        }
        if (solved) {
            fewest = fewest < 0 ? result.minMoves : std::min(fewest, result.minMoves);
            most = std::max(most, result.minMoves);
        }
    }
    // A most of 0 or more means that some start was solved, so fewest holds a real count. The note
    // leaves faults alone and so does not change the exit code.
    if (faults == 0 && level.dontSolve && most >= 0 && level.stepsRequiredPreset < fewest)
        std::printf("%s: note: stepsRequiredPreset %d is below the minimum of %d moves\n", name.c_str(),
                    level.stepsRequiredPreset, fewest);
    if (faults == 0 && options.verbose) {
        if (level.expectUnsolvable)
            std::printf("%s: ok, unsolvable as marked (%zu positions)\n", name.c_str(), mostStates);
        else
            std::printf("%s: ok, min_moves %d..%d over %llu start%s, up to %zu positions\n", name.c_str(), fewest, most,
                        static_cast<unsigned long long>(seeds), seeds == 1 ? "" : "s", mostStates);
    }
    return faults;
}

}  // namespace

int runCheck(const std::vector<std::string>& arguments) {
    const std::optional<FolderCommand> read = readFolderCommand("check", arguments, true);
    // The reader has already printed the fault and the usage, so only the exit code is left to
    // give.
    if (!read) return 2;
    const FolderCommand& options = *read;
    const std::vector<std::filesystem::path>& files = options.files;

    int faults = 0;
    // The sum counts faults, not files, and a faulty file does not keep the later ones from being
    // checked.
    for (const auto& file : files) faults += checkLevel(file, options);
    std::printf("checked %zu level file%s: %d fault%s\n", files.size(), files.size() == 1 ? "" : "s", faults,
                faults == 1 ? "" : "s");
    return faults == 0 ? 0 : 1;
}

}  // namespace levels
