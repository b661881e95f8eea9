// Board codes: every request comes back from its code, and damaged, cut or foreign codes are refused
// with a reason.
#include "board/rules/board_code.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using board::BoardRequest;
using board::BoardTarget;

// From the smallest to the largest of each field, and every mix of line kinds.
const std::vector<BoardRequest> kRequests = {
    {0, {6, 2, 1, false, false}},
    {1, {6, 5, 7, true, false}},
    {7, {12, 3, 20, false, true}},
    {20250314, {10, 4, 18, true, true}},
    {123456789012, {13, 6, 30, false, false}},
    {board::kLargestBoardSeed, {16, 6, board::kMostGeneratedMoves, true, true}},
    {board::kLargestBoardSeed - 1, {16, 2, 2, false, true}},
};

// A plain lookup in the alphabet, so a character counts only if it is listed there in that exact
// case.
bool isCodeCharacter(char c) { return board::kBoardCodeAlphabet.find(c) != std::string_view::npos; }

// The table runs from the smallest to the largest seeds and moves, so a field given too little
// room in the code would come back changed here.
TEST(BoardCode, EveryRequestComesBackFromItsCode) {
    std::vector<std::string> codes;
    for (const BoardRequest& request : kRequests) {
        const std::string code = board::encodeBoardCode(request);
        // The length is the same for the smallest and the largest request. The cut and lengthened
        // codes further down rely on this fixed length.
        EXPECT_EQ(code.size(), static_cast<std::size_t>(board::kBoardCodeLength)) << code;
        for (char c : code) EXPECT_TRUE(isCodeCharacter(c)) << code;
        const board::DecodedBoardCode decoded = board::decodeBoardCode(code);
        // This has to stop the test on failure, because the next line dereferences the request,
        // which a refused code does not have.
        ASSERT_TRUE(decoded.ok()) << code << ": " << decoded.problem;
        EXPECT_EQ(*decoded.request, request) << code;
        // Comparing each code with those kept before it covers every pair once.
        for (const std::string& other : codes) EXPECT_NE(code, other);
        codes.push_back(code);
    }
}

TEST(BoardCode, RequestsOfOneFieldApartHaveCodesApart) {
    // The base sits inside every range, so one step either way can still be encoded: 11 to 13
    // spots, 2 to 4 colours, 19 to 21 moves. At the edge of a range, encodeBoardCode would throw
    // instead.
    const BoardRequest base{99, {12, 3, 20, false, false}};
    std::vector<BoardRequest> near = {base};
    for (int step : {-1, 1}) {
        BoardRequest r = base;
        // The cast turns -1 into the largest unsigned value, and the addition wraps round, so 99
        // becomes 98 as intended.
        r.seed = base.seed + static_cast<std::uint64_t>(step);
        near.push_back(r);
        // Each variant starts again from the base, so exactly one field differs. Without the reset
        // the steps would add up over the fields.
        r = base, r.target.spots += step, near.push_back(r);
        r = base, r.target.colours += step, near.push_back(r);
        r = base, r.target.minMoves += step, near.push_back(r);
    }
    BoardRequest r = base;
    r.target.oneWay = true, near.push_back(r);
    r = base, r.target.coloured = true, near.push_back(r);
    // The list now holds 11 requests: the base, four fields stepped both ways, and the two flags.
    // The inner loop compares each with the earlier ones, 55 pairs in all.
    for (std::size_t i = 0; i < near.size(); ++i) {
        const board::DecodedBoardCode decoded = board::decodeBoardCode(board::encodeBoardCode(near[i]));
        ASSERT_TRUE(decoded.ok());
        EXPECT_EQ(*decoded.request, near[i]);
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(board::encodeBoardCode(near[i]), board::encodeBoardCode(near[j]));
    }
}

// Every position is tried with every other character, including whatever carries the version. Such
// a change must also be reported as damage, not merely as a code of another version.
TEST(BoardCode, EveryChangeOfOneCharacterIsRefusedAsDamaged) {
    for (const BoardRequest& request : kRequests) {
        const std::string code = board::encodeBoardCode(request);
        for (std::size_t at = 0; at < code.size(); ++at)
            for (char c : board::kBoardCodeAlphabet) {
                // Putting back the same character leaves the code whole, and it would rightly
                // decode.
                if (c == code[at]) continue;
                std::string damaged = code;
                damaged[at] = c;
                const board::DecodedBoardCode decoded = board::decodeBoardCode(damaged);
                ASSERT_FALSE(decoded.ok()) << damaged << " from " << code;
                EXPECT_NE(decoded.problem.find("damaged"), std::string::npos) << damaged << ": " << decoded.problem;
            }
    }
}

