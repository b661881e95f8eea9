// The golden replays: plays recorded by the game itself (--record --fixed-step) are replayed on the
// headless backend, and their frames and saved records must be what expected.txt holds. They keep
// the game's behaviour still while its code is reorganised. README.md says how to record a new
// play and how to take new hashes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "../support/test_files.h"
#include "expectations.h"
#include "frame_text.h"
#include "golden_replay.h"

namespace {

struct Recording {
    const char* name;  // the test case
    const char* file;  // in this folder
    unsigned long long seed;
    std::vector<int> solvedLevels;  // their records must say finished: the replay's taps landed
    int lastPlayed;
};

void PrintTo(const Recording& r, std::ostream* out) { *out << r.file; }

// Every recording was made with --fixed-step --size 540x960 and the seed given here.
const std::vector<Recording> kRecordings = {
    {"FirstLevelSolvedContinueRefusedMoveSecondLevelBackToStarMap", "first-levels.replay", 7, {1, 2}, 2},
    {"MoveMenuRestartSolveBackToStarMapDrag", "restart-menu.replay", 7, {1}, 1},
    {"LockedPlanetDragsStarMapMenuLevelMenuSolvedToAwards", "starmap-menus.replay", 7, {1}, 1},
    {"LeaveMidwayComeBackSolveContinueSolveBack", "leave-midway.replay", 7, {1, 2}, 2},
};

const std::string kFolder = MOONSHIFT_GOLDEN_DIR;
const std::string kExpectationsFile = kFolder + "/expected.txt";

bool updating() {
    const char* v = std::getenv("MOONSHIFT_GOLDEN_UPDATE");
    return v && std::string(v) == "1";
}

// Where the texts of frames and records go for a developer: MOONSHIFT_GOLDEN_DUMP when set (then
// always), else a folder under the system's temporary one (then on a mismatch only).
std::filesystem::path dumpFolder(const std::string& recording) {
    const char* chosen = std::getenv("MOONSHIFT_GOLDEN_DUMP");
    const std::filesystem::path root =
        chosen && *chosen ? std::filesystem::path(chosen) : std::filesystem::temp_directory_path() / "moonshift-golden";
    const std::filesystem::path folder = root / recording;
    std::filesystem::create_directories(folder);
    return folder;
}

std::string dump(const std::string& recording, const std::string& name, const std::string& text) {
    const std::filesystem::path file = dumpFolder(recording) / name;
    test_support::writeFile(file.string(), text);
    return file.string();
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

std::string frameFileName(const golden::FrameShot& f) { return "frame-" + std::to_string(f.frame) + ".txt"; }

std::string seconds(double t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f s", t);
    return buffer;
}

constexpr const char* kHowToCompare =
    "\n(to see what changed, dump the frames of the game before the change as well: MOONSHIFT_GOLDEN_DUMP, "
    "tests/golden/README.md)";

class GoldenReplay : public testing::TestWithParam<Recording> {};

TEST_P(GoldenReplay, EndsWithTheRecordedFramesAndRecords) {
    const Recording& rec = GetParam();
    test_support::TempFolder temp;
    golden::GameStart start;
    start.dataDir = MOONSHIFT_DATA_DIR;
    start.seed = rec.seed;
    start.screen = {540, 960};  // --size 540x960
    start.settingsFile = temp.file("settings.sqlite");

    const golden::ReplayResult result = golden::replayGame(engine::loadRecording(kFolder + "/" + rec.file), start);
    const std::string recordsText = golden::recordsText(result.records);

    if (const char* chosen = std::getenv("MOONSHIFT_GOLDEN_DUMP"); chosen && *chosen) {
        for (const auto& c : result.checkpoints) dump(rec.file, frameFileName(c), c.text);
        dump(rec.file, "last-frame.txt", result.last.text);
        dump(rec.file, "records.txt", recordsText);
        dump(rec.file, "log.txt", joined(result.log));
    }

    // The replay must have played what the desktop played, whatever the hashes say: a tap that
    // missed its robot or its button leaves a level unfinished.
    for (const int level : rec.solvedLevels) {
        const auto record = golden::findRecord(result.records, "lA" + std::to_string(level));
        ASSERT_TRUE(record && !record->isNumber && !record->value.empty() && record->value[0] == '1')
            << "level " << level << " is not saved as finished; the saved records are:\n"
            << recordsText << "the last frame is in " << dump(rec.file, "last-frame.txt", result.last.text)
            << ", the game's log in " << dump(rec.file, "log.txt", joined(result.log));
    }
    const auto lastPlayed = golden::findRecord(result.records, "LastPlayed");
    ASSERT_TRUE(lastPlayed && lastPlayed->isNumber) << recordsText;
    EXPECT_EQ(lastPlayed->value, std::to_string(rec.lastPlayed)) << recordsText;

    golden::Expectation actual;
    actual.lastFrame = result.last.hash;
    actual.records = golden::fnv1a64(recordsText);
    for (const auto& c : result.checkpoints) actual.checkpoints.push_back(c.hash);

    if (updating()) {
        golden::updateExpectation(kExpectationsFile, rec.file, actual);
        std::printf("expectations of %s rewritten in %s\n", rec.file, kExpectationsFile.c_str());
        return;
    }

    const golden::Expectations all = golden::readExpectations(kExpectationsFile);
    const auto found = all.find(rec.file);
    ASSERT_NE(found, all.end()) << rec.file << " has no line in " << kExpectationsFile
                                << "; take its hashes with MOONSHIFT_GOLDEN_UPDATE=1 (see README.md)";
    const golden::Expectation& expected = found->second;

    // The first checkpoint that differs says when the play went another way.
    const std::size_t common = std::min(expected.checkpoints.size(), actual.checkpoints.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (expected.checkpoints[i] == actual.checkpoints[i]) continue;
        const golden::FrameShot& at = result.checkpoints[i];
        ADD_FAILURE() << "frame " << at.frame << " (game time " << seconds(at.time) << ") differs first: expected "
                      << golden::hex64(expected.checkpoints[i]) << ", got " << golden::hex64(at.hash)
                      << "; its text is in " << dump(rec.file, frameFileName(at), at.text) << kHowToCompare;
        break;
    }
    EXPECT_EQ(expected.checkpoints.size(), actual.checkpoints.size())
        << "the replay kept a different number of frames (each " << golden::kCheckpointEvery << " frames)";
    EXPECT_EQ(golden::hex64(expected.lastFrame), golden::hex64(actual.lastFrame))
        << "the last frame (" << result.last.frame << ") differs; its text is in "
        << dump(rec.file, "last-frame.txt", result.last.text) << ", the game's log in "
        << dump(rec.file, "log.txt", joined(result.log)) << kHowToCompare;
    EXPECT_EQ(golden::hex64(expected.records), golden::hex64(actual.records)) << "the saved records are now:\n"
                                                                              << recordsText;
}

TEST(GoldenReplayRecording, KeyPressesAreRefusedWithTheirFrame) {
    std::vector<engine::RecordedFrame> frames(3, engine::RecordedFrame{1.0f / 60, {}, {}});
    frames[2].keys = {"Escape"};
    try {
        golden::replayGame(frames, {});
        ADD_FAILURE() << "a recording with a key press was replayed";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "frame 3 presses the key \"Escape\": golden replays drive the pointer only");
    }
}

INSTANTIATE_TEST_SUITE_P(Recordings, GoldenReplay, testing::ValuesIn(kRecordings),
                         [](const testing::TestParamInfo<Recording>& param) { return std::string(param.param.name); });

}  // namespace
