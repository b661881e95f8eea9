// moonshift-levels: solves, checks and generates level files with the game's own rules.
#include <cstdio>
#include <string>
#include <vector>

#include "check_command.h"
#include "generate_command.h"
#include "solve_command.h"
#include "stats_command.h"
#include "usage.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.empty()) {
        std::fputs(levels::kUsage, stderr);
        return 2;
    }
    // Copied, not referenced: the erase below shifts the remaining arguments down, so that the
    // commands see only their own.
    const std::string command = arguments.front();
    arguments.erase(arguments.begin());
    // Help that was asked for is a success and goes to standard output; a missing or unknown
    // command prints the same text to standard error and exits with 2.
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(levels::kUsage, stdout);
        return 0;
    }
    // What a command returns becomes the exit code of the process.
    if (command == "solve") return levels::runSolve(arguments);
    if (command == "check") return levels::runCheck(arguments);
    if (command == "stats") return levels::runStats(arguments);
    if (command == "generate") return levels::runGenerate(arguments);
    std::fprintf(stderr, "moonshift-levels: unknown command '%s'\n%s", command.c_str(), levels::kUsage);
    return 2;
}
