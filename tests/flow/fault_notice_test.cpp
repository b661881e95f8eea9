// Data that turns bad after the start-up check (a level file cut short or deleted while the game
// runs): the game does not stop; the player reads which file could not be read, the log holds the
// whole fault, nothing of the half-loaded scene is left, and the way on starts the game over.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "../support/test_files.h"
#include "engine/backend/headless/headless_harness.h"
#include "engine/input/camera.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_settings_store.h"
#include "engine/platform/random.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/scene_data_error.h"
#include "flow/fault_notice.h"
#include "flow/game_start.h"
#include "flow/screen_flow.h"
#include "game/saved_keys.h"
#include "scene/game_components.h"

namespace {

namespace fs = std::filesystem;

// The shipped data, with scenes and levels copied so that a test may spoil them.
class SpoiltData : public ::testing::Test {
protected:
    // The order of the members matters: data is built from folder, and game keeps a pointer to
    // store. Being last, game is destroyed first, while its store and its files still exist.
    test_support::TempFolder folder;
    fs::path data = fs::path(folder.path()) / "data";
    engine::MemorySettingsStore store;
    engine::LogCapture log;
    std::unique_ptr<engine::HeadlessHarness> game;

    SpoiltData() {
        const fs::path shipped = MOONSHIFT_DATA_DIR;
        fs::create_directories(data);
        // The parts a test spoils are real copies, so the shipped files stay as they are. Art and
        // sound are only read and are linked instead.
        for (const char* part : {"scenes", "levels"})
            fs::copy(shipped / part, data / part, fs::copy_options::recursive);
        for (const char* part : {"art", "sound"}) fs::create_directory_symlink(shipped / part, data / part);
        fs::copy_file(shipped / "fonts.json", data / "fonts.json");
        // With the first-time tutorial marked as done, the start goes on to the main scene, whose
        // load reads the level files.
        store.setInt(game::saved::kFirstTimeTutorial, 1);
    }

