// The SQLite store never throws the player's progress away: a locked file is waited for, a newer
// version's file is used as it is, a damaged file gives up its readable records, a full disk is named.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/log.h"
#include "engine/platform/sqlite_settings_store.h"
#include "temp_folder.h"

namespace {

using engine::SettingsStore;
using engine::SqliteSettingsStore;

// A second program's connection to the same file.
class OtherProgram {
public:
    // Opening creates the file when there is none yet, which the tests of a newer version's file
    // rely on. A constructor cannot hold an ASSERT, so a failed open is reported and the test runs
    // on.
    explicit OtherProgram(const std::string& path) { EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK); }
    // Closing also ends a transaction left open and with it the lock, so the tests put this object
    // in an inner block when the file must be free afterwards.
    ~OtherProgram() { sqlite3_close(db_); }
    // A copy would close the same connection twice.
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Gives back SQLite's result code for the caller to check. No busy timeout is set on this
    // connection, so a lock held by the store shows up at once as an error instead of a wait.
    int exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
    // The first column of the first row, or "(none)".
    std::string single(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        std::string value = "(none)";
        // A failed statement, an empty result and a NULL value all leave "(none)". The text
        // belongs to the statement, so it is copied into the string before the finalize below.
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        return value;
    }

private:
    sqlite3* db_ = nullptr;
};

// Gives access to what only the SQLite store has, such as pendingCount(). Some tests call it and
// drop the result: the throw alone then fails the test if open() fell back to another kind of
// store.
SqliteSettingsStore& sqlite(const std::unique_ptr<SettingsStore>& store) {
    auto* s = dynamic_cast<SqliteSettingsStore*>(store.get());
    if (!s) throw std::runtime_error("not an SQLite store");
    return *s;
}

class KeepsSaves : public ::testing::Test {
protected:
    // Must stay declared before path, which is built from it.
    platform_test::TempFolder folder;
    std::string path = folder.file("settings.sqlite");
    double now = 100;
    // The lambda reads now at each call, so a test moves the clock of a store already open by
    // adding to now, without sleeping.
    SqliteSettingsStore::Timing timing{10, [this] { return now; }};

    // Hands over path and timing as they are at the call, so a test that changes either must do so
    // before opening. A store opened as a temporary is closed again at the end of its statement.
    std::unique_ptr<SettingsStore> open() { return SqliteSettingsStore::open(path, {}, timing); }
    // A damaged file that was set aside is known by ".damaged-" in its path; only the folder
    // itself is searched, not folders inside it.
    bool anythingSetAside() const {
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            if (entry.path().string().find(".damaged-") != std::string::npos) return true;
        return false;
    }
};

TEST_F(KeepsSaves, ALockedStoreKeepsTheWritesAndMakesThemOnceFree) {
    // The temporary store is gone before the other program asks for its lock; one still open could
    // get in the way of BEGIN EXCLUSIVE.
    open()->setString("lA1", "100");
    OtherProgram other(path);
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);

    // Capturing has to begin before the store opens, since the lock is already reported on
    // opening.
    engine::LogCapture logs;
    auto store = open();
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("is locked by another program"), std::string::npos) << logs.lines()[0];
    store->setString("lA2", "120");
    store->setInt("LastPlayed", 2);
    EXPECT_EQ(store->getString("lA2"), "120");
    EXPECT_EQ(store->getInt("LastPlayed"), 2);
    // Both values read back above come from memory, as the file is still locked. The further
    // writes add no log line of their own.
    EXPECT_EQ(sqlite(store).pendingCount(), 2u);
    EXPECT_EQ(logs.lines().size(), 1u);

    ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
    // The next try waits its turn: half a second after the first failure.
    now += 0.2;
    // The clock stands at 100.2, short of 100.5, so this write joins the other two in memory
    // although the lock is already gone.
    store->setInt("Sound", 1);
    EXPECT_EQ(other.single("SELECT value FROM settings WHERE key = 'lA2'"), "(none)");
    now += 0.4;
    // At 100.6 the wait is over, and this write sets off the next try. The log counts the three
    // changes kept until then (lA2, LastPlayed, Sound); Music is not among them.
    store->setInt("Music", 0);
    EXPECT_EQ(sqlite(store).pendingCount(), 0u);
    EXPECT_EQ(other.single("SELECT value FROM settings WHERE key = 'lA2'"), "120");
    EXPECT_EQ(other.single("SELECT value FROM settings WHERE key = 'Music'"), "0");
    EXPECT_EQ(logs.lines().size(), 2u);
    EXPECT_NE(logs.lines().back().find("wrote the 3 kept changes"), std::string::npos) << logs.lines().back();

    // Closed first, so that the values below can only come from the file.
    store.reset();
    auto reopened = open();
    EXPECT_EQ(reopened->getString("lA1"), "100");
    EXPECT_EQ(reopened->getString("lA2"), "120");
    EXPECT_EQ(reopened->getInt("Sound"), 1);
}

