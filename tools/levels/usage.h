// The level tool's usage text and its number parsing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace levels {

// Being inline, this is one object shared by the sources that include the header. The pieces join
// into a single string that ends in a line break, so callers print it last and add none. They pass
// it as an argument to '%s' or to fputs, never as the format itself, which keeps a percent sign in
// the text harmless.
inline const char* const kUsage =
    "usage: moonshift-levels solve FILE [--seed N] [--moves] [--randomize] [--verbose]\n"
    "       moonshift-levels check DIR [--seeds N] [--randomize] [--verbose]\n"
    "       moonshift-levels stats DIR [--seeds N] [--randomize]\n"
    "       moonshift-levels stats --generated [--boards N] [--one-way] [--coloured]\n"
    "                              [--spots A-B --colours A-B --min-moves A-B]\n"
    "       moonshift-levels generate --seed N --spots S --colours C --min-moves M [--one-way] [--coloured]\n"
    "                                 [--out FILE]\n"
    "       moonshift-levels generate --code CODE [--out FILE]\n"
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
    "        then a summary line. Exit: 0 all read, 1 an unreadable file, 2 usage or folder.\n"
    "        --generated: per band of targets (easy, medium, hard, or the one given), N boards\n"
    "        (default 200) made from seeds 1..N: the minimum moves of their starts, the targets\n"
    "        that failed, the work. Exit: 0 every board met its target, 1 one did not, 2 usage.\n"
    "generate prints a level file (or writes FILE) whose fixed start needs exactly M moves, on\n"
    "        S spots (6-16) with C robot colours (2-6); --one-way and --coloured allow those lines.\n"
    "        Its board code (which --code takes instead) goes to standard error and into the\n"
    "        level's description. Exit: 0 made, 1 the target cannot be met or FILE not written,\n"
    "        2 usage, a target out of range or a refused code.\n";

// A whole decimal number, or nothing.
inline std::optional<std::uint64_t> parseCount(const std::string& text) {
    // The length test is what rules out overflow: the largest 19-digit number,
    // 9999999999999999999, is below the 64-bit maximum of 18446744073709551615, while 20 digits
    // could pass it. Leading zeros count towards the length, so a 1 written with 19 zeros before
    // it is refused too.
    if (text.empty() || text.size() > 19) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        // One other character spoils the whole text: '+3', '-3', '4.5' and ' 7' give nothing, not
        // a partial number.
        if (c < '0' || c > '9') return std::nullopt;
        // Shifts the digits read so far one place left and adds the next: '205' goes 2, 20, 205.
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // Zero is a proper result, so callers have to test the optional and not the number in it.
    return value;
}

}  // namespace levels
