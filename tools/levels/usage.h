// The level tool's usage text and its number parsing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace levels {

// Printed by main and by the commands after a usage error. It repeats the exit codes, the defaults
// and the output formats of the three commands, so a change to any of those has to be made here
// too.
inline const char* const kUsage =
    "usage: moonshift-levels solve FILE [--seed N] [--moves] [--randomize] [--verbose]\n"
    "       moonshift-levels check DIR [--seeds N] [--randomize] [--verbose]\n"
    "       moonshift-levels stats DIR [--seeds N] [--randomize]\n"
    "\n"
    "solve   prints 'min_moves N states S' or 'unsolvable states S' for the level's start: its\n"
    "        ItemLayout when usable, else the shuffle made with --seed (default 1). --moves adds a\n"
    "        line 'moves ID ID ...': the bases whose piece moves, in order, on one shortest solution.\n"
    "        --randomize also exchanges base colours first, as a randomising level button does.\n"
    "        Exit: 0 solved, 1 unsolvable or past the level's state limit, 2 usage, 3 bad file.\n"
    "check   loads every *.json level of DIR and solves its start (or the shuffles of seeds\n"
    "        1..N, default 20); prints one line per fault or unexpected verdict, naming the file,\n"
    "        a start shorter than the level's minMoves included.\n"
    "        Exit: 0 all fine, 1 any fault, 2 usage or unreadable folder.\n"
    "stats   prints per *.json level of DIR 'FILE bases B colours C min_moves MIN MEDIAN MAX states S'\n"
    "        over the shuffles of seeds 1..N (default 20; ' fixed' when the start has no shuffle),\n"
    "        then a summary line. Exit: 0 all read, 1 an unreadable file, 2 usage or folder.\n";

// A whole decimal number, or nothing.
inline std::optional<std::uint64_t> parseCount(const std::string& text) {
    // Nineteen digits are the most that fit whatever they are: 9999999999999999999 is below the
    // 64-bit maximum of 18446744073709551615, while twenty digits could wrap round. Leading zeros
    // count towards the length.
    if (text.empty() || text.size() > 19) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        // Signs, spaces and decimal points are refused too, so "-1", "+5" and "1.5" all give
        // nothing.
        if (c < '0' || c > '9') return std::nullopt;
        // Shifts the digits read so far one place left and adds the new one: "207" goes 2, 20,
        // 207.
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

}  // namespace levels
