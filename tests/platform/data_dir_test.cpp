// Finding the player's data folder, and opening the settings inside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/data_dir.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_settings_store.h"
#include "engine/platform/sqlite_settings_store.h"
#include "engine/platform/user_settings.h"
#include "temp_folder.h"

namespace {

using platform_test::ScopedEnv;

// Every test states all three variables, so the machine's own settings never leak in.
struct Environment {
    // In all three, no value means the variable is unset, while an empty string means it is set to
    // nothing.
    std::optional<std::string> dataHome;  // MOONSHIFT_DATA_HOME
    std::optional<std::string> xdg;       // XDG_DATA_HOME
    std::optional<std::string> home;      // HOME
};

// Gives each test a scratch folder and resolves the data folder under a stated environment.
class DataDirTest : public ::testing::Test {
protected:
    platform_test::TempFolder folder;

    // The three guards live until the result has been built, so userDataDir sees exactly the given
    // variables. Tests that open settings later must hold a guard of their own.
    std::string resolve(const Environment& environment, const std::string& app = "moonshift") {
        ScopedEnv dataHome("MOONSHIFT_DATA_HOME", environment.dataHome);
        ScopedEnv xdg("XDG_DATA_HOME", environment.xdg);
        ScopedEnv home("HOME", environment.home);
        return engine::userDataDir(app);
    }
};

TEST_F(DataDirTest, OverrideIsUsedAsItStandsAndCreated) {
    const std::string wanted = folder.file("portable/save");
    // The override wins over the other two variables, and the app name is not appended to it.
    EXPECT_EQ(resolve({wanted, folder.file("xdg"), folder.file("home")}), wanted);
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    // A place that was not chosen must not be created either.
    EXPECT_FALSE(std::filesystem::exists(folder.file("xdg")));
}

TEST_F(DataDirTest, XdgDataHomeGetsTheAppFolder) {
    EXPECT_EQ(resolve({std::nullopt, folder.file("xdg"), folder.file("home")}), folder.file("xdg/moonshift"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("xdg/moonshift")));
}

TEST_F(DataDirTest, EmptyVariablesCountAsUnset) {
    // Both higher-ranking variables are present but empty, so the choice falls through to HOME.
    EXPECT_EQ(resolve({"", "", folder.file("home")}), folder.file("home/.local/share/moonshift"));
}

TEST_F(DataDirTest, RelativeXdgDataHomeIsIgnored) {
    EXPECT_EQ(resolve({std::nullopt, "relative/data", folder.file("home")}),
              folder.file("home/.local/share/moonshift"));
    // A relative path would have been created under the working directory, outside the scratch
    // folder.
    EXPECT_FALSE(std::filesystem::exists("relative/data"));
}

TEST_F(DataDirTest, WithoutXdgTheHomeFolderIsUsedAndEveryLevelCreated) {
    EXPECT_EQ(resolve({std::nullopt, std::nullopt, folder.file("home")}), folder.file("home/.local/share/moonshift"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("home/.local/share/moonshift")));
}

TEST_F(DataDirTest, AnExistingFolderIsReturnedAndLeftAlone) {
    const std::string existing = folder.file("xdg/moonshift");
    std::filesystem::create_directories(existing);
    platform_test::writeFile(existing + "/keep.txt", "kept");
    // HOME is unset here, so the XDG folder has to be enough by itself.
    EXPECT_EQ(resolve({std::nullopt, folder.file("xdg"), std::nullopt}), existing);
    EXPECT_EQ(platform_test::readFile(existing + "/keep.txt"), "kept");
}

TEST_F(DataDirTest, AFileInTheWayGivesEmptyAndALogLine) {
    platform_test::writeFile(folder.file("blocked"), "not a folder");
    engine::LogCapture logs;
    // "blocked" is a file, so no folder can be made below it. The second call names the file
    // itself, which exists but is no folder. Each failure gives an empty path and one log line,
    // two in all.
    EXPECT_EQ(resolve({folder.file("blocked/save"), std::nullopt, std::nullopt}), "");
    EXPECT_TRUE(logs.contains(folder.file("blocked/save")));
    EXPECT_EQ(resolve({folder.file("blocked"), std::nullopt, std::nullopt}), "");
    EXPECT_EQ(logs.lines().size(), 2u);
}

TEST_F(DataDirTest, AppNamesThatAreNoPlainFolderNameAreRefused) {
    // Appended to the base, these names would give the base itself, its parent, a place outside it
    // or a nested folder.
    for (const std::string app : {"", ".", "..", "../escape", "a/b"}) {
        // A new capture for each name, so that the line logged for one cannot satisfy the check
        // for the next.
        engine::LogCapture logs;
        EXPECT_EQ(resolve({std::nullopt, folder.file("xdg"), std::nullopt}, app), "") << app;
        EXPECT_TRUE(logs.contains("not a plain folder name")) << app;
    }
    // From "xdg", the name "../escape" would have landed here.
    EXPECT_FALSE(std::filesystem::exists(folder.file("escape")));
}

TEST_F(DataDirTest, UserSettingsLiveInTheDataFolderAndPersist) {
    // Held for the whole test, since both calls to openUserSettings must find the same folder.
    ScopedEnv dataHome("MOONSHIFT_DATA_HOME", folder.file("save"));
    {
        // The inner block destroys this store before the settings are opened again, so "111" has
        // to come back from the file.
        auto store = engine::openUserSettings("moonshift");
        // The cast tells which kind of store was chosen; the in-memory one would give null.
        EXPECT_NE(dynamic_cast<engine::SqliteSettingsStore*>(store.get()), nullptr);
        store->setString("lA2", "111");
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.file("save/settings.sqlite")));
    EXPECT_EQ(engine::openUserSettings("moonshift")->getString("lA2"), "111");
}

