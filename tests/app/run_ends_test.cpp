// The built game ends as the command line says and tells by its exit status when it could not do
// what was asked: a screenshot not written or never taken, a replay file that is no recording.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../support/test_files.h"
#include "../support/test_time.h"

namespace {

// What a finished run leaves to check. The status stays -1 when the command did not end by a
// normal exit, a value no real exit status can have.
struct GameRun {
    int status = -1;
    std::string log;
};

class BuiltGameRun : public ::testing::Test {
protected:
    test_support::TempFolder folder;

    // Runs the game to its end with the given arguments, which go to the shell as they are, so
    // callers quote their paths. A second call in the same test overwrites log.txt, but the
    // earlier result keeps its own text.
    GameRun run(const std::string& arguments) {
        const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy MOONSHIFT_DATA_HOME='" +
                                    folder.path() + "' " + test_support::timeoutCommand(120) + "'" + MOONSHIFT_GAME +
                                    "' --seed 1 " + arguments + " > '" + folder.file("log.txt") + "' 2>&1";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, test_support::readFile(folder.file("log.txt"))};
    }
};

// The parent folders do not exist, so the picture is taken at 0.1 s but the write fails. The run
// must still end, with status 1.
TEST_F(BuiltGameRun, AScreenshotThatCannotBeWrittenFailsTheRun) {
    const GameRun r =
        run("--fixed-step --screenshot '" + folder.file("no/such/folder/x.png") + "' --at 0.1 --quit-after 0.2");
    EXPECT_EQ(r.status, 1) << r.log;
    EXPECT_NE(r.log.find("could not write the screenshot"), std::string::npos) << r.log;
}

// The run stops at 0.2 s, long before the 5 s at which the picture was due. Leaving without it
// counts as a failure, and no file may appear.
TEST_F(BuiltGameRun, AScreenshotNeverTakenFailsTheRun) {
    const GameRun r = run("--fixed-step --screenshot '" + folder.file("x.png") + "' --at 5 --quit-after 0.2");
    EXPECT_EQ(r.status, 1) << r.log;
    EXPECT_NE(r.log.find("no screenshot"), std::string::npos) << r.log;
    EXPECT_FALSE(std::filesystem::exists(folder.file("x.png")));
}

// The replay's frames each add 0 seconds, so its clock alone would never reach 0.5. The run must
// then stop by counting frames: here after 501, far short of the 200000 recorded.
TEST_F(BuiltGameRun, QuitAfterHoldsOnAReplayOfFramesThatTakeNoTime) {
    std::string replay = "moonshift-replay 1\n";
    for (int frame = 0; frame < 200000; ++frame) replay += "0\n";
    test_support::writeFile(folder.file("still.txt"), replay);
    const GameRun r = run("--replay '" + folder.file("still.txt") + "' --quit-after 0.5");
    EXPECT_EQ(r.status, 0) << r.log;
    EXPECT_NE(r.log.find("quitting after 501 frames"), std::string::npos) << r.log;
}

// Status 2 marks a refused command line, as against 1 for a failed screenshot and 3 for bad data.
// The --quit-after keeps the run short should the game start after all.
TEST_F(BuiltGameRun, AReplayThatIsNoFileOfOursIsRefusedBeforeAnyFrame) {
    const GameRun r = run("--replay /dev/zero --quit-after 1");
    EXPECT_EQ(r.status, 2) << r.log;
    EXPECT_NE(r.log.find("\"/dev/zero\" is not a regular file"), std::string::npos) << r.log;
    EXPECT_EQ(r.log.find("seed 1"), std::string::npos) << r.log;  // nothing started
}