TEST_F(KeepsSaves, AWriteThatMeetsALockDuringPlayIsKept) {
    // Opened before the lock is taken, so here it is the write that meets the lock and not the
    // opening.
    auto store = open();
    store->setString("lA1", "100");
    OtherProgram other(path);
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    engine::LogCapture logs;
    store->setString("lA2", "90");
    EXPECT_EQ(store->getString("lA2"), "90");
    EXPECT_EQ(sqlite(store).pendingCount(), 1u);
    EXPECT_TRUE(logs.contains("keeping changes in memory"));
    ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
    // The clock has not moved since the failure, so closing writes the kept change without regard
    // to the half-second wait.
    store.reset();  // at exit at the latest
    EXPECT_EQ(other.single("SELECT value FROM settings WHERE key = 'lA2'"), "90");
    EXPECT_TRUE(logs.contains("wrote the 1 kept changes"));
}

TEST_F(KeepsSaves, KeptChangesStillLockedAtExitAreReported) {
    open()->setInt("LastPlayed", 1);
    OtherProgram other(path);
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    engine::LogCapture logs;
    {
        // The inner block ends the store while the other program still holds its lock, so the last
        // try at closing must fail too.
        auto store = open();
        store->setInt("LastPlayed", 5);
        // Drops the kept LastPlayed of 5, so one kept write is left to report, FirstTimeTutorial;
        // the erase itself is not counted.
        store->deleteAll();
        store->setInt("FirstTimeTutorial", 1);
        EXPECT_FALSE(store->hasKey("LastPlayed"));  // the erase comes before the kept write
    }
    EXPECT_TRUE(logs.contains("could not write 1 kept changes")) << logs.lines().back();
    ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
    // Neither the 5 nor the erase reached the file: the value from before the lock still stands.
    EXPECT_EQ(other.single("SELECT value FROM settings WHERE key = 'LastPlayed'"), "1");
}

TEST_F(KeepsSaves, AStoreOfANewerVersionIsUsedAsItIs) {
    {
        OtherProgram newer(path);
        // The extra column, index and table stand for things this version does not know. The file
        // keeps the key and value columns, which is enough to go on reading and writing it.
        for (const char* sql :
             {"CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL, changed INTEGER DEFAULT 0) "
              "WITHOUT ROWID",
              "CREATE INDEX settings_by_change ON settings (changed)", "CREATE TABLE history (entry TEXT)",
              "INSERT INTO settings (key, value, changed) VALUES ('lA1', '100', 7), ('Cloud', 'on', 8)",
              "PRAGMA application_id = 1299148654", "PRAGMA user_version = 3"})
            ASSERT_EQ(newer.exec(sql), SQLITE_OK) << sql;
    }
    engine::LogCapture logs;
    {
        auto store = open();
        sqlite(store);
        EXPECT_EQ(store->getString("lA1"), "100");
        store->setString("lA2", "80");
    }
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
    EXPECT_FALSE(anythingSetAside());
    OtherProgram after(path);
    EXPECT_EQ(after.single("PRAGMA user_version"), "3");
    EXPECT_EQ(after.single("SELECT value FROM settings WHERE key = 'Cloud'"), "on");
    EXPECT_EQ(after.single("SELECT value FROM settings WHERE key = 'lA2'"), "80");
    // Both the unknown table and the unknown index must outlive a run that also wrote a record.
    EXPECT_EQ(after.single("SELECT count(*) FROM sqlite_master WHERE name IN ('history', 'settings_by_change')"), "2");
}

TEST_F(KeepsSaves, AnExtraIndexOnOurTableIsIgnored) {
    open()->setString("lA1", "100");
    {
        OtherProgram other(path);
        ASSERT_EQ(other.exec("CREATE INDEX by_value ON settings (value)"), SQLITE_OK);
    }
    engine::LogCapture logs;
    EXPECT_EQ(open()->getString("lA1"), "100");
    EXPECT_TRUE(logs.lines().empty());
    EXPECT_FALSE(anythingSetAside());
}