TEST_F(DataDirTest, UserSettingsWithoutAFolderAreKeptInMemory) {
    platform_test::writeFile(folder.file("blocked"), "not a folder");
    ScopedEnv dataHome("MOONSHIFT_DATA_HOME", folder.file("blocked"));
    engine::LogCapture logs;
    // The folder cannot be used, yet the caller still gets a working store, and the log tells that
    // its values stay in memory.
    auto store = engine::openUserSettings("moonshift");
    EXPECT_NE(dynamic_cast<engine::MemorySettingsStore*>(store.get()), nullptr);
    EXPECT_TRUE(logs.contains("in memory"));
}

}  // namespace

namespace {

struct CacheCase {
    const char* name;
    std::optional<std::string> own, xdg;  // relative to the scratch folder unless empty
    const char* expected;                 // relative to the scratch folder
};

// The cache folder follows the same rules as the data folder, with its own variables.
TEST(CacheDir, FollowsTheXdgCacheRules) {
    const CacheCase cases[] = {
        {"own variable", std::string("mine"), std::string("xdg"), "mine"},
        {"xdg", std::nullopt, std::string("xdg"), "xdg/moonshift"},
        {"empty counts as unset", std::string(""), std::string(""), "home/.cache/moonshift"},
        {"home", std::nullopt, std::nullopt, "home/.cache/moonshift"},
    };
    for (const CacheCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case: two cases expect "home/.cache/moonshift", and a shared one
        // would let the second pass on what the first created.
        platform_test::TempFolder folder;
        // Unset and empty values go through unchanged, because joining an empty one to the folder
        // would turn it into a real path. "mine" becomes a path inside the scratch folder.
        auto inside = [&](const std::optional<std::string>& v) -> std::optional<std::string> {
            if (!v || v->empty()) return v;
            return folder.file(*v);
        };
        ScopedEnv own("MOONSHIFT_CACHE_HOME", inside(c.own));
        ScopedEnv xdg("XDG_CACHE_HOME", inside(c.xdg));
        ScopedEnv data("MOONSHIFT_DATA_HOME", folder.file("data"));  // must not be taken for the cache
        ScopedEnv home("HOME", folder.file("home"));
        EXPECT_EQ(engine::userCacheDir("moonshift"), folder.file(c.expected));
        EXPECT_TRUE(std::filesystem::is_directory(folder.file(c.expected)));
    }
}

}  // namespace
