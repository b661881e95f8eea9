// Bad data the start-up will need is refused before any window opens, as a bad --level file is: exit
// status 3 and a line naming the file, the field and the fault; never an abort.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "../support/test_files.h"
#include "../support/test_time.h"

namespace {

namespace fs = std::filesystem;

// One way of spoiling the data and the two texts the refusal must hold. The spoil function gets
// the scratch copy, so it may edit or delete scenes and levels freely.
struct BadData {
    const char* name;
    std::function<void(const fs::path& data)> spoil;
    std::string file;   // named in the refusal
    std::string fault;  // and what is wrong with it
};

// Keeps the first bytes of the file. One already shorter than that stays whole, so the count must
// be below the file's size for the JSON to break.
void cutShort(const fs::path& file, std::size_t bytes) {
    test_support::writeFile(file.string(), test_support::readFile(file.string()).substr(0, bytes));
}

// Parses, edits and writes back, so the result is still well-formed JSON and only its meaning is
// spoilt. The file has to be valid beforehand, as parse throws otherwise.
void change(const fs::path& file, const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json data = nlohmann::json::parse(test_support::readFile(file.string()));
    edit(data);
    test_support::writeFile(file.string(), data.dump(1));
}

// The folder is a member, so each case gets a new one and no damage carries over to the next.
class StartWith : public ::testing::TestWithParam<BadData> {
protected:
    test_support::TempFolder folder;
};

// Builds a data folder, spoils it, runs the real game on it through the shell and judges the run
// by its exit status and its log.
TEST_P(StartWith, IsRefusedBeforeAnyWindowWithTheFileAndTheFault) {
    const BadData& c = GetParam();
    // The shipped data with scenes and levels of its own, so that they can be spoilt.
    const fs::path shipped = MOONSHIFT_DATA_DIR;
    const fs::path data = fs::path(folder.path()) / "data";
    fs::create_directories(data);
    for (const char* part : {"scenes", "levels"}) fs::copy(shipped / part, data / part, fs::copy_options::recursive);
    // These are links into the shipped data: removing one leaves its target alone, but writing
    // through one would change the shipped file.
    for (const char* part : {"art", "sound", "fonts.json"}) fs::create_symlink(shipped / part, data / part);
    c.spoil(data);

    const std::string log = folder.file("log.txt");
    // The dummy drivers let the game run with no display or sound device, its own files go to the
    // scratch folder, and both output streams end in one log.
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy MOONSHIFT_DATA_HOME='" + folder.path() +
                                "' " + test_support::timeoutCommand(120) + "'" + MOONSHIFT_GAME +
                                "' --seed 1 --fixed-step --quit-after 2 --data '" + data.string() + "' > '" + log +
                                "' 2>&1";
    // std::system gives a wait status, not the exit code. WEXITSTATUS means something only once
    // WIFEXITED holds, which is why that check is an ASSERT and comes first.
    const int raw = std::system(command.c_str());
    const std::string text = test_support::readFile(log);
    ASSERT_TRUE(WIFEXITED(raw)) << "ended by a signal:\n" << text;
    EXPECT_EQ(WEXITSTATUS(raw), 3) << text;
    EXPECT_NE(text.find("broken "), std::string::npos) << text;
    EXPECT_NE(text.find(c.file), std::string::npos) << text;
    EXPECT_NE(text.find(c.fault), std::string::npos) << text;
    // The game's "video: " line stands for an opened window, so its absence shows that the data
    // was checked earlier.
    EXPECT_EQ(text.find("video: "), std::string::npos) << "a window was opened first:\n" << text;
}

// The file text is whatever the refusal names, which need not be a path: the cut pool level is
// reported by the list entry that refers to it, ModeSelect.RandomLevels[0]. The last argument
// makes each name part of the test's name, so names must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Data, StartWith,
    ::testing::Values(
        BadData{"ATutorialTemplateThatContainsItself",
                [](const fs::path& data) {
                    change(data / "scenes/tutorials.json", [](nlohmann::json& d) {
                        // Makes a cycle of length one: tap gets a child built from tap, which the
                        // refusal spells as "tap -> tap".
                        d["templates"]["tap"]["children"].push_back({{"template", "tap"}});
                    });
                },
                "scenes/tutorials.json", "the template contains itself (tap -> tap)"},
        BadData{"ALevelCutShort", [](const fs::path& data) { cutShort(data / "levels/01-wheel.json", 200); },
                "levels/01-wheel.json", "malformed JSON"},
        BadData{"APoolLevelCutShort", [](const fs::path& data) { cutShort(data / "levels/pool/cartwheel.json", 90); },
                "ModeSelect.RandomLevels[0]", "malformed JSON"},
        BadData{"NoTutorialsFile", [](const fs::path& data) { fs::remove(data / "scenes/tutorials.json"); },
                "scenes/tutorials.json", "cannot open"},
        BadData{"NoLevelFile", [](const fs::path& data) { fs::remove(data / "levels/01-wheel.json"); },
                "levels/01-wheel.json", "cannot read the file"},
        BadData{"AFontsListEntryOfTheWrongKind",
                [](const fs::path& data) {
                    fs::remove(data / "fonts.json");  // the link to the shipped list, not the list
                    test_support::writeFile((data / "fonts.json").string(), R"({"sans": {"files": [3]}})");
                },
                "fonts.json: sans.files[0]", "must be a string"},
        BadData{"NoLevelsFolder", [](const fs::path& data) { fs::remove_all(data / "levels"); }, "levels/tutorial-1",
                "/levels\" is missing"}),
    [](const ::testing::TestParamInfo<BadData>& p) { return std::string(p.param.name); });

}  // namespace
