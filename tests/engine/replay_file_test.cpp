// A replay file's faults name the file, the line and what is wrong with it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "../support/test_files.h"
#include "engine/backend/frame_loop.h"

namespace {

// Loads recordings from a temporary file and returns the error text with the file path cut off its
// front, so that messages compare the same whatever the folder is called.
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
    // 1e39 is finite as a double but too large for a float; 3 lacks its y, and the empty text
    // lacks both numbers.
    for (const char* position : {"nan 5", "5 inf", "1e39 0", "3", ""}) {
        EXPECT_EQ(errorOf("moonshift-replay 1\n0.0166 d " + std::string(position) + "\n"),
                  ": line 2: a pointer event needs its position as two finite numbers (x y)")
            << position;
    }
    EXPECT_EQ(errorOf("moonshift-replay 1\n0.0166 d 10 20\n0 u 10 20\n"), "(no error)");
}

}  // namespace
