// Moving damaged files aside: unique names, companions kept together, nothing overwritten.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/file_aside.h"
#include "temp_folder.h"

namespace {

using platform_test::readFile;
using platform_test::writeFile;

// The form is year, month and day, a dash, then hours, minutes and seconds. Local time would give
// another result in zones away from UTC.
TEST(AsideTimestamp, IsUtcToTheSecond) {
    EXPECT_EQ(engine::asideTimestamp(0), "19700101-000000");
    EXPECT_EQ(engine::asideTimestamp(1700000000), "20231114-221320");
}

// The companion's ending stays last: "db-wal" becomes "db.damaged-T-wal", not "db-wal.damaged-T".
// SQLite looks for these files by the database name plus the ending, so the moved set still
// belongs together.
TEST(MoveAside, MovesTheFileAndItsCompanions) {
    platform_test::TempFolder folder;
    const std::string path = folder.file("db");
    writeFile(path, "main");
    writeFile(path + "-wal", "wal");
    writeFile(path + "-shm", "shm");
    const engine::AsideResult result = engine::moveAside(path, "T");
    ASSERT_TRUE(result.moved) << result.error;
    EXPECT_EQ(result.asidePath, path + ".damaged-T");
    EXPECT_EQ(readFile(path + ".damaged-T"), "main");
    EXPECT_EQ(readFile(path + ".damaged-T-wal"), "wal");
    EXPECT_EQ(readFile(path + ".damaged-T-shm"), "shm");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
}

TEST(MoveAside, SkipsNamesWhoseFileOrCompanionIsTaken) {
    platform_test::TempFolder folder;
    const std::string path = folder.file("db");
    writeFile(path, "new");
    writeFile(path + ".damaged-T", "old");
    // The name ending in "-T-2" is itself free, but its journal is taken, and an old journal must
    // not end up beside a new database. So the search goes on to "-T-3".
    writeFile(path + ".damaged-T-2-journal", "old journal");
    const engine::AsideResult result = engine::moveAside(path, "T");
    ASSERT_TRUE(result.moved) << result.error;
    EXPECT_EQ(result.asidePath, path + ".damaged-T-3");
    EXPECT_EQ(readFile(path + ".damaged-T"), "old");
    EXPECT_EQ(readFile(path + ".damaged-T-2-journal"), "old journal");
    EXPECT_EQ(readFile(path + ".damaged-T-3"), "new");
}

TEST(MoveAside, AMissingFileIsAnError) {
    platform_test::TempFolder folder;
    // Nothing can be moved, so the result carries the reason in its error text.
    const engine::AsideResult result = engine::moveAside(folder.file("none"), "T");
    EXPECT_FALSE(result.moved);
    EXPECT_NE(result.error.find("does not exist"), std::string::npos) << result.error;
}

}  // namespace
