// A level written out reads back as the same level: every shipped one, and one with every field set.
#include "board/rules/level_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "board/rules/level_loader.h"

namespace {

namespace fs = std::filesystem;

// Writes the level to text and parses that text again under the same file name, so that the file
// field can compare equal too. A failed read is only an EXPECT, so the level is still returned and
// the caller's own comparison runs as well; the message shows the written text and the first
// fault.
board::LevelData readBack(const board::LevelData& level) {
    const std::string text = board::levelFileText(level);
    board::LevelReadResult read = board::readLevel(text, level.file);
    EXPECT_TRUE(read.ok()) << text << (read.ok() ? "" : read.faults.front().text());
    return read.level;
}

TEST(LevelWriter, EveryShippedLevelReadsBackTheSame) {
    int levels = 0;
    // The pool folder is named on its own because a directory_iterator does not go down into
    // subfolders.
    for (const char* folder : {MOONSHIFT_LEVELS_DIR, MOONSHIFT_LEVELS_DIR "/pool"})
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() != ".json") continue;
            const board::LevelData level = board::loadLevelFile(entry.path());
            EXPECT_EQ(readBack(level), level) << entry.path();
            ++levels;
        }
    // Without this count, folders holding no .json file would let the test pass with nothing
    // compared.
    EXPECT_GT(levels, 0);
}

TEST(LevelWriter, EveryFieldAndAwkwardTextReadBack) {
    board::LevelData level;
    level.file = "every-field.json";
    // Quotes, backslashes and control characters have to be escaped in JSON, while each \xC3\xA9
    // pair is one letter in UTF-8 that must come back byte for byte.
    level.description = "Quotes \" and \\ backslashes,\na new line, a tab\t and \xC3\xA9t\xC3\xA9";
    level.normalLineColor = board::ColorType::Black;
    level.dontRandomize = true;
    level.dontSolve = true;
    level.stepsRequiredPreset = 0;  // written although it is the default: dontSolve needs it
    level.isTutorial = true;
    level.isLastTutorial = true;
    level.tutorialSequence = "intro-\"one\"";
    level.solverStateLimit = 1234;
    level.expectUnsolvable = true;
    level.minMoves = 9;
    // Positions whose floats need one, two and many decimals, and none.
    level.spots = {
        {"a", -4.4f, 0.1f, board::ColorType::NONE, {1, 2}, {board::ColorType::NONE, board::ColorType::Violet}},
        {"b", 3.0f, -2.33f, board::ColorType::Blue, {0}, {}},
        {"c_2", 1.0f / 3.0f, 1e-7f, board::ColorType::Red, {}, {}},
    };
    level.startLayout = {2, 0, 1};
    EXPECT_EQ(readBack(level), level);

    // Sets just the file name, the line colour and two spots, leaving the other fields at their
    // defaults.
    const board::LevelData bare = [] {
        board::LevelData out;
        out.file = "bare.json";
        out.normalLineColor = board::ColorType::White;
        out.spots = {{"x", 0, 0, board::ColorType::NONE, {1}, {}}, {"y", 2, 0, board::ColorType::Green, {0}, {}}};
        return out;
    }();
    EXPECT_EQ(readBack(bare), bare);
    // The round trip alone cannot show this, because a default that was written out would read
    // back equal too.
    EXPECT_EQ(board::levelFileText(bare).find("dontRandomize"), std::string::npos) << "defaults stay out";
}

TEST(LevelWriter, RefusesAConnectionToNoSpot) {
    board::LevelData level;
    level.normalLineColor = board::ColorType::White;
    // Spot x points at index 3 on a board with indices 0 and 1; the link from y to 0 is valid, so
    // x's is the one to refuse.
    level.spots = {{"x", 0, 0, board::ColorType::NONE, {3}, {}}, {"y", 2, 0, board::ColorType::Green, {0}, {}}};
    EXPECT_THROW(board::levelFileText(level), std::invalid_argument);
}

}  // namespace
