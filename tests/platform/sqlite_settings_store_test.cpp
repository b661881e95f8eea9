// The SQLite store on disk: values outlive the process, and unreadable files are set aside.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/platform/log.h"
#include "engine/platform/memory_settings_store.h"
#include "engine/platform/random.h"
#include "engine/platform/sqlite_settings_store.h"
#include "temp_folder.h"

namespace {

using engine::SettingsStore;
using engine::SqliteSettingsStore;
using platform_test::readFile;
using platform_test::writeFile;

// 2023-11-14 22:13:20 UTC
constexpr std::time_t kFixedTime = 1700000000;
// kFixedTime in the form used in the names of set-aside files: date, dash, time of day, in UTC.
const char* const kFixedStamp = "20231114-221320";

// Passed to open so that the name of a set-aside file can be known in advance.
SqliteSettingsStore::Clock fixedClock() {
    return [] { return kFixedTime; };
}

// open hands back a memory store when it cannot use the file, so the dynamic type tells which of
// the two a test got.
bool isSqlite(const std::unique_ptr<SettingsStore>& store) {
    return dynamic_cast<SqliteSettingsStore*>(store.get()) != nullptr;
}

// Builds test databases by hand, the way another program might have left them.
void runSql(const std::string& path, const std::vector<std::string>& statements) {
    sqlite3* db = nullptr;
    // Creates the file if it is missing. A failing ASSERT leaves only this function, and the
    // calling test goes on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    for (const std::string& sql : statements) {
        sqlite3_stmt* statement = nullptr;
        // sqlite3_prepare_v2 compiles just the first statement of its text, which is why the
        // statements come as separate strings.
        ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
        int code;
        // Rows are passed over; what counts is that the statement ends with SQLITE_DONE.
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        }
        EXPECT_EQ(code, SQLITE_DONE) << sql;
        // sqlite3_close refuses to close a connection that still has unfinalized statements.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
}

std::string randomBytes(std::uint64_t seed, std::size_t size) {
    engine::Random random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random.range(256));
    return bytes;
}

// The members are initialized in the order they are declared, and each path is built from the
// member before it, so the order must stay.
class SqliteStoreTest : public ::testing::Test {
protected:
    platform_test::TempFolder folder;
    std::string path = folder.file("settings.sqlite");
    // Holds only for stores opened with fixedClock; with the default clock the stamp would be
    // another.
    std::string asidePath = path + ".damaged-" + kFixedStamp;
};

TEST_F(SqliteStoreTest, ValuesSurviveClosingAndReopening) {
    {
        // The inner scope destroys the store, so the second open below reads from the file and not
        // through a connection that is still open.
        auto store = SqliteSettingsStore::open(path);
        ASSERT_TRUE(isSqlite(store));
        store->setString("lA3", "110");
        store->setInt("LastPlayed", 3);
        store->setInt("language", 0);
        store->setString("digits", "42");
        store->setInt("erased later", 1);
        // The second write under the same key replaces the kind as well as the value: a number
        // becomes a text.
        store->setString("erased later", "now text");
    }
    ASSERT_TRUE(std::filesystem::is_regular_file(path));
    auto store = SqliteSettingsStore::open(path);
    ASSERT_TRUE(isSqlite(store));
    EXPECT_EQ(store->getString("lA3"), "110");
    EXPECT_EQ(store->getInt("LastPlayed", -1), 3);
    EXPECT_TRUE(store->hasKey("language"));
    // The default of -1 tells a stored 0 apart from a missing key.
    EXPECT_EQ(store->getInt("language", -1), 0);
    // The kind of each value is kept on disk too.
    EXPECT_EQ(store->getInt("digits", -1), -1);
    EXPECT_EQ(store->getString("LastPlayed", "none"), "none");
    EXPECT_EQ(store->getString("erased later"), "now text");
    EXPECT_FALSE(store->hasKey("FirstTimeTutorial"));
}

TEST_F(SqliteStoreTest, EraseAllIsKeptAfterReopening) {
    {
        auto store = SqliteSettingsStore::open(path);
        store->setInt("LastPlayed", 5);
        store->setString("lA5", "100");
        store->deleteAll();
        // Written after the erase, to show that deleteAll leaves a store that still takes values
        // and that only the earlier ones are gone.
        store->setInt("language", 2);
    }
    auto store = SqliteSettingsStore::open(path);
    EXPECT_FALSE(store->hasKey("LastPlayed"));
    EXPECT_FALSE(store->hasKey("lA5"));
    EXPECT_EQ(store->getInt("language"), 2);
}

