// The built game on the dummy video driver: Escape and the phone's Back button never end the run
// (the window's close button does), so a frame after them is still drawn and the run ends cleanly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../support/test_files.h"
#include "../support/test_time.h"

TEST(BuiltGame, KeepsRunningThroughEscapeAndTheBackButton) {
    test_support::TempFolder folder;
    // A second of frames with both keys pressed early on, then the screenshot at 1 s.
    std::string replay = "moonshift-replay 1\n";
    for (int frame = 0; frame < 75; ++frame) {
        replay += "0.0166666667";
        if (frame == 10) replay += " k Escape";
        if (frame == 20) replay += " k AC%20Back";
        replay += "\n";
    }
    test_support::writeFile(folder.file("keys.txt"), replay);
    const std::string shot = folder.file("after-keys.png");
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy MOONSHIFT_DATA_HOME='" + folder.path() +
                                "' " + test_support::timeoutCommand(120) + "'" + MOONSHIFT_GAME +
                                "' --seed 1 --replay '" + folder.file("keys.txt") + "' --screenshot '" + shot +
                                "' --at 1 --quit-after 1.1 > '" + folder.file("log.txt") + "' 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << test_support::readFile(folder.file("log.txt"));
    EXPECT_TRUE(std::filesystem::exists(shot)) << test_support::readFile(folder.file("log.txt"));
}
