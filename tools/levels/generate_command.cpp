// Making one board from a seed and target, or from its board code, as a level file.
#include "generate_command.h"

#include <cstdio>
#include <fstream>
#include <optional>

#include "board/rules/board_code.h"
#include "board/rules/board_generator.h"
#include "board/rules/level_writer.h"
#include "usage.h"

namespace levels {

namespace {

// Gives back the exit code for bad usage, so a caller can print and leave in one return statement.
// The text goes to standard error because standard output is kept for the level file.
int usageFault(const std::string& message) {
    std::fprintf(stderr, "moonshift-levels generate: %s\n%s", message.c_str(), kUsage);
    return 2;
}

}  // namespace

int runGenerate(const std::vector<std::string>& arguments) {
    // Optionals keep an option that was not given apart from one given as 0, which both the
    // conflict check for --code and the check for missing options rely on. An option given twice
    // keeps its last value.
    std::optional<std::uint64_t> seed, spots, colours, moves;
    std::optional<std::string> code, out;
    board::BoardTarget target;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--one-way") {
            target.oneWay = true;
        } else if (argument == "--coloured") {
            target.coloured = true;
        } else if (argument == "--code" || argument == "--out") {
            if (!hasValue) return usageFault(argument + " needs a value");
            (argument == "--code" ? code : out) = arguments[++i];
        } else if (argument == "--seed" || argument == "--spots" || argument == "--colours" ||
                   argument == "--min-moves") {
            // hasValue guards the read past the last argument. A missing value and one that is no
            // number end in the same message, and i moves on only once the value is accepted.
            const auto value = hasValue ? parseCount(arguments[i + 1]) : std::nullopt;
            if (!value) return usageFault(argument + " needs a whole number");
            ++i;
            if (argument == "--seed") seed = value;
            else if (argument == "--spots") spots = value;
            else if (argument == "--colours") colours = value;
            else moves = value;
        } else {
            return usageFault("unknown option '" + argument + "'");
        }
    }

    board::BoardRequest request;
    if (code) {
        // The code yields the whole request, seed and target together, so any other board option
        // would compete with it. The two line kinds are plain flags in target and are tested as
        // such; --out may still be combined with --code.
        if (seed || spots || colours || moves || target.oneWay || target.coloured)
            return usageFault("--code takes the place of --seed, --spots, --colours, --min-moves and the line kinds");
        const board::DecodedBoardCode decoded = board::decodeBoardCode(*code);
        if (!decoded.ok()) return usageFault(decoded.problem);
        request = *decoded.request;
    } else {
        if (!seed || !spots || !colours || !moves)
            return usageFault("give --seed, --spots, --colours and --min-moves, or --code");
        // Numbers past an int's range are out of every target's range; they are clamped only to say so.
        const auto asInt = [](std::uint64_t value) { return static_cast<int>(value > 1000000 ? 1000000 : value); };
        target.spots = asInt(*spots);
        target.colours = asInt(*colours);
        target.minMoves = asInt(*moves);
        // The seed keeps its full 64 bits; only the three target numbers go through the clamp.
        request = {*seed, target};
        // Checking the target before generating separates the exit codes: an option out of range
        // is bad usage and gives 2, while a valid target for which no board is found gives 1
        // below.
        if (const std::string problem = board::targetProblem(request.seed, request.target); !problem.empty())
            return usageFault(problem);
    }

    const board::GenerationResult result = board::generateBoard(request.seed, request.target);
    if (!result.ok()) {
        std::fprintf(stderr, "moonshift-levels generate: no board for %s from seed %llu: %s\n",
                     board::describeTarget(request.target).c_str(), static_cast<unsigned long long>(request.seed),
                     result.failure.c_str());
        return 1;
    }
    const std::string text = board::levelFileText(result.board->level);
    if (out) {
        // Binary mode writes the text byte for byte, with no newline translation on platforms that
        // do it, and trunc replaces what an existing file held.
        std::ofstream file(*out, std::ios::binary | std::ios::trunc);
        file << text;
        // Closing comes before the test because it flushes the buffer, and a write that fails only
        // then still sets the stream's fail state. A file that could not be opened is caught by
        // the same test.
        file.close();
        if (!file) {
            std::fprintf(stderr, "moonshift-levels generate: cannot write %s\n", out->c_str());
            return 1;
        }
    } else {
        std::fputs(text.c_str(), stdout);
    }
    // The code goes to standard error so that redirected standard output holds nothing but the
    // level. A failed write has returned by now and prints no code.
    std::fprintf(stderr, "board code %s: %s from seed %llu\n", result.board->code.c_str(),
                 board::describeTarget(request.target).c_str(), static_cast<unsigned long long>(request.seed));
    return 0;
}

}  // namespace levels
