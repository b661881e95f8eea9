// Board codes: twelve characters that make a generated board again anywhere. The first names the
// generator's version, the next nine hold the target and the seed, the last two check the rest.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/rules/board_target.h"

namespace board {

inline constexpr int kBoardCodeLength = 12;
// The characters of a code, in the order of their values: safe in an address as they stand.
inline constexpr std::string_view kBoardCodeAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

struct BoardRequest {
    std::uint64_t seed = 0;
    BoardTarget target;
    friend bool operator==(const BoardRequest&, const BoardRequest&) = default;
};

// The code of a seed and target (valid by targetProblem). `version` is the generator's own unless
// a code of another version is wanted. Throws std::invalid_argument for an invalid seed or target.
std::string encodeBoardCode(const BoardRequest& request, int version = kGeneratorVersion);

struct DecodedBoardCode {
    std::optional<BoardRequest> request;
    std::string problem;        // when refused: what is wrong, in one sentence
    bool otherVersion = false;  // refused as a sound code of another generator version
    bool ok() const { return request.has_value(); }
    bool fromOtherVersion() const { return otherVersion; }
};

// Reads a code of generator version `knownVersion`. Refuses, saying why: a code of the wrong length,
// a character outside the alphabet, check characters that do not match (a damaged code: any one
// character changed is always caught), a code of another version, or fields no target has.
DecodedBoardCode decodeBoardCode(std::string_view code, int knownVersion = kGeneratorVersion);

}  // namespace board
