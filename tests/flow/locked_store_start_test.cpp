// A saved game another program holds at start is waited for before anything is read of it: a note
// shows once the wait passes a second, the game keeps drawing, and once the file is free the start
// goes on as a returning player's, every stored record as it was.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../support/test_files.h"
#include "bridge/game_host.h"
#include "engine/backend/headless/headless_harness.h"
#include "engine/input/camera.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/sqlite_settings_store.h"
#include "flow/game_start.h"
#include "flow/screen_flow.h"
#include "flow/start_script.h"
#include "game/game.h"
#include "game/saved_keys.h"
#include "scene/game_components.h"

namespace {

TEST(LockedStoreAtStart, IsWaitedForWithANoteAndEveryStoredRecordSurvives) {
    test_support::TempFolder folder;
    const std::string path = folder.file("settings.sqlite");
    {
        auto earlier = engine::SqliteSettingsStore::open(path);
        earlier->setString("lA1", "111");
        earlier->setString("lA2", "000");
        earlier->setInt(game::saved::kFirstTimeTutorial, 1);
        earlier->setInt("LastPlayed", 1);
        earlier->setInt("language", 2);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    engine::LogCapture log;
    auto store = engine::SqliteSettingsStore::open(path);
    ASSERT_TRUE(store->locked());
    engine::random().reseed(2);
    auto game = std::make_unique<engine::HeadlessHarness>(MOONSHIFT_DATA_DIR, store.get());
    registerGameComponents(game->registry);
    moonshift::startGame(*game->scene, *game->templates);
    const auto* start = game->scene->findComponent<moonshift::StartScript>();
    ASSERT_NE(start, nullptr);
    const engine::Ref<engine::Object> note = start->storeNote;
    ASSERT_TRUE(note);
    const auto flow = [&] { return game->scene->service<moonshift::ScreenFlow>(); };

    game->seconds(1.4);  // half a second in, then the wait's first 0.9 s
    EXPECT_FALSE(note->activeInHierarchy());
    game->seconds(0.3);
    EXPECT_TRUE(note->activeInHierarchy()) << "a note once the wait passes a second";
    EXPECT_NE(game->scene->mainCamera(), nullptr) << "with a camera that shows it";
    game->seconds(3);
    EXPECT_EQ(flow(), nullptr) << "nothing is read while the file is held";

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    game->seconds(0.2);
    ASSERT_NE(flow(), nullptr);
    EXPECT_FALSE(note) << "the note goes once the store is read";
    EXPECT_EQ(flow()->intro.get(), nullptr) << "a returning player goes to the star map";
    game->seconds(6);
    EXPECT_FALSE(flow()->busy());
    const game::Awards level1 = moonshift::gameOf(*game->scene).progress().awards(1);
    EXPECT_TRUE(level1.completed && level1.inTime && level1.inSteps) << "level 1 shows its three awards";

    game.reset();
    store.reset();
    auto after = engine::SqliteSettingsStore::open(path);
    EXPECT_EQ(after->getString("lA1"), "111");
    EXPECT_EQ(after->getString("lA2"), "000");
    EXPECT_EQ(after->getInt("language"), 2);
}

}  // namespace
