// Solving one level file.
#include "solve_command.h"

#include <cstdio>
#include <optional>

#include "board/rules/level_loader.h"
#include "level_starts.h"
#include "usage.h"

namespace levels {

int runSolve(const std::vector<std::string>& arguments) {
    std::optional<std::string> file;
    std::uint64_t seed = 1;
    bool moves = false;
    bool randomize = false;
    bool verbose = false;
    // The whole command line is checked before the file is opened, so bad usage gives 2 even when
    // the file is bad as well.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--moves") {
            moves = true;
        } else if (argument == "--randomize") {
            randomize = true;
        } else if (argument == "--verbose") {
            verbose = true;
        } else if (argument == "--seed") {
            // parseCount takes digits only, so '--seed -3' is refused here and -3 is not read as
            // an option.
            const auto value = i + 1 < arguments.size() ? parseCount(arguments[i + 1]) : std::nullopt;
            if (!value) {
                std::fprintf(stderr, "moonshift-levels solve: --seed needs a whole number\n%s", kUsage);
                return 2;
            }
            seed = *value;
            // Steps over the number, which would otherwise be taken for the level file on the next
            // turn.
            ++i;
        } else if (!argument.empty() && argument[0] == '-') {
            std::fprintf(stderr, "moonshift-levels solve: unknown option '%s'\n%s", argument.c_str(), kUsage);
            return 2;
        } else if (file) {
            std::fprintf(stderr, "moonshift-levels solve: one level file at a time\n%s", kUsage);
            return 2;
        } else {
            file = argument;
        }
    }
    if (!file) {
        std::fprintf(stderr, "moonshift-levels solve: which level file?\n%s", kUsage);
        return 2;
    }

    const board::LevelReadResult read = board::readLevelFile(*file);
    if (!read.ok()) {
        for (const board::LevelFault& fault : read.faults) std::fprintf(stderr, "%s\n", fault.text().c_str());
        return 3;
    }
    // The path is asked for only when it will be printed; the minimum and the state count are
    // printed either way.
    const CheckedStart checked = solveLevelStart(read.level, seed, randomize, moves, verbose);
    const board::SolveResult& result = checked.result;
    // A search stopped by the limit prints the same 'unsolvable' line and exit code as a level
    // without a solution; only the extra line on standard error tells them apart.
    if (result.status != board::SolveStatus::solved) {
        std::printf("unsolvable states %zu\n", result.statesKept);
        if (result.status == board::SolveStatus::limit)
            std::fprintf(stderr, "%s: stopped at the solver state limit of %zu positions\n", file->c_str(),
                         read.level.solverStateLimit);
        return 1;
    }
    std::printf("min_moves %d states %zu\n", result.minMoves, result.statesKept);
    if (moves) {
        std::string line = "moves";
        // The path names bases by their place on the sorted board, while ids are stored in file
        // order. If levelIndexOf[0] is 3, a path entry 0 prints the id of spots[3].
        for (int sortedIndex : result.path) {
            const int levelIndex = checked.start.sorted.levelIndexOf[static_cast<std::size_t>(sortedIndex)];
            line += " " + read.level.spots[static_cast<std::size_t>(levelIndex)].id;
        }
        std::printf("%s\n", line.c_str());
    }
    return 0;
}

}  // namespace levels