TEST_F(KeepsSaves, ANewerVersionsFileWeCannotWriteIsLeftAlone) {
    {
        OtherProgram newer(path);
        // Unlike the newer file above, this one has no settings table, so there is nowhere to put
        // a record.
        for (const char* sql : {"CREATE TABLE settings2 (k TEXT, v TEXT)", "PRAGMA application_id = 1299148654",
                                "PRAGMA user_version = 2"})
            ASSERT_EQ(newer.exec(sql), SQLITE_OK) << sql;
    }
    engine::LogCapture logs;
    auto store = open();
    // A plain cast, because the sqlite() helper would throw on the very outcome wanted here.
    EXPECT_EQ(dynamic_cast<SqliteSettingsStore*>(store.get()), nullptr);
    EXPECT_TRUE(logs.contains("left as it is"));
    EXPECT_FALSE(anythingSetAside());
}

TEST_F(KeepsSaves, ADamagedStoreGivesUpEveryRecordStillReadable) {
    // Forty times one letter, going round the alphabet: level 0 gives a's, level 27 gives b's.
    // Neighbouring levels differ, so a value recovered under the wrong key shows.
    const auto valueOf = [](int level) { return std::string(40, static_cast<char>('a' + level % 26)); };
    {
        auto store = open();
        for (int level = 0; level < 400; ++level) store->setString("lA" + std::to_string(level), valueOf(level));
        store->setInt("LastPlayed", 399);
    }
    // What the damaged file itself still holds, with no backup to fill its gaps.
    std::filesystem::remove(SqliteSettingsStore::backupPath(path));
    std::string bytes = platform_test::readFile(path);
    const std::size_t pages = bytes.size() / 4096;
    ASSERT_GT(pages, 6u);
    // Scribble over one leaf in the middle of the table.
    const std::size_t page = pages / 2;
    // The page's first 8 bytes, a leaf's header, stay as they were, so it still passes for a leaf.
    // The cell pointers after it turn into 0xA5A5, or 42405, far outside a page of 4096 bytes.
    for (std::size_t i = page * 4096 + 8; i < page * 4096 + 4000; ++i) bytes[i] = static_cast<char>(0xA5);
    platform_test::writeFile(path, bytes);

    engine::LogCapture logs;
    auto store = open();
    sqlite(store);
    ASSERT_EQ(logs.lines().size(), 1u);
    const std::string& line = logs.lines()[0];
    EXPECT_TRUE(anythingSetAside());

    int kept = 0;
    for (int level = 0; level < 400; ++level) {
        const std::string key = "lA" + std::to_string(level);
        // A lost record is allowed, but one that is there must have its exact value.
        if (!store->hasKey(key)) continue;
        EXPECT_EQ(store->getString(key), valueOf(level)) << key;
        ++kept;
    }
    kept += store->getInt("LastPlayed") == 399 ? 1 : 0;
    // One page of 4 KiB holds under 80 of these records; the rest come through.
    EXPECT_GT(kept, 401 - 80);
    // At least one record must be missing, or the scribble hit nothing that mattered and the test
    // proved nothing.
    EXPECT_LT(kept, 401);
    EXPECT_NE(line.find("with the " + std::to_string(kept) + " records that could still be read"), std::string::npos)
        << line;
}

// A small disk of its own (a tmpfs), filled up by the test; needs the right to mount.
class FullDisk : public KeepsSaves {
protected:
    std::string disk = folder.file("disk");
    bool mounted = false;

    void SetUp() override {
        std::filesystem::create_directory(disk);
        // Mounting usually needs root, so a refusal skips the test rather than failing it.
        mounted = mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") == 0;
        if (!mounted) GTEST_SKIP() << "cannot mount a small disk here";
        // Moves the store onto the small disk; the inherited open() reads path at each call.
        path = disk + "/settings.sqlite";
    }
    void TearDown() override {
        // Runs after a skip as well, hence the check. The test's own stores are closed by now, so
        // no open file keeps the disk busy.
        if (mounted) umount(disk.c_str());
    }
    void fill() {
        std::FILE* f = std::fopen((disk + "/filler").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const std::string block(1024, 'x');
        // Without the flush after each block, fwrite could report success for bytes that are only
        // buffered, and the full disk would go unnoticed until later.
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
        }
        std::fclose(f);
    }
    void unfill() { std::filesystem::remove(disk + "/filler"); }
};