// A swap changes two characters at once, so the test of single changes does not cover it. Only the
// refusal is required here, not a particular reason.
TEST(BoardCode, NeighboursSwappedAreRefused) {
    for (const BoardRequest& request : kRequests) {
        const std::string code = board::encodeBoardCode(request);
        for (std::size_t at = 0; at + 1 < code.size(); ++at) {
            // Swapping two equal characters gives the same valid code.
            if (code[at] == code[at + 1]) continue;
            std::string swapped = code;
            std::swap(swapped[at], swapped[at + 1]);
            EXPECT_FALSE(board::decodeBoardCode(swapped).ok()) << swapped << " from " << code;
        }
    }
}

TEST(BoardCode, CutOrLengthenedCodesAreRefusedForTheirLength) {
    const std::string code = board::encodeBoardCode(kRequests[3]);
    std::vector<std::string> wrongLength;
    // Lengths 0 to 11 give 24 texts. At length 0 both calls give an empty string, since substr may
    // start exactly at the end.
    for (std::size_t length = 0; length < code.size(); ++length) {
        wrongLength.push_back(code.substr(0, length));             // cut at the end
        wrongLength.push_back(code.substr(code.size() - length));  // cut at the start
    }
    wrongLength.push_back(code + "A");
    wrongLength.push_back(code + code);
    wrongLength.push_back(std::string(5000, 'A'));
    for (const std::string& text : wrongLength) {
        const board::DecodedBoardCode decoded = board::decodeBoardCode(text);
        ASSERT_FALSE(decoded.ok()) << text;
        // The reason must be the length even where the remaining characters are all valid ones.
        EXPECT_NE(decoded.problem.find("12 characters"), std::string::npos) << decoded.problem;
        // The 5000-character text above would break this bound if the message quoted its input.
        EXPECT_LT(decoded.problem.size(), 100u) << "the message does not repeat what it was given";
    }
}

TEST(BoardCode, CharactersOutsideTheAlphabetAreNamedByPosition) {
    const std::string code = board::encodeBoardCode(kRequests[2]);
    // The last entry is a null character: bad[0] reads it, and the std::string keeps its length
    // around it, so decoding must not treat it as the end of the text.
    for (const char* bad : {"+", "/", "=", " ", "%", ".", "\xC3", "\0"}) {
        std::string text = code;
        // Overwriting rather than inserting keeps the length right, so the length check cannot
        // answer first. Index 4 is reported as character 5 because the message counts from 1.
        text[4] = bad[0];
        const board::DecodedBoardCode decoded = board::decodeBoardCode(text);
        ASSERT_FALSE(decoded.ok());
        EXPECT_NE(decoded.problem.find("character 5"), std::string::npos) << decoded.problem;
    }
}

TEST(BoardCode, CodesOfAnotherGeneratorVersionAreRefusedByVersion) {
    // These are the lowest version, the one after the current, and 63, the highest that
    // encodeBoardCode takes.
    for (int version : {0, board::kGeneratorVersion + 1, 63}) {
        const std::string code = board::encodeBoardCode(kRequests[2], version);
        const board::DecodedBoardCode decoded = board::decodeBoardCode(code);
        ASSERT_FALSE(decoded.ok()) << code;
        EXPECT_NE(decoded.problem.find("version " + std::to_string(version)), std::string::npos) << decoded.problem;
        // A reader of that version takes it.
        const board::DecodedBoardCode theirs = board::decodeBoardCode(code, version);
        ASSERT_TRUE(theirs.ok()) << theirs.problem;
        EXPECT_EQ(*theirs.request, kRequests[2]);
    }
}

TEST(BoardCode, EncodingRefusesWhatNoCodeHolds) {
    // Each row breaks one rule and keeps the others. With 6 spots and 6 colours both numbers are
    // in range, but colours must be fewer than spots.
    const std::vector<BoardRequest> refused = {
        {board::kLargestBoardSeed + 1, {12, 3, 20, false, false}},
        {1, {5, 3, 20, false, false}},
        {1, {17, 3, 20, false, false}},
        {1, {12, 1, 20, false, false}},
        {1, {12, 7, 20, false, false}},
        {1, {6, 6, 20, false, false}},
        {1, {12, 3, 0, false, false}},
        {1, {12, 3, board::kMostGeneratedMoves + 1, false, false}},
    };
    for (const BoardRequest& request : refused)
        EXPECT_THROW(board::encodeBoardCode(request), std::invalid_argument) << board::describeTarget(request.target);
    // The request itself is valid, so only the version can cause the throw: 64 and -1 lie just
    // outside 0 to 63.
    EXPECT_THROW(board::encodeBoardCode(kRequests[0], 64), std::invalid_argument);
    EXPECT_THROW(board::encodeBoardCode(kRequests[0], -1), std::invalid_argument);
}

}  // namespace
