// Garbled level files: loading never crashes, and whatever loads can be set up and solved.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "board/rules/level_board.h"
#include "board/rules/level_loader.h"
#include "board/rules/solve.h"
#include "engine/platform/log.h"

namespace board {
namespace {

// Holds the parts that edits should reach: a connection listed twice (a to b), one basesColor
// entry for each of a's three connections, and an ItemLayout that orders all four bases. It must
// load as it stands and end on its closing brace, since the truncation test expects every shorter
// prefix to be refused.
const char* const kFuzzedLevel = R"({
  "normalLineColor": "White",
  "ItemLayout": [3, 0, 2, 1],
  "dontRandomize": true,
  "bases": [
    {"id": "a", "position": [-3, 0], "color": "NONE", "connectionsToBases": ["b", "c", "b"], "basesColor": ["NONE", "Red", "Blue"]},
    {"id": "b", "position": [0, 2.5], "color": "Blue", "connectionsToBases": ["a", "c", "d"]},
    {"id": "c", "position": [3, 0], "color": "Red", "connectionsToBases": ["a", "d"]},
    {"id": "d", "position": [0, -2.5], "color": "Red", "connectionsToBases": ["b"]}
  ]
})";

// Loads the text; when it loads, builds and solves it as the game would.
void loadAndPlay(const std::string& text, std::uint64_t seed) {
    const LevelReadResult read = readLevel(text, "fuzz.json");
    // The ASSERT leaves only this function, so callers that loop have to ask HasFatalFailure
    // themselves. rfind at position 0 accepts the name only as a prefix.
    for (const LevelFault& fault : read.faults) ASSERT_EQ(fault.text().rfind("fuzz.json", 0), 0u) << fault.text();
    if (!read.ok()) return;
    engine::LogCapture quiet;
    engine::Random random(seed);
    const LevelStart start = prepareLevelStart(read.level, !read.level.dontRandomize, random);
    const SolveResult result = solve(start.sorted.board, start.colorsOnSpots, SolveOptions{20000, true});
    // Other outcomes are accepted as they are, since a garbled level may well have no solution.
    if (result.status == SolveStatus::solved) {
        ASSERT_EQ(static_cast<int>(result.path.size()), result.minMoves);
    }
}

TEST(LevelFuzz, EveryTruncationIsRefusedCleanly) {
    const std::string text = kFuzzedLevel;
    ASSERT_TRUE(readLevel(text, "fuzz.json").ok());
    for (std::size_t length = 0; length < text.size(); ++length) {
        const std::string cut = text.substr(0, length);
        const LevelReadResult read = readLevel(cut, "fuzz.json");
        // Even a cut after the last brace but before the end would leave valid JSON; there is none here.
        EXPECT_FALSE(read.ok()) << length;
        // Refused text returns before play, so for a cut this adds the check that each fault
        // starts with the file name.
        loadAndPlay(cut, length);
    }
}

TEST(LevelFuzz, GarbledBytesNeverCrash) {
    const std::string text = kFuzzedLevel;
    // Characters from JSON syntax, numbers and the level's own words, so that some edits change
    // structure or values instead of only breaking the syntax.
    const std::string alphabet = "{}[]\",:0123456789-.eE abcNONERedBluetruefalsenull\n\\";
    engine::Random random(2024);
    int loaded = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string garbled = text;
        const int edits = random.range(1, 4);
        for (int e = 0; e < edits; ++e) {
            // The range is never empty: four edits erase at most 24 characters of a text that is
            // several hundred long.
            const std::size_t at = static_cast<std::size_t>(random.range(static_cast<int>(garbled.size())));
            switch (random.range(4)) {
                case 0:
                    garbled[at] = alphabet[static_cast<std::size_t>(random.range(static_cast<int>(alphabet.size())))];
                    break;
                case 1: garbled.erase(at, static_cast<std::size_t>(random.range(1, 6))); break;
                case 2: garbled.insert(at, garbled.substr(at, static_cast<std::size_t>(random.range(1, 12)))); break;
                default: garbled[at] = static_cast<char>(random.range(256)); break;  // NUL and bytes past ASCII too
            }
        }
        loadAndPlay(garbled, static_cast<std::uint64_t>(round));
        if (HasFatalFailure()) return;
        loaded += readLevel(garbled, "fuzz.json").ok() ? 1 : 0;
    }
    EXPECT_GT(loaded, 0);  // some edits keep the file valid (e.g. inside a number), so play runs too
}

// Replaces a random value somewhere in the document with a value of a random kind.
void spoilSomewhere(nlohmann::json& node, engine::Random& random) {
    // At a non-empty object or array, a draw of 0 replaces the whole node and 1 or 2 goes down
    // into a random child. Leaves and empty containers are replaced at once, and the root can be
    // replaced too.
    if ((node.is_object() || node.is_array()) && !node.empty() && random.range(3) != 0) {
        auto it = node.begin();
        std::advance(it, random.range(static_cast<int>(node.size())));
        spoilSomewhere(*it, random);
        return;
    }
    // Each value is well-formed JSON but wrong for some fields: 2147483648 is one past the 32-bit
    // int maximum, -1e40 is past the float range and "zz" names no base, while [0, 1, 2, 3] would
    // be a valid ItemLayout.
    const nlohmann::json kinds[] = {nullptr,
                                    true,
                                    -1,
                                    0,
                                    3,
                                    2147483648LL,
                                    1.5,
                                    -1e40,
                                    "",
                                    "Blue",
                                    "NONE",
                                    "a",
                                    "zz",
                                    nlohmann::json::array(),
                                    nlohmann::json::array({0, 1, 2, 3}),
                                    nlohmann::json::array({"a", "a"}),
                                    nlohmann::json::object()};
    node = kinds[random.range(static_cast<int>(std::size(kinds)))];
}

TEST(LevelFuzz, WrongValuesAnywhereNeverCrash) {
    const nlohmann::json original = nlohmann::json::parse(kFuzzedLevel);
    engine::Random random(77);
    for (int round = 0; round < 3000; ++round) {
        nlohmann::json level = original;
        const int edits = random.range(1, 3);
        for (int e = 0; e < edits; ++e) spoilSomewhere(level, random);
        // dump writes valid JSON whatever the edits did, so these rounds get past the parser and
        // exercise the checks on single fields.
        loadAndPlay(level.dump(), static_cast<std::uint64_t>(round));
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace board