TEST_F(FullDisk, AFreshStoreNamesTheFullDisk) {
    fill();
    engine::LogCapture logs;
    auto store = open();
    ASSERT_EQ(logs.lines().size(), 1u);
    const std::string& line = logs.lines()[0];
    EXPECT_NE(line.find("setting up the settings table: database or disk is full"), std::string::npos) << line;
    // SQLite may roll back by itself when the disk is full, and a ROLLBACK after that fails with
    // this message. It must not hide the real cause.
    EXPECT_EQ(line.find("no transaction is active"), std::string::npos) << line;
}

TEST_F(FullDisk, AWriteOnAFullDiskIsKeptAndMadeOnceThereIsRoom) {
    auto store = open();
    store->setString("lA1", "100");
    fill();
    engine::LogCapture logs;
    // At 8000 bytes the value is larger than a 4 KiB page, so it cannot slip into room left in the
    // file's existing pages.
    store->setString("lA2", std::string(8000, 'y'));
    EXPECT_TRUE(logs.contains("database or disk is full")) << (logs.lines().empty() ? "" : logs.lines()[0]);
    EXPECT_EQ(sqlite(store).pendingCount(), 1u);
    unfill();
    // Takes the clock past the wait after the failure, so the next write tries the kept one again.
    now += 1;
    store->setInt("LastPlayed", 1);
    EXPECT_EQ(sqlite(store).pendingCount(), 0u);
    store.reset();
    EXPECT_EQ(open()->getString("lA2").size(), 8000u);
}

}  // namespace

namespace {

// Six records of a returning player, written in one run (whose end makes the backup).
void writeSixRecords(const std::function<std::unique_ptr<SettingsStore>()>& open) {
    auto store = open();
    store->setString("lA1", "111");
    store->setString("lA2", "110");
    store->setString("lA3", "000");
    store->setInt("LastPlayed", 2);
    store->setInt("FirstTimeTutorial", 1);
    store->setInt("language", 7);
}

void expectSixRecords(SettingsStore& store) {
    EXPECT_EQ(store.getString("lA1"), "111");
    EXPECT_EQ(store.getString("lA2"), "110");
    EXPECT_EQ(store.getString("lA3"), "000");
    EXPECT_EQ(store.getInt("LastPlayed"), 2);
    EXPECT_EQ(store.getInt("FirstTimeTutorial"), 1);
    EXPECT_EQ(store.getInt("language"), 7);
}

// One way to spoil the file, applied to its bytes in memory. The name becomes part of the test's
// name, so it must be unique and made of letters and digits.
struct PageDamage {
    const char* name;
    std::function<void(std::string& bytes)> spoil;
};

class DamagedFirstPage : public KeepsSaves, public ::testing::WithParamInterface<PageDamage> {};

TEST_P(DamagedFirstPage, RecoversEveryRecordOfTheLastBackup) {
    writeSixRecords([this] { return open(); });
    ASSERT_TRUE(std::filesystem::exists(SqliteSettingsStore::backupPath(path)));
    std::string bytes = platform_test::readFile(path);
    GetParam().spoil(bytes);
    platform_test::writeFile(path, bytes);

    engine::LogCapture logs;
    auto store = open();
    sqlite(store);
    EXPECT_TRUE(anythingSetAside());
    expectSixRecords(*store);
    // All six come from the backup, so none of these damages leaves the file a record to give.
    EXPECT_TRUE(logs.contains("6 of them from the backup")) << (logs.lines().empty() ? "" : logs.lines()[0]);
    store.reset();
    expectSixRecords(*open());  // written into the fresh store, not only kept in memory
}

// The first damage keeps SQLite's 100-byte header but destroys the schema behind it; the second
// destroys only that header; the third keeps both but cuts off the later pages, where the records
// are.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedFirstPage,
    ::testing::Values(PageDamage{"SchemaScribbledOver",
                                 [](std::string& bytes) {
                                     for (std::size_t i = 100; i < 4096; ++i) bytes[i] = static_cast<char>(0xA5);
                                 }},
                      PageDamage{"HeaderZeroed",
                                 [](std::string& bytes) { std::fill(bytes.begin(), bytes.begin() + 100, '\0'); }},
                      PageDamage{"CutToItsFirstPage", [](std::string& bytes) { bytes.resize(4096); }}),
    [](const ::testing::TestParamInfo<PageDamage>& p) { return std::string(p.param.name); });

