// Where the game reads its data: --data first, then an installed tree beside the executable, then the
// build's own folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../support/test_files.h"
#include "app/data_location.h"

namespace {

namespace fs = std::filesystem;

// A prefix laid out as `cmake --install` lays it: bin/moonshift and share/moonshift/scenes/start.json.
void makePrefix(const fs::path& prefix, bool withStartScene) {
    fs::create_directories(prefix / "bin");
    // An empty file is enough, since these tests only pass the executable's path on and never run
    // it.
    test_support::writeFile((prefix / "bin" / "moonshift").string(), "");
    fs::create_directories(prefix / "share" / "moonshift" / "scenes");
    // The start scene is what marks the folder as the game's data; without it the prefix has the
    // right folders but must be passed over.
    if (withStartScene) test_support::writeFile((prefix / "share/moonshift/scenes/start.json").string(), "{}");
}

// Runs one table of cases over two prefixes that differ only in the start scene. The two build
// folders are plain strings that need not exist.
TEST(DataLocation, PicksGivenThenInstalledThenBuilt) {
    test_support::TempFolder folder;
    const fs::path installed = fs::path(folder.path()) / "opt";
    const fs::path bare = fs::path(folder.path()) / "bare";
    makePrefix(installed, true);
    makePrefix(bare, false);
    const std::string share = (installed / "share" / "moonshift").string();
    struct Case {
        const char* what;
        std::string given, executable;
        std::string data, generated, from;
    };
    // Each row gives the --data value and the executable's path, then the expected data folder,
    // generated folder and origin. The second row shows that the two folders are chosen
    // separately: --data replaces the first, while generated files still come from the install.
    const Case cases[] = {
        {"installed, no --data", "", (installed / "bin/moonshift").string(), share, share, "beside the game"},
        {"installed, --data wins for the data only", "/my/data", (installed / "bin/moonshift").string(), "/my/data",
         share, "--data"},
        {"a share/moonshift without the start scene is not ours", "", (bare / "bin/moonshift").string(), "/src/data",
         "/build/data", "the build's"},
        {"no executable known (the browser)", "", "", "/src/data", "/build/data", "the build's"},
        {"--data with no install", "/my/data", "", "/my/data", "/build/data", "--data"},
    };
    for (const Case& c : cases) {
        const app::DataLocation where = app::locateData(c.given, c.executable, "/src/data", "/build/data");
        EXPECT_EQ(where.dataDir, c.data) << c.what;
        EXPECT_EQ(where.generatedDir, c.generated) << c.what;
        EXPECT_EQ(where.from, c.from) << c.what;
    }
}

// The data folder must be worked out from where the executable is now, not from a path fixed at
// install time.
TEST(DataLocation, FollowsTheExecutableThroughDotDotAndMoves) {
    test_support::TempFolder folder;
    const fs::path first = fs::path(folder.path()) / "first";
    makePrefix(first, true);
    const fs::path moved = fs::path(folder.path()) / "elsewhere" / "moved";
    // rename does not create missing folders, so the parent has to exist first; the last part,
    // "moved", is left for rename to make.
    fs::create_directories(moved.parent_path());
    fs::rename(first, moved);
    // Nothing is left at the old place, so the answer is an empty string rather than a path that
    // no longer exists.
    EXPECT_EQ(app::installedDataDir((first / "bin/moonshift").string()), "");
    // The ".." must be resolved before the folder is compared: bin/../bin/moonshift has to give
    // the plain prefix followed by share/moonshift.
    EXPECT_EQ(app::installedDataDir((moved / "bin/../bin/moonshift").string()), (moved / "share/moonshift").string());
}

}  // namespace
