// The code's characters are base-64 digits of one number: the version (6 bits), the target (15 bits,
// as one index of every target) and the seed (39 bits), then the number modulo a prime above 64 in two
// more digits. Changing one digit changes the number by (d' - d) * 64^i, never a multiple of that
// prime, so the check always catches it (and a swap of two neighbours among the first ten).
#include "board/rules/board_code.h"

#include <stdexcept>

namespace board {

namespace {

// Ten digits of 6 bits, 60 bits in all, so the number fits a 64-bit integer.
constexpr int kPayloadLength = kBoardCodeLength - 2;  // version and payload, before the check
constexpr int kSeedBits = 39;
constexpr int kTargetBits = 15;
constexpr std::uint64_t kCheckPrime = 4093;  // fits two digits (below 64 * 64)

constexpr int kSpotChoices = kMostGeneratedSpots - kFewestGeneratedSpots + 1;
constexpr int kColourChoices = kMostGeneratedColours - kFewestGeneratedColours + 1;
constexpr int kMoveChoices = kMostGeneratedMoves;
constexpr int kLineKinds = 4;  // one-way or not, coloured or not
constexpr std::uint64_t kTargetCount = std::uint64_t{kSpotChoices} * kColourChoices * kMoveChoices * kLineKinds;
// These three fail the build when a range in the target's or seed's limits outgrows its field,
// before one field could spill into the next.
static_assert(kTargetCount <= (std::uint64_t{1} << kTargetBits), "every target fits its bits");
static_assert((std::uint64_t{1} << kSeedBits) - 1 == kLargestBoardSeed, "every seed fits its bits");
static_assert(6 + kTargetBits + kSeedBits == 6 * kPayloadLength, "the fields fill the digits");

// Mixed-radix number with spots as the highest place and the line kinds as the lowest. The target
// must be valid: a value below its minimum would wrap round as unsigned. With the fewest spots and
// colours, 3 moves and one-way lines only, it is (0 + 2) * 4 + 1 = 9.
std::uint64_t targetIndex(const BoardTarget& target) {
    const std::uint64_t kinds = (target.oneWay ? 1u : 0u) + (target.coloured ? 2u : 0u);
    std::uint64_t index = static_cast<std::uint64_t>(target.spots - kFewestGeneratedSpots);
    index = index * kColourChoices + static_cast<std::uint64_t>(target.colours - kFewestGeneratedColours);
    index = index * kMoveChoices + static_cast<std::uint64_t>(target.minMoves - 1);
    return index * kLineKinds + kinds;
}

// Undoes targetIndex by taking the places off in reverse order, lowest first: 9 gives kinds 1
// (one-way), then 9 / 4 = 2, so 3 moves. Spots take whatever remains, so an index of kTargetCount
// or more yields too many spots, and the caller has to check.
BoardTarget targetOfIndex(std::uint64_t index) {
    BoardTarget target;
    const std::uint64_t kinds = index % kLineKinds;
    index /= kLineKinds;
    target.oneWay = (kinds & 1u) != 0;
    target.coloured = (kinds & 2u) != 0;
    target.minMoves = static_cast<int>(index % kMoveChoices) + 1;
    index /= kMoveChoices;
    target.colours = static_cast<int>(index % kColourChoices) + kFewestGeneratedColours;
    index /= kColourChoices;
    target.spots = static_cast<int>(index) + kFewestGeneratedSpots;
    return target;
}

int digitOf(char c) {
    // A character's place in the alphabet is its value: 'A' is 0, '_' is 63.
    const std::size_t at = kBoardCodeAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::string encodeBoardCode(const BoardRequest& request, int version) {
    // Must come before the packing: targetIndex relies on valid fields, and a seed above 39 bits
    // would run into the target's bits.
    if (const std::string problem = targetProblem(request.seed, request.target); !problem.empty())
        throw std::invalid_argument("encodeBoardCode: " + problem);
    if (version < 0 || version > 63) throw std::invalid_argument("encodeBoardCode: versions are 0 to 63");

    // The version takes bits 54 to 59, the target 39 to 53 and the seed 0 to 38.
    const std::uint64_t number = (static_cast<std::uint64_t>(version) << (kTargetBits + kSeedBits)) |
                                 (targetIndex(request.target) << kSeedBits) | request.seed;
    const std::uint64_t check = number % kCheckPrime;
    std::string code(kBoardCodeLength, ' ');
    std::uint64_t rest = number;
    // Fills from the last payload digit back to the first, lowest six bits first, so the version
    // ends up in the first character.
    for (int i = kPayloadLength - 1; i >= 0; --i, rest >>= 6)
        code[static_cast<std::size_t>(i)] = kBoardCodeAlphabet[rest & 63];
    // A remainder of 130 is written as the digits 2 and 2, since 130 = 2 * 64 + 2.
    code[kPayloadLength] = kBoardCodeAlphabet[check / 64];
    code[kPayloadLength + 1] = kBoardCodeAlphabet[check % 64];
    return code;
}

DecodedBoardCode decodeBoardCode(std::string_view code, int knownVersion) {
    DecodedBoardCode decoded;
    // Checked first, so the loop below reads exactly ten payload digits and the number cannot
    // overflow.
    if (code.size() != static_cast<std::size_t>(kBoardCodeLength)) {
        decoded.problem = "a board code has " + std::to_string(kBoardCodeLength) + " characters, this one has " +
                          (code.size() > 99 ? std::string("more than 99") : std::to_string(code.size()));
        return decoded;
    }
    std::uint64_t number = 0, check = 0;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const int digit = digitOf(code[i]);
        if (digit < 0) {
            decoded.problem = "character " + std::to_string(i + 1) +
                              " of the board code is not one a code has (letters, digits, '-' and '_')";
            return decoded;
        }
        // Each digit shifts the earlier ones up by 6 bits, highest first, matching the order in
        // which encodeBoardCode lays them out.
        if (i < static_cast<std::size_t>(kPayloadLength)) number = number * 64 + static_cast<std::uint64_t>(digit);
        else check = check * 64 + static_cast<std::uint64_t>(digit);
    }
    // Comes before the version test, so a changed first character is reported as damage and not as
    // another version.
    if (number % kCheckPrime != check) {
        decoded.problem = "the board code is damaged: its last two characters do not match the rest";
        return decoded;
    }
    // Needs no mask: the version is the topmost field of a 60-bit number.
    const int version = static_cast<int>(number >> (kTargetBits + kSeedBits));
    if (version != knownVersion) {
        decoded.otherVersion = true;
        decoded.problem = "the board code is from generator version " + std::to_string(version) +
                          "; this game makes the boards of version " + std::to_string(knownVersion);
        return decoded;
    }
    const std::uint64_t index = (number >> kSeedBits) & ((std::uint64_t{1} << kTargetBits) - 1);
    BoardRequest request;
    // The largest seed has all 39 low bits set, as asserted above, so it also serves as the mask.
    request.seed = number & kLargestBoardSeed;
    request.target = targetOfIndex(index);
    // Matching check digits do not prove the fields valid: 15 bits can hold indices past the last
    // target, and targetProblem may still refuse the decoded values.
    if (index >= kTargetCount || !targetProblem(request.seed, request.target).empty()) {
        decoded.problem = "the board code holds no target the generator makes";
        return decoded;
    }
    // Set only after every check has passed, so ok() is false on each refusal above.
    decoded.request = request;
    return decoded;
}

}  // namespace board