TEST_F(KeepsSaves, TheBackupFillsOnlyWhatTheDamagedFileLost) {
    // Records long enough that one page of the table holds fewer than 80 of them.
    const std::string older(40, 'o'), newer(40, 'n');
    // Creates the table that the other program's INSERT below needs.
    open()->setInt("LastPlayed", 1);
    {
        OtherProgram other(path);
        // Counts from 0 to 399, giving 400 records, lA0 to lA399. The INSERT names no columns, so
        // it relies on the table having just key and value, in that order.
        ASSERT_EQ(other.exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 399) "
                             "INSERT INTO settings SELECT 'lA' || i, '" +
                             older + "' FROM n"),
                  SQLITE_OK);
    }
    open()->setInt("LastPlayed", 2);  // a run that changed the store: its end backs all 401 up
    {
        // Changed since the backup: the file holds the newer records.
        OtherProgram other(path);
        // Made behind the store's back, so no new backup follows. GLOB minds upper and lower case
        // and leaves LastPlayed alone, where LIKE 'lA%' would match it too.
        ASSERT_EQ(other.exec("UPDATE settings SET value = '" + newer + "' WHERE key GLOB 'lA*'"), SQLITE_OK);
    }
    std::string bytes = platform_test::readFile(path);
    const std::size_t page = bytes.size() / 4096 / 2;
    for (std::size_t i = page * 4096 + 8; i < page * 4096 + 4000; ++i) bytes[i] = static_cast<char>(0xA5);
    platform_test::writeFile(path, bytes);

    auto store = open();
    int fromFile = 0, fromBackup = 0;
    for (int level = 0; level < 400; ++level) {
        const std::string value = store->getString("lA" + std::to_string(level));
        fromFile += value == newer ? 1 : 0;
        fromBackup += value == older ? 1 : 0;
    }
    // A record that is missing or garbled counts for neither side and leaves the sum short of 400.
    EXPECT_EQ(fromFile + fromBackup, 400) << "every record is back";
    EXPECT_GT(fromBackup, 0) << "those of the damaged page from the backup";
    EXPECT_GT(fromFile, 400 - 80) << "the rest as the damaged file still holds them";
    EXPECT_EQ(store->getInt("LastPlayed"), 2);
}

TEST_F(KeepsSaves, TheBackupIsMadeAfterARunThatChangedTheStoreOnly) {
    const std::string backup = SqliteSettingsStore::backupPath(path);
    writeSixRecords([this] { return open(); });
    ASSERT_TRUE(std::filesystem::exists(backup));
    // Removed so that a backup seen later can only come from a later run.
    std::filesystem::remove(backup);
    {
        auto store = open();
        expectSixRecords(*store);  // reads only
    }
    EXPECT_FALSE(std::filesystem::exists(backup));
    open()->setString("lA4", "000");
    ASSERT_TRUE(std::filesystem::exists(backup));
    OtherProgram copy(backup);
    EXPECT_EQ(copy.single("SELECT value FROM settings WHERE key = 'lA4'"), "000");
    // The last run wrote only lA4, yet the backup holds the older records as well: it copies the
    // whole store, not just the changes.
    EXPECT_EQ(copy.single("SELECT value FROM settings WHERE key = 'lA1'"), "111");
    EXPECT_FALSE(std::filesystem::exists(backup + ".new"));
}

TEST_F(KeepsSaves, ALockedStartIsToldAtOnceAndReadOnceTheFileIsFree) {
    writeSixRecords([this] { return open(); });
    OtherProgram other(path);
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    timing.busyTimeoutMs = 60000;  // only the exit's write may wait; the opening never does
    auto store = open();
    EXPECT_TRUE(store->locked());
    EXPECT_FALSE(store->hasKey("lA1")) << "nothing of it can be read yet";
    // A try while the lock is held fails and leaves the store as it was, ready for another.
    EXPECT_FALSE(store->tryOpenAgain());
    EXPECT_TRUE(store->locked());

    ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
    // The clock has stood still since the opening, so this call does not wait for any time to
    // pass. The same store object then serves the file's records.
    EXPECT_TRUE(store->tryOpenAgain());
    EXPECT_FALSE(store->locked());
    expectSixRecords(*store);
}

}  // namespace
