// A replay file's faults name the file, the line and what is wrong with it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "../support/test_files.h"
#include "engine/backend/frame_loop.h"
#include "engine/backend/headless/headless_harness.h"

namespace {

// Writes the text to a file of its own, loads it and returns the fault with the path cut off the
// front. The cut assumes that the message opens with the full path, so what is left starts at ":
// line". Text that loads gives "(no error)".
std::string errorOf(const std::string& text) {
    test_support::TempFolder folder;
    const std::string path = folder.file("r.replay");
    test_support::writeFile(path, text);
    try {
        engine::loadRecording(path);
    } catch (const std::runtime_error& e) {
        return std::string(e.what()).substr(path.size());
    }
    return "(no error)";
}

TEST(ReplayFile, APositionThatIsNoNumberIsNamedSo) {
    for (const char* position : {"nan 5", "5 inf", "1e39 0", "3", ""}) {
        EXPECT_EQ(errorOf("moonshift-replay 1\n0.0166 d " + std::string(position) + "\n"),
                  ": line 2: a pointer event needs its position as two finite numbers (x y)")
            << position;
    }
    EXPECT_EQ(errorOf("moonshift-replay 1\n0.0166 d 10 20\n0 u 10 20\n"), "(no error)");
}

TEST(ReplayFile, IsPlayedAsItIsReadAndNoFurtherThanTheRunCanGo) {
    test_support::TempFolder folder;
    const std::string path = folder.file("long.replay");
    std::string text = "moonshift-replay 1\n";
    for (int i = 0; i < 1000; ++i) text += i == 500 ? "0.01 d 5 5\n" : "0.01\n";
    test_support::writeFile(path, text + "not a frame\n");

    // Refused whole before any frame is played, when the run could reach the bad line.
    try {
        engine::ReplayReader whole(path);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), path + ": line 1002: expected a frame time between 0 and 1");
    }

    // A run of 1000 frames never reaches it.
    auto reader = std::make_unique<engine::ReplayReader>(path, 1000);
    EXPECT_EQ(reader->frames(), 1000u);
    engine::HeadlessHarness h;
    h.loop->replayFile(std::move(reader));
    h.frames(501);
    EXPECT_TRUE(h.loop->pointer().down) << "frame 501 holds the press";
    // 501 + 499 = 1000 frames of 0.01 s make the 10 s checked next, with room for rounding in the
    // sum.
    h.frames(499);
    EXPECT_NEAR(h.now(), 10.0, 1e-3);
    EXPECT_FALSE(h.loop->replaying());
}

}  // namespace