    // The game as the desktop starts it: its data checked whole, then the start scene.
    void launch() {
        engine::random().reseed(3);
        game = std::make_unique<engine::HeadlessHarness>(data.string(), &store);
        registerGameComponents(game->registry);
        // The check runs while the copied data is still whole. A test spoils a file after
        // launch(), so the fault first shows when the main scene loads.
        for (const char* file : {moonshift::kStartScene, moonshift::kMainScene, moonshift::kTutorialsScene})
            game->templates->check(file);
        moonshift::startGame(*game->scene, *game->templates);
    }
    moonshift::FaultNotice* notice() const { return game->scene->findComponent<moonshift::FaultNotice>(); }
    moonshift::ScreenFlow* flow() const { return game->scene->service<moonshift::ScreenFlow>(); }
    // Without a notice or its text the result is an empty string, so a test fails with a readable
    // message and does not crash on a null pointer.
    std::string noticeText() const {
        moonshift::FaultNotice* n = notice();
        const engine::TextRenderer* text = n ? n->detail.get() : nullptr;
        return text ? text->text : "";
    }
    void tapWayOn() {
        moonshift::FaultNotice* n = notice();
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_NE(n, nullptr);
        engine::Object* button = n->content->findChild("Way On");
        ASSERT_NE(button, nullptr);
        game->tapWorld(button->position());
        // The frames let the tap be handled before the test looks at its effect.
        game->frames(2);
    }
};

struct Spoiling {
    // This becomes part of the test's name, so it may hold letters and digits but no spaces.
    const char* name;
    std::function<void(const fs::path& data)> spoil;
    std::string fault;  // in the log, beside the file
};

class SpoiltAfterTheCheck : public SpoiltData, public ::testing::WithParamInterface<Spoiling> {};

TEST_P(SpoiltAfterTheCheck, ShowsTheNoticeAndTheWayOnStartsTheGameOver) {
    launch();
    // The text is read before the file is spoilt, so that it can be written back later.
    const std::string wheel = test_support::readFile((data / "levels/01-wheel.json").string());
    GetParam().spoil(data);
    game->seconds(0.6);  // the main scene's load at 0.5 s meets the spoilt file

    ASSERT_NE(notice(), nullptr);
    EXPECT_TRUE(notice()->showing());
    EXPECT_EQ(flow(), nullptr) << "nothing of the main scene is left half loaded";
    EXPECT_NE(game->scene->mainCamera(), nullptr) << "the notice brings a camera when the scene has none";
    // rfind with position 0 matches at the start alone: the notice must open with the file's path,
    // given relative to the data folder.
    EXPECT_EQ(noticeText().rfind("levels/", 0), 0u) << noticeText();
    EXPECT_TRUE(log.contains("a routine of \"Start\" failed: levels/")) << "the log names the owner and the file";
    EXPECT_TRUE(log.contains(GetParam().fault)) << "and the fault";

    // Frames go on while the player reads it.
    game->seconds(2);
    EXPECT_TRUE(notice()->showing());

    // Put right, the way on leads to the star map.
    fs::create_directories(data / "levels");
    // The folder may be gone, lack a file or hold a short one. Creating it if needed and copying
    // with overwrite repairs all three cases.
    for (const auto& entry : fs::directory_iterator(fs::path(MOONSHIFT_DATA_DIR) / "levels"))
        fs::copy(entry.path(), data / "levels" / entry.path().filename(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    test_support::writeFile((data / "levels/01-wheel.json").string(), wheel);
    tapWayOn();
    // The way on starts the game over, so the main scene again loads after 0.5 s.
    game->seconds(0.6);
    ASSERT_NE(flow(), nullptr);
    EXPECT_FALSE(notice()->showing());
    // Time for the start-up's camera glide and the star map's set-up.
    game->seconds(5);
    EXPECT_FALSE(flow()->busy()) << "the star map is up";
}

INSTANTIATE_TEST_SUITE_P(
    Files, SpoiltAfterTheCheck,
    ::testing::Values(Spoiling{"LevelCutShort",
                               [](const fs::path& data) {
                                   const fs::path wheel = data / "levels/01-wheel.json";
                                   // The first 200 characters end inside the JSON, so the file can
                                   // be read but not parsed.
                                   test_support::writeFile(wheel.string(),
                                                           test_support::readFile(wheel.string()).substr(0, 200));
                               },
                               "malformed JSON"},
                      Spoiling{"LevelDeleted", [](const fs::path& data) { fs::remove(data / "levels/01-wheel.json"); },
                               "cannot read the file"},
                      Spoiling{"LevelsFolderDeleted", [](const fs::path& data) { fs::remove_all(data / "levels"); },
                               "is missing"}),
    [](const ::testing::TestParamInfo<Spoiling>& p) { return std::string(p.param.name); });

TEST_F(SpoiltData, AFileStillBadLeadsBackToTheNoticeNotToAHalfGame) {
    launch();
    fs::remove(data / "levels/02-twins.json");
    game->seconds(0.6);
    ASSERT_TRUE(notice()->showing());
    // The file is still missing, so the new start meets the same fault and has to bring the notice
    // back.
    tapWayOn();
    game->seconds(0.6);
    ASSERT_NE(notice(), nullptr);
    EXPECT_TRUE(notice()->showing());
    EXPECT_EQ(flow(), nullptr);
    // The notice must name the file that failed, here another one than in the tests above.
    EXPECT_NE(noticeText().find("levels/02-twins.json"), std::string::npos) << noticeText();
}

TEST(FaultNoticeText, NamesTheFileThenTheFaultInShortLines) {
    const auto bad =
        std::make_exception_ptr(engine::SceneDataError("levels/01-wheel.json", "LevelButton.levelFile",
                                                       "malformed JSON: syntax error while parsing value"));
    // Lines hold up to 20 characters, and there may be 6 of them. The path has exactly 20 and
    // stays whole, while "malformed JSON: syntax" would have 22 and breaks before "syntax".
    const std::vector<std::string> lines = moonshift::FaultNotice::detailLines(bad, "", 20, 6);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "levels/01-wheel.json");
    EXPECT_EQ(lines[1], "malformed JSON:");
    for (const std::string& line : lines) EXPECT_LE(line.size(), 20u) << line;

    const auto other = std::make_exception_ptr(std::runtime_error("x"));
    // A single word longer than a line. It lies beyond the third line here, so the cut drops it.
    const std::string longFault(30, 'a');
    const std::vector<std::string> cut =
        moonshift::FaultNotice::detailLines(other, "one two three four five six seven " + longFault, 10, 3);
    ASSERT_EQ(cut.size(), 3u);
    // With 10 characters a line, "one two three" would be 13, so the line ends after "two". For an
    // exception that is not a SceneDataError, the text passed in is shown and not the exception's
    // own "x".
    EXPECT_EQ(cut[0], "one two");
    // Words are left over after the last line allowed, so it ends in dots. They come on top of the
    // width: "five six" fits into 10, with the dots it has 12.
    EXPECT_EQ(cut[2], "five six ...");
}

}  // namespace
