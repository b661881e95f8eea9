// How hard the levels of a folder are: their size and the shortest solutions of their starts.
#include "stats_command.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "board/rules/level_loader.h"
#include "folder_command.h"
#include "generated_stats.h"
#include "level_starts.h"
#include "usage.h"

namespace levels {

namespace {

// The middle of a sorted list; of an even count the lower middle, so that it is a move count one
// of the starts really needs.
int median(const std::vector<int>& sorted) { return sorted[(sorted.size() - 1) / 2]; }

// A counted file ends in exactly one of three places, so files equals unreadable plus unsolvable
// plus the number of medians.
struct Totals {
    int files = 0;
    int unreadable = 0;
    int unsolvable = 0;
    std::vector<int> medians;  // one per level with a solved start
};

void statsOfLevel(const std::filesystem::path& path, const FolderCommand& options, Totals& totals) {
    ++totals.files;
    const std::string name = path.string();
    const board::LevelReadResult read = board::readLevelFile(path);
    if (!read.ok()) {
        ++totals.unreadable;
        for (const board::LevelFault& fault : read.faults) std::printf("%s\n", fault.text().c_str());
        return;
    }
    const board::LevelData& level = read.level;
    // A set, so that a colour shared by several spots counts once; spots without a colour add
    // nothing.
    std::set<board::ColorType> colors;
    for (const board::LevelSpot& spot : level.spots)
        if (spot.color != board::ColorType::NONE) colors.insert(spot.color);

    const bool fixed = hasFixedStart(level, options.randomize);
    // With a fixed start the seeds would all give the same position, so one solve stands for them.
    const std::uint64_t seeds = fixed ? 1 : options.seeds;
    std::vector<int> moves;
    std::size_t states = 0;
    bool stuck = false;
    for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
        const board::SolveResult result = solveLevelStart(level, seed, options.randomize, false, false).result;
        // Taken before the status test, so the largest state count includes the start that failed.
        states = std::max(states, result.statesKept);
        // One start without a solution, or past the state limit, settles the whole level: the
        // remaining seeds are skipped and no move counts are printed for it.
        if (result.status != board::SolveStatus::solved) {
            stuck = true;
            break;
        }
        moves.push_back(result.minMoves);
    }
    // Begins the level's line without ending it; one of the two endings below completes it.
    std::printf("%s bases %zu colours %zu ", name.c_str(), level.spots.size(), colors.size());
    if (stuck) {
        ++totals.unsolvable;
        std::printf("unsolvable states %zu\n", states);
        return;
    }
    // median, front and back all rely on this order. Moves 9 4 7 5 become 4 5 7 9, the median is
    // at index (4 - 1) / 2 = 1, and the line reads 'min_moves 4 5 9'.
    std::sort(moves.begin(), moves.end());
    totals.medians.push_back(median(moves));
    std::printf("min_moves %d %d %d states %zu%s\n", moves.front(), median(moves), moves.back(), states,
                fixed ? " fixed" : "");
}

}  // namespace

int runStats(const std::vector<std::string>& arguments) {
    // Looked for before the folder is read, at any position, because the generated form names no
    // folder. The arguments are passed on whole, with --generated still among them.
    if (std::find(arguments.begin(), arguments.end(), "--generated") != arguments.end())
        return runGeneratedStats(arguments);
    const std::optional<FolderCommand> read = readFolderCommand("stats", arguments, false);
    if (!read) return 2;
    const FolderCommand& options = *read;
    const std::vector<std::filesystem::path>& files = options.files;

    Totals totals;
    for (const auto& file : files) statsOfLevel(file, options, totals);

    std::printf("%d level file%s over %llu seed%s: ", totals.files, totals.files == 1 ? "" : "s",
                static_cast<unsigned long long>(options.seeds), options.seeds == 1 ? "" : "s");
    // front, back and median need at least one entry, so a run in which no level was solved takes
    // its own branch.
    if (totals.medians.empty()) {
        std::printf("none solved");
    } else {
        std::sort(totals.medians.begin(), totals.medians.end());
        std::printf("median min_moves from %d to %d, middle %d", totals.medians.front(), totals.medians.back(),
                    median(totals.medians));
    }
    std::printf(", %d unsolvable, %d unreadable\n", totals.unsolvable, totals.unreadable);
    // Unsolvable levels are a finding of the statistics and leave the exit code at 0; only
    // unreadable files change it.
    return totals.unreadable == 0 ? 0 : 1;
}

}  // namespace levels