// Both connections are open before the write, so the value can reach the reader only if the writer
// commits at once and the reader looks in the file instead of keeping a copy from when it opened.
TEST_F(SqliteStoreTest, AWriteIsVisibleToASecondConnectionAtOnce) {
    auto writer = SqliteSettingsStore::open(path);
    auto reader = SqliteSettingsStore::open(path);
    ASSERT_TRUE(isSqlite(writer) && isSqlite(reader));
    writer->setString("lA1", "111");
    EXPECT_EQ(reader->getString("lA1"), "111");
    writer->deleteAll();
    EXPECT_FALSE(reader->hasKey("lA1"));
}

// The game can be killed at any moment; what it wrote before must be on disk.
TEST_F(SqliteStoreTest, WritesSurviveAKilledProcess) {
    // The child sends one byte through this pipe once its writes are done, so the parent kills it
    // after the writes and not during them.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        auto store = SqliteSettingsStore::open(path);
        store->setString("lA7", "101");
        store->setInt("LastPlayed", 7);
        store->setInt("FirstTimeTutorial", 1);
        const char done = isSqlite(store) ? 'y' : 'n';
        // _exit ends the child without running the test program's own exit work a second time.
        if (write(ready[1], &done, 1) != 1) _exit(2);
        // Wait to be killed, the store still open and never closed.
        for (;;) pause();
    }
    // The parent has to close its copy of the write end: if the child died early, read would
    // otherwise wait forever instead of returning 0.
    close(ready[1]);
    char answer = 0;
    const ssize_t got = read(ready[0], &answer, 1);
    close(ready[0]);
    // SIGKILL cannot be caught, so no destructor runs and the store is never closed properly. The
    // checks on the answer wait until the child is killed and reaped, so that a failure there
    // leaves no process behind.
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(got, 1);
    ASSERT_EQ(answer, 'y');
    // Shows that the child was ended by the signal with its store open, and did not exit by
    // itself.
    ASSERT_TRUE(WIFSIGNALED(status));

    auto store = SqliteSettingsStore::open(path);
    ASSERT_TRUE(isSqlite(store));
    EXPECT_EQ(store->getString("lA7"), "101");
    EXPECT_EQ(store->getInt("LastPlayed"), 7);
    EXPECT_EQ(store->getInt("FirstTimeTutorial"), 1);
}

// One way of spoiling a settings file: make writes it at the given path, and name becomes part of
// the test's name.
struct DamagedFile {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* reason;  // part of the logged reason
};

// The rows go from bytes that are no database at all, through sound databases of another make, to
// a real store with a broken page. In the second row the explicit length 16 keeps the zero byte
// that ends SQLite's header text, and 16 + 4080 bytes fill exactly one page of 4096.
const DamagedFile kDamagedFiles[] = {
    {"RandomBytes", [](const std::string& path) { writeFile(path, randomBytes(11, 5000)); }, "SQLite header"},
    {"SqliteHeaderThenGarbage",
     [](const std::string& path) { writeFile(path, std::string("SQLite format 3\0", 16) + randomBytes(12, 4080)); },
     "could not read"},
    {"ForeignSchema",
     [](const std::string& path) {
         // This is a sound database that SQLite opens without complaint, so only a look at its
         // tables can tell that it is foreign.
         runSql(path, {"CREATE TABLE players (name TEXT, score INTEGER)", "INSERT INTO players VALUES ('ada', 3)"});
     },
     "not a settings store of this game"},
    {"ForeignTableNamedSettings",
     [](const std::string& path) { runSql(path, {"CREATE TABLE settings (name TEXT, data BLOB)"}); },
     "not a settings store of this game"},
    {"OurSchemaWithAStrangerTrigger",
     [](const std::string& path) {
         // The settings table and both marks match the store's own, so the extra table and trigger
         // are all that gives the file away. Such a trigger would run on every insert into
         // settings.
         runSql(path, {"CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
                       "CREATE TABLE spy (key TEXT)",
                       "CREATE TRIGGER copy AFTER INSERT ON settings BEGIN INSERT INTO spy VALUES (new.key); END",
                       "PRAGMA application_id = 1299148654", "PRAGMA user_version = 1"});
     },
     "besides the table"},
    {"OurSchemaWithOtherColumns",
     [](const std::string& path) {
         // Here the marks match but the second column is number instead of value, so the marks
         // alone must not be enough to accept a file.
         runSql(path, {"CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, number INTEGER) WITHOUT ROWID",
                       "PRAGMA application_id = 1299148654", "PRAGMA user_version = 1"});
     },
     "other columns"},
    {"OurStoreWithADamagedPage",
     [](const std::string& path) {
         {
             // 400 values of 40 bytes make 16000 bytes, more than three pages of 4096, so the
             // table is sure to spread beyond its first page. The scope closes the store before
             // its file is read and changed.
             auto store = SqliteSettingsStore::open(path);
             for (int level = 0; level < 400; ++level)
                 store->setString("lA" + std::to_string(level), std::string(40, static_cast<char>('a' + level % 26)));
         }
         // What the damaged file itself still holds, with no backup to fill its gaps.
         std::filesystem::remove(SqliteSettingsStore::backupPath(path));
         std::string bytes = readFile(path);
         // Page 2 starts at byte 4096. The loop below overwrites bytes 4104 to 6143 and leaves the
         // first 8 bytes of the page as they were, so the damage lies in the page's contents and
         // not in the file's header.
         ASSERT_GT(bytes.size(), 3u * 4096u);
         // Scribble over the middle of page 2, a b-tree page of the table.
         for (std::size_t i = 4096 + 8; i < 4096 + 2048; ++i) bytes[i] = static_cast<char>(0xA5);
         writeFile(path, bytes);
     },
     "malformed"},
};

