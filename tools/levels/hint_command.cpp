// The hint of one level file: the game's search from the start, or from where the given moves lead.
#include "hint_command.h"

#include <cstdio>
#include <optional>
#include <stdexcept>

#include "board/rules/level_loader.h"
#include "board/rules/play_state.h"
#include "level_starts.h"
#include "usage.h"

namespace levels {

namespace {

// Gives back the bad-usage exit code, so a caller can print the reason and leave in one return
// statement.
int usageError(const std::string& what) {
    std::fprintf(stderr, "moonshift-levels hint: %s\n%s", what.c_str(), kUsage);
    return 2;
}

}  // namespace

int runHint(const std::vector<std::string>& arguments) {
    std::optional<std::string> file;
    std::uint64_t seed = 1;
    bool randomize = false;
    std::vector<std::string> moves;
    // Set while plain words count as moves. --moves turns it on and the other options turn it off,
    // so in '--moves a b --seed 4 x.json' the moves are a and b, and x.json is the level file.
    bool readingMoves = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--moves") {
            readingMoves = true;
        } else if (argument == "--randomize") {
            randomize = true;
            readingMoves = false;
        } else if (argument == "--seed") {
            // The bounds test comes first because --seed may be the last word; a missing number
            // and an unreadable one both end up as an empty value.
            const auto value = i + 1 < arguments.size() ? parseCount(arguments[i + 1]) : std::nullopt;
            if (!value) return usageError("--seed needs a whole number");
            seed = *value;
            ++i;
            readingMoves = false;
        } else if (!argument.empty() && argument[0] == '-') {
            return usageError("unknown option '" + argument + "'");
        } else if (readingMoves) {
            moves.push_back(argument);
        } else if (file) {
            return usageError("one level file at a time");
        } else {
            file = argument;
        }
    }
    if (!file) return usageError("which level file?");

    const board::LevelReadResult read = board::readLevelFile(*file);
    if (!read.ok()) {
        for (const board::LevelFault& fault : read.faults) std::fprintf(stderr, "%s\n", fault.text().c_str());
        return 3;
    }
    const board::LevelData& level = read.level;
    const CheckedStart start = solveLevelStart(level, seed, randomize, false, false);
    const board::SortedLevel& sorted = start.start.sorted;
    board::PlayState play(sorted.board, start.start.start.robotOnSpot);

    // Each move names the base whose robot moves into the free base, as `solve --moves` prints them.
    for (std::size_t m = 0; m < moves.size(); ++m) {
        // The level file and the sorted board number the bases differently: the id is looked up in
        // file order, then sorted.index turns the result into the number that PlayState works
        // with.
        const int index = level.indexOf(moves[m]);
        if (index < 0) return usageError("move " + std::to_string(m + 1) + ": no base \"" + moves[m] + "\"");
        const board::MoveResult moved = play.tryMove(sorted.index[static_cast<std::size_t>(index)]);
        if (!moved.moved())
            return usageError("move " + std::to_string(m + 1) + ": the robot on \"" + moves[m] +
                              "\" cannot move: " + board::outcomeName(moved.outcome));
    }

    // Asked before the search, so that a finished position is reported as such and not as one
    // without a solution.
    if (play.isSolved()) {
        std::printf("no hint: the position is solved\n");
        return 1;
    }
    // The search begins where the moves led, not at the level's start, and asks for the path
    // because its first entry is the hint.
    const board::SolveResult found =
        board::solve(sorted.board, play.colorsOnSpots(), board::SolveOptions{level.solverStateLimit, true});
    // Reaching the limit proves nothing about the position, so it gets its own message, apart from
    // a search that ended without a solution.
    if (found.status == board::SolveStatus::limit) {
        std::printf("no hint: the search passes the solver state limit of %zu positions\n", level.solverStateLimit);
        return 1;
    }
    if (found.status != board::SolveStatus::solved || found.path.empty()) {
        std::printf("no hint: no solution from this position (%zu positions reachable)\n", found.statesKept);
        return 1;
    }
    // The path holds sorted numbers; levelIndexOf leads back to file order, where the ids are.
    const int levelIndex = sorted.levelIndexOf[static_cast<std::size_t>(found.path.front())];
    std::printf("hint %s\n", level.spots[static_cast<std::size_t>(levelIndex)].id.c_str());
    return 0;
}

}  // namespace levels