TEST_F(BuiltGameRun, ABoardCodeThatNamesNoBoardIsRefusedBeforeAnyWindow) {
    // BYIAAAAAAHHu is the code of seed 7 and 12 spots, 3 colours, 20 moves.
    struct Case {
        const char* code;
        const char* why;
    };
    // The first row changes the last character and the second swaps the ninth and tenth, so the
    // code's check must notice order as well as content. The others show that length and alphabet
    // have messages of their own, with characters counted from 1, and that an old generator
    // version is not reported as damage.
    const Case cases[] = {
        {"BYIAAAAAAHHv", "the board code is damaged"},
        {"BYIAAAAAHAHu", "the board code is damaged"},
        {"BYIAAAAAAHH", "a board code has 12 characters, this one has 11"},
        {"BYIAAAAAAH.u", "character 11 of the board code is not one a code has"},
        {"AAAAAAAAAAAA", "the board code is from generator version 0"},
    };
    for (const Case& c : cases) {
        const GameRun r = run(std::string("--fixed-step --quit-after 0.5 --board '") + c.code + "'");
        EXPECT_EQ(r.status, 2) << c.code << "\n" << r.log;
        EXPECT_NE(r.log.find(std::string("--board ") + c.code + ": " + c.why), std::string::npos) << r.log;
        // The log has "seed 1" once the game starts, so finding it would mean the code was checked
        // too late.
        EXPECT_EQ(r.log.find("seed 1"), std::string::npos) << c.code << ": the game started\n" << r.log;
    }
}

// The board is not opened at the start but when the map appears, so the run is given 9 seconds to
// get there. The fingerprint's value is left out of the match; only the numbers the code stands
// for are fixed.
TEST_F(BuiltGameRun, ABoardCodeOpensItsBoardOnceTheStarMapShows) {
    const GameRun r = run("--fixed-step --quit-after 9 --board BYIAAAAAAHHu");
    EXPECT_EQ(r.status, 0) << r.log;
    EXPECT_NE(r.log.find("board BYIAAAAAAHHu: 12 spots, 3 colours, 20 moves, fingerprint "), std::string::npos)
        << r.log;
}

TEST_F(BuiltGameRun, ABrokenFontsListIsRefusedBeforeAnyWindow) {
    // The shipped data with a fonts list whose number overflows.
    const std::filesystem::path data = folder.file("data");
    std::filesystem::create_directories(data);
    // Everything but fonts.json is linked, so the broken list is the only difference from the
    // shipped data.
    for (const char* part : {"art", "levels", "scenes", "sound"})
        std::filesystem::create_directory_symlink(std::filesystem::path(MOONSHIFT_DATA_DIR) / part, data / part);
    // 1e309 is well-formed JSON but larger than the largest double, about 1.8e308, so the number
    // cannot be held when the file is read.
    test_support::writeFile(
        (data / "fonts.json").string(),
        R"({"sans": {"files": ["/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"], "size": 1e309}})");
    const GameRun r = run("--data '" + data.string() + "' --fixed-step --quit-after 0.5");
    EXPECT_EQ(r.status, 3) << r.log;
    EXPECT_NE(r.log.find("fonts.json"), std::string::npos) << r.log;
    EXPECT_EQ(r.log.find("video: "), std::string::npos) << "a window was opened first:\n" << r.log;
}

}  // namespace

namespace {

// `--level` plays any shipped level file, a tutorial level with its texts as well as a planet's.
TEST_F(BuiltGameRun, EveryKindOfShippedLevelPlaysOnItsOwn) {
    // One run for each file, with the picture taken at the same moment the run ends: a screenshot
    // due at the quitting time must still be written.
    for (const char* file : {"tutorial-1-tap.json", "tutorial-5-budgets.json", "starmap-triangle.json"}) {
        const std::string level = std::string(MOONSHIFT_DATA_DIR) + "/levels/" + file;
        const GameRun r = run("--fixed-step --level '" + level + "' --screenshot '" + folder.file("level.png") +
                              "' --at 3 --quit-after 3");
        EXPECT_EQ(r.status, 0) << file << "\n" << r.log;
        // The log must repeat the full path, which shows that this file was loaded and not the
        // usual first screen.
        EXPECT_NE(r.log.find("level " + level + ": "), std::string::npos) << file << "\n" << r.log;
        EXPECT_TRUE(std::filesystem::exists(folder.file("level.png"))) << file;
        // All the runs write to the same name, so a picture left behind would satisfy the next
        // file's check even if its own run drew none.
        std::filesystem::remove(folder.file("level.png"));
    }
}

}  // namespace