// GoogleTest finds this function by its argument type and prints the row's name in messages
// instead of the raw bytes of the struct.
void PrintTo(const DamagedFile& d, std::ostream* out) { *out << d.name; }

class DamagedStoreTest : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(DamagedStoreTest, IsSetAsideWithItsBytesAndAFreshStoreWorks) {
    platform_test::TempFolder folder;
    const std::string path = folder.file("settings.sqlite");
    const std::string aside = path + ".damaged-" + kFixedStamp;
    GetParam().make(path);
    // Read before the store is opened, because opening moves the file away.
    const std::string original = readFile(path);
    ASSERT_FALSE(original.empty());

    // Capturing starts only after the file is made, so anything logged while building it does not
    // count towards the single line expected below.
    engine::LogCapture logs;
    auto store = SqliteSettingsStore::open(path, fixedClock());
    ASSERT_TRUE(isSqlite(store));
    EXPECT_EQ(readFile(aside), original);
    ASSERT_EQ(logs.lines().size(), 1u) << (logs.lines().empty() ? "" : logs.lines().back());
    const std::string& line = logs.lines().front();
    EXPECT_NE(line.find("\"" + path + "\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"" + aside + "\""), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;

    // In the damaged-page row lA1 was among the 400 keys written, yet it has to read as missing
    // after the damage.
    EXPECT_FALSE(store->hasKey("lA1"));
    store->setString("lA1", "100");
    // Closes the store so that the next open starts from the file. That open must accept the fresh
    // store: the set-aside copy stays the same and no second line is logged.
    store.reset();
    auto reopened = SqliteSettingsStore::open(path, fixedClock());
    ASSERT_TRUE(isSqlite(reopened));
    EXPECT_EQ(reopened->getString("lA1"), "100");
    EXPECT_EQ(readFile(aside), original);
    EXPECT_EQ(logs.lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedStoreTest, ::testing::ValuesIn(kDamagedFiles),
                         [](const ::testing::TestParamInfo<DamagedFile>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(SqliteStoreTest, ASecondDamageInTheSameSecondGetsItsOwnName) {
    engine::LogCapture logs;
    writeFile(path, "first damaged file");
    // The returned store is a temporary, destroyed at the end of this statement, so the file is
    // closed before the next line overwrites it.
    SqliteSettingsStore::open(path, fixedClock());
    writeFile(path, "second damaged file");
    auto store = SqliteSettingsStore::open(path, fixedClock());
    EXPECT_TRUE(isSqlite(store));
    EXPECT_EQ(readFile(asidePath), "first damaged file");
    // The clock gives both files the same stamp, so the first keeps the plain name and the second
    // gets "-2" instead of replacing it.
    EXPECT_EQ(readFile(asidePath + "-2"), "second damaged file");
    // The closing quote in the search makes sure that the logged path ends in "-2".
    EXPECT_TRUE(logs.contains(asidePath + "-2\""));
}

// SQLite finds its side files by the database's name. A journal left behind could be replayed into
// the fresh store, so both files have to move along, named after the set-aside file.
TEST_F(SqliteStoreTest, TheJournalsOfADamagedFileMoveWithIt) {
    writeFile(path, randomBytes(3, 3000));
    writeFile(path + "-journal", "journal bytes");
    writeFile(path + "-wal", "wal bytes");
    engine::LogCapture logs;
    auto store = SqliteSettingsStore::open(path, fixedClock());
    EXPECT_TRUE(isSqlite(store));
    EXPECT_EQ(readFile(asidePath + "-journal"), "journal bytes");
    EXPECT_EQ(readFile(asidePath + "-wal"), "wal bytes");
    EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
    // The fresh store must not pick up (or delete) the old journal.
    EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
}

// SQLite takes a file of zero bytes for a new, empty database, so there is nothing to save and
// nothing to log.
TEST_F(SqliteStoreTest, AnEmptyFileBecomesAStoreWithoutBeingSetAside) {
    writeFile(path, "");
    engine::LogCapture logs;
    auto store = SqliteSettingsStore::open(path, fixedClock());
    ASSERT_TRUE(isSqlite(store));
    store->setInt("LastPlayed", 2);
    EXPECT_TRUE(logs.lines().empty());
    EXPECT_FALSE(std::filesystem::exists(asidePath));
}

TEST_F(SqliteStoreTest, WhenNoAsideNameIsFreeTheFileStaysAndMemoryServes) {
    writeFile(path, "damaged");
    writeFile(asidePath, "older aside");
    // With the plain name this makes 1000 taken names, the last ending in "-1000". The store must
    // then give up, overwriting neither an older copy nor the damaged file.
    for (int n = 2; n <= 1000; ++n) writeFile(asidePath + "-" + std::to_string(n), "older aside");
    engine::LogCapture logs;
    auto store = SqliteSettingsStore::open(path, fixedClock());
    EXPECT_NE(dynamic_cast<engine::MemorySettingsStore*>(store.get()), nullptr);
    EXPECT_EQ(readFile(path), "damaged");
    EXPECT_EQ(readFile(asidePath), "older aside");
    EXPECT_EQ(readFile(asidePath + "-1000"), "older aside");
    EXPECT_TRUE(logs.contains("in memory"));
    store->setInt("LastPlayed", 4);
    EXPECT_EQ(store->getInt("LastPlayed"), 4);
}

TEST_F(SqliteStoreTest, AFolderInTheWayGivesAMemoryStore) {
    std::filesystem::create_directory(path);
    engine::LogCapture logs;
    auto store = SqliteSettingsStore::open(path, fixedClock());
    EXPECT_NE(dynamic_cast<engine::MemorySettingsStore*>(store.get()), nullptr);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    // A folder is left where it is and not renamed out of the way as a damaged file would be.
    EXPECT_FALSE(std::filesystem::exists(asidePath));
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines().front().find("not a regular file"), std::string::npos) << logs.lines().front();
}

TEST_F(SqliteStoreTest, AMissingFolderGivesAMemoryStore) {
    engine::LogCapture logs;
    // None of the parent folders exist, so no database file can be created at this path.
    const std::string nowhere = folder.file("no/such/folder/settings.sqlite");
    auto store = SqliteSettingsStore::open(nowhere);
    EXPECT_NE(dynamic_cast<engine::MemorySettingsStore*>(store.get()), nullptr);
    EXPECT_TRUE(logs.contains("\"" + nowhere + "\""));
    EXPECT_TRUE(logs.contains("in memory"));
}

TEST_F(SqliteStoreTest, AnEmptyPathGivesAMemoryStore) {
    engine::LogCapture logs;
    auto store = SqliteSettingsStore::open("");
    EXPECT_NE(dynamic_cast<engine::MemorySettingsStore*>(store.get()), nullptr);
    EXPECT_TRUE(logs.contains("no path"));
}

TEST_F(SqliteStoreTest, TheFileIsMarkedAsOursWithOneTable) {
    // The temporary store is closed at the end of this statement, before the file is examined
    // through SQLite directly.
    SqliteSettingsStore::open(path)->setInt("LastPlayed", 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    auto single = [db](const char* sql) {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK);
        // The text belongs to the statement and is gone after sqlite3_finalize, so it is copied
        // into a string first. Numbers arrive as text too, which is why the checks below compare
        // strings.
        std::string value = sqlite3_step(statement) == SQLITE_ROW
                                ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                                : "(no row)";
        sqlite3_finalize(statement);
        return value;
    };
    EXPECT_EQ(single("PRAGMA application_id"), "1299148654");
    EXPECT_EQ(single("PRAGMA user_version"), "1");
    // WAL mode is recorded in the file itself, so this new connection would report it if the store
    // had switched to it.
    EXPECT_EQ(single("PRAGMA journal_mode"), "delete");
    // sqlite_master lists indexes and triggers as well as tables. An ordinary table with a text
    // primary key would add an automatic index here, so the single name also shows that there is
    // none.
    EXPECT_EQ(single("SELECT group_concat(name) FROM sqlite_master"), "settings");
    // typeof gives the type of the stored value itself, which is how a number stays distinct from
    // a text with the same digits.
    EXPECT_EQ(single("SELECT typeof(value) FROM settings WHERE key = 'LastPlayed'"), "integer");
    sqlite3_close(db);
}

}  // namespace
