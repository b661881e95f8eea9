// `cmake --install` into a scratch prefix, moved elsewhere afterwards: the game started from there
// finds its data and its rendered clips beside itself, draws its first screen, and --data still wins.
// The menu entry, its icons and the software centres' description are installed with it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "../support/test_files.h"

namespace {

namespace fs = std::filesystem;

// The install is made once and shared by the tests through static members, since it is the slow
// part. The tests only read the prefix, so their order does not matter.
class InstalledGame : public ::testing::Test {
protected:
    // Installs into one folder and then renames it, so any path to the first prefix that was
    // stored during the install would lead nowhere when the game starts.
    static void SetUpTestSuite() {
        folder_ = std::make_unique<test_support::TempFolder>();
        const fs::path first = fs::path(folder_->path()) / "installed";
        const std::string command = std::string("'") + MOONSHIFT_CMAKE + "' --install '" + MOONSHIFT_BUILD_DIR +
                                    "' --prefix '" + first.string() + "' > '" + folder_->file("install.log") + "' 2>&1";
        installStatus_ = std::system(command.c_str());
        prefix_ = fs::path(folder_->path()) / "unpacked" / "somewhere";
        fs::create_directories(prefix_.parent_path());
        // After a failed install there may be nothing to rename, and a throw here would hide the
        // cause; SetUp reports the status and the log instead.
        if (installStatus_ == 0) fs::rename(first, prefix_);
    }
    static void TearDownTestSuite() { folder_.reset(); }

    // A fatal failure in SetUp skips the test body, so no test runs against a missing or partial
    // install.
    void SetUp() override { ASSERT_EQ(installStatus_, 0) << test_support::readFile(folder_->file("install.log")); }

    struct Run {
        int status = -1;
        std::string log;
    };
    // Runs the installed game and waits for it. The log is written anew on each call, so its text
    // is read into the result before returning. A status of -1 means the command did not end by a
    // normal exit.
    static Run start(const std::string& arguments) {
        const std::string log = folder_->file("game.log");
        // Started from another folder, so that nothing is found relative to the working folder.
        const std::string command = "cd / && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy MOONSHIFT_DATA_HOME='" +
                                    folder_->file("save") + "' MOONSHIFT_CACHE_HOME='" + folder_->file("cache") +
                                    "' timeout 120 '" + (prefix_ / "bin/moonshift").string() + "' --seed 1 " +
                                    arguments + " > '" + log + "' 2>&1";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, test_support::readFile(log)};
    }

    // Held by pointer so that the folder is made in SetUpTestSuite and deleted in
    // TearDownTestSuite, not at program start and end.
    static inline std::unique_ptr<test_support::TempFolder> folder_;
    static inline fs::path prefix_;
    // Starts as a failure, so the tests cannot pass unless the install has really run and returned
    // 0.
    static inline int installStatus_ = -1;
};

TEST_F(InstalledGame, StartsFromAMovedPrefixWithItsOwnDataAndClips) {
    const std::string shot = folder_->file("first.png");
    const Run r = start("--fixed-step --screenshot '" + shot + "' --at 1 --quit-after 1");
    ASSERT_EQ(r.status, 0) << r.log;
    const std::string share = (prefix_ / "share" / "moonshift").string();
    // Both paths in this line must lie in the moved prefix, which shows that neither the source
    // data nor the build's clips were used.
    EXPECT_NE(r.log.find("data: " + share + " (beside the game), clips from " + share + "/sound"), std::string::npos)
        << r.log;
    // A blank picture compresses to very little, so the size tells a drawn screen from an empty
    // one without comparing pixels.
    EXPECT_GT(fs::file_size(shot), 10000u) << "a first screen with something on it";
}

TEST_F(InstalledGame, DataGivenOnTheCommandLineStillWins) {
    // The install has data of its own beside the game, so the log naming this folder and
    // "(--data)" shows which of the two was taken.
    const Run r = start(std::string("--data '") + MOONSHIFT_DATA_DIR + "' --fixed-step --quit-after 0.2");
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_NE(r.log.find(std::string("data: ") + MOONSHIFT_DATA_DIR + " (--data)"), std::string::npos) << r.log;
}

TEST_F(InstalledGame, InstallsTheMenuEntryIconsDescriptionAndEveryClip) {
    const fs::path share = prefix_ / "share";
    for (const char* file :
         {"applications/com.example.moonshift.desktop", "metainfo/com.example.moonshift.metainfo.xml",
          "icons/hicolor/48x48/apps/com.example.moonshift.png", "icons/hicolor/256x256/apps/com.example.moonshift.png",
          "icons/hicolor/scalable/apps/com.example.moonshift.svg", "moonshift/fonts.json"})
        EXPECT_TRUE(fs::is_regular_file(share / file)) << file;
    // One rendered clip per sound description, and no description shipped.
    int descriptions = 0, clips = 0, shippedDescriptions = 0;
    // The comparison is a bool and adds 1 for a match and 0 otherwise; the loop below counts in
    // the same way.
    for (const auto& e : fs::directory_iterator(fs::path(MOONSHIFT_DATA_DIR) / "sound"))
        descriptions += e.path().extension() == ".synth";
    for (const auto& e : fs::directory_iterator(share / "moonshift" / "sound")) {
        clips += e.path().extension() == ".ogg";
        shippedDescriptions += e.path().extension() == ".synth";
    }
    // Without this, an empty or wrong source folder would let the next check pass as 0 equals 0.
    EXPECT_GT(descriptions, 0);
    EXPECT_EQ(clips, descriptions);
    EXPECT_EQ(shippedDescriptions, 0);
}

}  // namespace
