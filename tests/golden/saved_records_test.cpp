// The saved records are read from the store the desktop writes: ints told from strings, in byte
// order of the keys whatever the locale.
#include <gtest/gtest.h>

#include "../support/test_files.h"
#include "engine/platform/sqlite_settings_store.h"
#include "saved_records.h"

namespace {

// Keys sort by byte value: capitals come before small letters, and lA10 before lA2 because '1' is
// below '2'. "Same" and "same" stay two records, and the string "1" is told from the number 1 by
// its kind.
TEST(SavedRecords, ReadFromTheSettingsStoreWithTheirKind) {
    test_support::TempFolder folder;
    const std::string path = folder.file("settings.sqlite");
    {
        // The inner scope destroys the store before the file is opened a second time for reading.
        const auto store = engine::SqliteSettingsStore::open(path);
        store->setString("lA2", "000");
        store->setString("lA10", "111");
        store->setInt("LastPlayed", 2);
        store->setString("Same", "1");
        store->setInt("same", 1);
    }
    const auto records = golden::readSavedRecords(path);
    EXPECT_EQ(golden::recordsText(records),
              "LastPlayed int 2\n"
              "Same text \"1\"\n"
              "lA10 text \"111\"\n"
              "lA2 text \"000\"\n"
              "same int 1\n");
    const auto found = golden::findRecord(records, "lA10");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->value, "111");
    EXPECT_FALSE(golden::findRecord(records, "lA3").has_value());
}

// Whichever SQLite call rejects the content, the message starts with the path, because each error
// goes through the same helper.
TEST(SavedRecords, AFileThatIsNoSettingsStoreIsNamed) {
    test_support::TempFolder folder;
    const std::string path = folder.file("settings.sqlite");
    test_support::writeFile(path, "not a database");
    try {
        golden::readSavedRecords(path);
        ADD_FAILURE() << "read a file that is no database";
    } catch (const std::runtime_error& e) {
        // Looks for the path only, as the rest of the message is SQLite's own wording.
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
}

}  // namespace
