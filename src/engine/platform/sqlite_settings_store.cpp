// Settings in SQLite: one table of key -> value, where the value's SQLite type (INTEGER or
// TEXT) says which kind the key holds. Every statement is prepared and takes the key and value
// as bound parameters; each write is its own transaction with a full sync, so a killed game
// keeps everything written before the kill.
#include "engine/platform/sqlite_settings_store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "engine/platform/file_aside.h"
#include "engine/platform/log.h"
#include "engine/platform/log_quote.h"
#include "engine/platform/memory_settings_store.h"
#include "engine/platform/sqlite_salvage.h"
#include "engine/platform/sqlite_statement.h"

namespace engine {

namespace {

// Marks the file as ours ("Moon"), so a database of some other program is never mistaken for
// an empty store of ours.
constexpr std::int64_t kApplicationId = 0x4D6F6F6E;
constexpr std::int64_t kSchemaVersion = 1;
// Retries of a locked store during play wait this long at most, so a frame never stalls long.
constexpr int kRetryBusyTimeoutMs = 20;
// Between retries of a locked store: the first wait, doubled after each failure up to the last.
constexpr double kFirstRetrySeconds = 0.5;
constexpr double kLongestRetrySeconds = 30.0;

// "value" has no declared type, so SQLite keeps each value as the type it was written with.
// WITHOUT ROWID: the key is the table's own b-tree, so the file holds exactly one object.
const char* const kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

enum class Failure {
    None,
    Unreadable,  // the file is there but is no usable settings database: set it aside
    Unusable,    // the file cannot be opened or written at all: nothing to set aside
    Locked,      // another program holds the file: try again later
};

bool meansUnreadable(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool meansLocked(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string describe(sqlite3* db, int code) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return text + " (SQLite code " + std::to_string(code) + ")";
}

struct DatabaseHandle {
    sqlite3* db = nullptr;
    DatabaseHandle() = default;
    ~DatabaseHandle() { sqlite3_close_v2(db); }
    DatabaseHandle(const DatabaseHandle&) = delete;
    DatabaseHandle& operator=(const DatabaseHandle&) = delete;
};

// Runs a statement without parameters to its end and keeps the first column of every row as
// text. Returns SQLITE_OK or the failing code.
int runQuery(sqlite3* db, const char* sql, std::vector<std::string>* rows = nullptr) {
    SqliteStatement statement;
    int code = statement.prepare(db, sql);
    if (code != SQLITE_OK) return code;
    while ((code = statement.step()) == SQLITE_ROW)
        if (rows) rows->push_back(statement.columnText(0));
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

// Runs a statement that answers one number (a pragma) and keeps it.
int queryNumber(sqlite3* db, const char* sql, std::int64_t& value) {
    SqliteStatement statement;
    int code = statement.prepare(db, sql);
    if (code != SQLITE_OK) return code;
    value = 0;
    while ((code = statement.step()) == SQLITE_ROW) value = statement.columnInt(0);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

struct Check {
    Failure failure = Failure::None;
    std::string reason;
};

Check fromCode(sqlite3* db, int code, const char* doing) {
    Check check;
    check.failure = meansLocked(code)       ? Failure::Locked
                    : meansUnreadable(code) ? Failure::Unreadable
                                            : Failure::Unusable;
    check.reason = std::string(doing) + ": " + describe(db, code);
    return check;
}

// Runs statements in one immediate transaction; on a failure rolls back and names the failing one's
// fault (read before the rollback, which would put its own message in its place).
Check inTransaction(sqlite3* db, const std::vector<const char*>& steps, const char* doing) {
    for (const char* sql : steps) {
        const int code = runQuery(db, sql);
        if (code != SQLITE_OK) {
            Check check = fromCode(db, code, doing);
            runQuery(db, "ROLLBACK");
            return check;
        }
    }
    return {};
}

Check createSchema(sqlite3* db) {
    // One immediate transaction, so two games starting at once cannot both set up the file.
    static_assert(kApplicationId == 1299148654 && kSchemaVersion == 1, "keep the pragmas below in step");
    return inTransaction(db,
                         {"BEGIN IMMEDIATE", kCreateTable, "PRAGMA application_id = 1299148654",
                          "PRAGMA user_version = 1", "COMMIT"},
                         "setting up the settings table");
}

// Decides whether the open file is an empty database (then sets it up), our settings store,
// or something we must not touch.
Check checkContents(sqlite3* db) {
    std::int64_t applicationId = 0;
    std::int64_t schemaVersion = 0;
    int code = queryNumber(db, "PRAGMA application_id", applicationId);
    if (code != SQLITE_OK) return fromCode(db, code, "reading the file header");
    code = queryNumber(db, "PRAGMA user_version", schemaVersion);
    if (code != SQLITE_OK) return fromCode(db, code, "reading the schema version");

    std::vector<std::string> problems;
    code = runQuery(db, "PRAGMA quick_check", &problems);
    if (code != SQLITE_OK) return fromCode(db, code, "checking the file");
    if (problems.size() != 1 || problems.front() != "ok") {
        Check check{Failure::Unreadable, "the integrity check failed: "};
        check.reason += problems.empty() ? std::string("no answer") : problems.front();
        return check;
    }

    std::vector<std::string> objects;
    code = runQuery(db, "SELECT type || ' ' || name FROM sqlite_master ORDER BY type, name", &objects);
    if (code != SQLITE_OK) return fromCode(db, code, "reading the schema");

    if (applicationId == 0 && schemaVersion == 0 && objects.empty()) return createSchema(db);

    if (applicationId != kApplicationId || schemaVersion < kSchemaVersion)
        return {Failure::Unreadable, "it is not a settings store of this game (application id " +
                                         std::to_string(applicationId) + ", schema version " +
                                         std::to_string(schemaVersion) + ")"};
    // A later version of the game wrote it: it is used as it stands, never changed in form nor set
    // aside, so that going back a version and forward again loses nothing.
    const bool newer = schemaVersion > kSchemaVersion;
    const Failure refusal = newer ? Failure::Unusable : Failure::Unreadable;
    const std::string whose =
        newer ? " (written by a newer version, schema version " + std::to_string(schemaVersion) + "; left as it is)"
              : "";
    // Our table, and indexes on it; a trigger or view slipped into the file could act on our writes.
    std::size_t tables = 0;
    for (const std::string& object : objects) {
        if (object == "table settings") ++tables;
        else if (object.rfind("index ", 0) == 0 || (newer && object.rfind("table ", 0) == 0)) continue;
        else return {refusal, "the schema holds " + object + " besides the table \"settings\"" + whose};
    }
    if (tables != 1) return {refusal, "the schema lacks the table \"settings\"" + whose};
    std::vector<std::string> columns;
    code = runQuery(db, "SELECT name FROM pragma_table_info('settings') ORDER BY cid", &columns);
    if (code != SQLITE_OK) return fromCode(db, code, "reading the settings table");
    const bool ours = newer ? columns.size() >= 2 && columns[0] == "key" && columns[1] == "value"
                            : columns == std::vector<std::string>{"key", "value"};
    if (!ours) return {refusal, "the settings table has other columns than \"key\" and \"value\"" + whose};
    return {};
}

}  // namespace

struct SqliteSettingsStore::Connection {
    DatabaseHandle handle;  // declared first: closed after the statements are finalized
    SqliteStatement select;
    SqliteStatement write;
    SqliteStatement eraseAll;
};

namespace {

// A file that does not even start like a database is set aside before SQLite opens it: SQLite
// would otherwise treat a journal lying next to it as its own and might delete it.
bool lacksDatabaseHeader(const std::string& path) {
    static const char header[] = "SQLite format 3";  // and its terminating zero: 16 bytes
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char start[sizeof header] = {};
    const std::size_t got = std::fread(start, 1, sizeof start, file);
    std::fclose(file);
    return got > 0 && (got < sizeof header || std::memcmp(start, header, sizeof header) != 0);
}

// Opens path into db and makes sure it is (or now is) a settings store of ours.
Check openConnection(const std::string& path, sqlite3*& db, int busyTimeoutMs) {
    struct stat info;
    if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return {Failure::Unusable, "it is not a regular file"};
    if (lacksDatabaseHeader(path)) return {Failure::Unreadable, "it does not start with the SQLite header"};

    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE;
    int code = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (code != SQLITE_OK) return fromCode(db, code, "opening it");
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // The file comes from the player's disk: refuse the tricks a crafted database could play.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);

    Check check = checkContents(db);
    if (check.failure != Failure::None) return check;

    // A rollback journal with full syncs: every autocommitted write is on disk when it returns.
    code = runQuery(db, "PRAGMA journal_mode = DELETE");
    if (code != SQLITE_OK) return fromCode(db, code, "choosing the journal mode");
    code = runQuery(db, "PRAGMA synchronous = FULL");
    if (code != SQLITE_OK) return fromCode(db, code, "choosing full syncs");
    if (sqlite3_db_readonly(db, "main") == 1)
        log("settings: " + quotedForLog(path) + " is read-only; changes made in this run will not be kept");
    return {};
}

// Opens the file and prepares the store's statements.
Check connect(const std::string& path, int busyTimeoutMs, std::unique_ptr<SqliteSettingsStore::Connection>& out) {
    auto connection = std::make_unique<SqliteSettingsStore::Connection>();
    Check check = openConnection(path, connection->handle.db, busyTimeoutMs);
    if (check.failure != Failure::None) return check;
    sqlite3* db = connection->handle.db;
    int code = connection->select.prepare(db, "SELECT value FROM settings WHERE key = ?1");
    if (code == SQLITE_OK)
        code = connection->write.prepare(db, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)");
    if (code == SQLITE_OK) code = connection->eraseAll.prepare(db, "DELETE FROM settings");
    if (code != SQLITE_OK) return fromCode(db, code, "preparing the settings statements");
    out = std::move(connection);
    return {};
}

// Opens without waiting for a lock, then waits as long as the timing says for each write.
Check connectNow(const std::string& path, const SqliteStoreTiming& timing,
                 std::unique_ptr<SqliteSettingsStore::Connection>& out) {
    Check check = connect(path, timing.openTimeoutMs, out);
    if (check.failure == Failure::None) sqlite3_busy_timeout(out->handle.db, timing.busyTimeoutMs);
    return check;
}

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(std::unique_ptr<Connection> connection, std::string path, Timing timing)
    : connection_(std::move(connection)), path_(std::move(path)), timing_(std::move(timing)) {
    if (!timing_.seconds) timing_.seconds = steadySeconds;
}

SqliteSettingsStore::~SqliteSettingsStore() {
    if (hasPending()) {
        const std::size_t count = pending_.size();
        if (writePending(timing_.busyTimeoutMs)) {
            log("settings: wrote the " + std::to_string(count) + " kept changes to " + quotedForLog(path_) +
                " at exit");
        } else {
            log("settings: could not write " + std::to_string(count) + " kept changes to " + quotedForLog(path_) +
                " at exit: " + pendingError_ + "; they are lost");
        }
    }
    if (changed_ && connection_) writeBackup();
}

void SqliteSettingsStore::writeBackup() {
    const std::string backup = backupPath(path_);
    const std::string scratch = backup + ".new";
    std::remove(scratch.c_str());
    sqlite3* copy = nullptr;
    int code = sqlite3_open_v2(scratch.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_backup* job = sqlite3_backup_init(copy, "main", connection_->handle.db, "main");
        if (!job) {
            code = sqlite3_errcode(copy);
        } else {
            const int stepped = sqlite3_backup_step(job, -1);
            code = sqlite3_backup_finish(job);
            if (stepped != SQLITE_DONE) code = stepped;
        }
    }
    // A copy that does not check out whole never replaces the backup before it.
    std::vector<std::string> problems;
    if (code == SQLITE_OK) code = runQuery(copy, "PRAGMA quick_check", &problems);
    const std::string why = code != SQLITE_OK ? describe(copy, code) : "the copy failed its check";
    sqlite3_close_v2(copy);
    if (code == SQLITE_OK && problems == std::vector<std::string>{"ok"} &&
        std::rename(scratch.c_str(), backup.c_str()) == 0)
        return;
    std::remove(scratch.c_str());
    log("settings: could not back up " + quotedForLog(path_) + " to " + quotedForLog(backup) + ": " + why +
        "; the backup before stays");
}

bool SqliteSettingsStore::tryOpenAgain() {
    if (!locked()) return true;
    std::unique_ptr<Connection> connection;
    const Check check = connectNow(path_, timing_, connection);
    if (check.failure == Failure::Locked) return false;
    if (check.failure != Failure::None) {
        // Set aside and salvaged at the next start, never overwritten in this one.
        unusable_ = true;
        log("settings: " + quotedForLog(path_) + " could not be used once it was free (" + check.reason +
            "); keeping settings in memory for this run only");
        return true;
    }
    connection_ = std::move(connection);
    waitingForFile_ = false;
    log("settings: " + quotedForLog(path_) + " is free now");
    if (hasPending()) {
        const std::size_t count = pending_.size();
        if (writePending(kRetryBusyTimeoutMs))
            log("settings: wrote the " + std::to_string(count) + " kept changes to " + quotedForLog(path_));
        else scheduleRetry();
    }
    return true;
}

std::unique_ptr<SettingsStore> SqliteSettingsStore::open(const std::string& path, const Clock& clock,
                                                         const Timing& timing) {
    if (path.empty()) {
        log("settings: could not use \"\" (no path was given); keeping settings in memory for this run only");
        return std::make_unique<MemorySettingsStore>();
    }
    std::unique_ptr<Connection> connection;
    Check check = connectNow(path, timing, connection);
    if (check.failure == Failure::None)
        return std::unique_ptr<SettingsStore>(new SqliteSettingsStore(std::move(connection), path, timing));

    if (check.failure == Failure::Locked) {
        // Nothing is thrown away or made up: the game waits for the file (tryOpenAgain) before it
        // reads, and changes made meanwhile wait in memory for it.
        log("settings: " + quotedForLog(path) + " is locked by another program (" + check.reason +
            "); trying again until it is free, keeping changes in memory meanwhile");
        auto store = std::unique_ptr<SqliteSettingsStore>(new SqliteSettingsStore(nullptr, path, timing));
        store->waitingForFile_ = true;
        store->scheduleRetry();
        return store;
    }

    std::string reason = check.reason;
    if (check.failure == Failure::Unreadable) {
        const std::time_t now = clock ? clock() : std::time(nullptr);
        const AsideResult aside = moveAside(path, asideTimestamp(now));
        if (!aside.moved) {
            reason += "; setting it aside failed: " + aside.error;
        } else {
            // What the damaged file still holds, then, for the keys it lost, the last backup's.
            std::vector<SettingsRecord> salvaged = salvageSettings(aside.asidePath);
            std::set<std::string> found;
            for (const SettingsRecord& record : salvaged) found.insert(record.key);
            std::size_t fromBackup = 0;
            for (SettingsRecord& record : salvageSettings(backupPath(path)))
                if (found.insert(record.key).second) {
                    salvaged.push_back(std::move(record));
                    ++fromBackup;
                }
            Check fresh = connectNow(path, timing, connection);
            if (fresh.failure == Failure::None) {
                auto store =
                    std::unique_ptr<SqliteSettingsStore>(new SqliteSettingsStore(std::move(connection), path, timing));
                for (const SettingsRecord& record : salvaged) store->pending_[record.key] = record.value;
                const bool kept = store->writePending(timing.busyTimeoutMs);
                log("settings: could not read " + quotedForLog(path) + " (" + check.reason + "); moved it to " +
                    quotedForLog(aside.asidePath) + " and started a fresh store with the " +
                    std::to_string(salvaged.size()) + " records that could still be read" +
                    (fromBackup ? ", " + std::to_string(fromBackup) + " of them from the backup " +
                                      quotedForLog(backupPath(path))
                                : std::string()) +
                    (kept ? "" : " (not yet written: " + store->pendingError_ + ")"));
                return store;
            }
            reason = fresh.reason;
        }
    }
    log("settings: could not use " + quotedForLog(path) + " (" + reason +
        "); keeping settings in memory for this run only");
    return std::make_unique<MemorySettingsStore>();
}

void SqliteSettingsStore::scheduleRetry() {
    backoff_ = backoff_ <= 0 ? kFirstRetrySeconds : std::min(backoff_ * 2, kLongestRetrySeconds);
    retryAt_ = timing_.seconds() + backoff_;
}

bool SqliteSettingsStore::hasPending() const { return !pending_.empty() || pendingErase_; }

bool SqliteSettingsStore::writePending(int busyTimeoutMs) {
    if (!connection_) {
        Check check = connect(path_, busyTimeoutMs, connection_);
        if (check.failure != Failure::None) {
            pendingError_ = check.reason;
            return false;
        }
    }
    sqlite3* db = connection_->handle.db;
    sqlite3_busy_timeout(db, busyTimeoutMs);
    Check check = inTransaction(db, {"BEGIN IMMEDIATE"}, "starting the write");
    if (check.failure == Failure::None && pendingErase_) {
        StatementUse use(connection_->eraseAll);
        if (connection_->eraseAll.step() != SQLITE_DONE) check = fromCode(db, sqlite3_errcode(db), "erasing all keys");
    }
    for (auto it = pending_.begin(); check.failure == Failure::None && it != pending_.end(); ++it) {
        SqliteStatement& write = connection_->write;
        StatementUse use(write);
        int code = write.bindText(1, it->first);
        if (code == SQLITE_OK)
            code = std::holds_alternative<std::int64_t>(it->second)
                       ? write.bindInt(2, std::get<std::int64_t>(it->second))
                       : write.bindText(2, std::get<std::string>(it->second));
        if (code == SQLITE_OK && write.step() != SQLITE_DONE) code = sqlite3_errcode(db);
        if (code != SQLITE_OK) check = fromCode(db, code, ("writing key " + quotedForLog(it->first)).c_str());
    }
    if (check.failure == Failure::None) check = inTransaction(db, {"COMMIT"}, "finishing the write");
    else runQuery(db, "ROLLBACK");
    sqlite3_busy_timeout(db, timing_.busyTimeoutMs);
    if (check.failure != Failure::None) {
        pendingError_ = check.reason;
        return false;
    }
    pending_.clear();
    pendingErase_ = false;
    backoff_ = 0;
    changed_ = true;
    return true;
}

void SqliteSettingsStore::retryPending() {
    if (!hasPending() || timing_.seconds() < retryAt_) return;
    const std::size_t count = pending_.size();
    if (writePending(kRetryBusyTimeoutMs)) {
        waitingForFile_ = false;
        log("settings: wrote the " + std::to_string(count) + " kept changes to " + quotedForLog(path_));
    } else {
        scheduleRetry();
    }
}

void SqliteSettingsStore::keep(const std::string& key, Value value) {
    const bool first = !hasPending();
    pending_[key] = std::move(value);
    // A store locked from the start has its retry planned already.
    if (!first || waitingForFile_) return;
    reportWriteError("write key " + quotedForLog(key), "; keeping changes in memory and writing them when it can be");
    scheduleRetry();
}

const SqliteSettingsStore::Value* SqliteSettingsStore::pendingValue(const std::string& key) const {
    auto it = pending_.find(key);
    return it == pending_.end() ? nullptr : &it->second;
}

bool SqliteSettingsStore::find(const std::string& key) const {
    if (!connection_) return false;
    SqliteStatement& select = connection_->select;
    select.reset();
    if (select.bindText(1, key) != SQLITE_OK) {
        reportReadError(key);
        return false;
    }
    const int code = select.step();
    if (code == SQLITE_ROW) return true;
    if (code != SQLITE_DONE) reportReadError(key);
    return false;
}

bool SqliteSettingsStore::hasKey(const std::string& key) const {
    if (pendingValue(key)) return true;
    if (pendingErase_ || !connection_) return false;
    StatementUse use(connection_->select);
    return find(key);
}

int SqliteSettingsStore::getInt(const std::string& key, int fallback) const {
    if (const Value* v = pendingValue(key)) {
        const auto* number = std::get_if<std::int64_t>(v);
        return number && *number >= INT_MIN && *number <= INT_MAX ? static_cast<int>(*number) : fallback;
    }
    if (pendingErase_ || !connection_) return fallback;
    StatementUse use(connection_->select);
    if (!find(key) || connection_->select.columnType(0) != SQLITE_INTEGER) return fallback;
    const std::int64_t value = connection_->select.columnInt(0);
    if (value < INT_MIN || value > INT_MAX) return fallback;
    return static_cast<int>(value);
}

std::string SqliteSettingsStore::getString(const std::string& key, const std::string& fallback) const {
    if (const Value* v = pendingValue(key)) {
        const auto* text = std::get_if<std::string>(v);
        return text ? *text : fallback;
    }
    if (pendingErase_ || !connection_) return fallback;
    StatementUse use(connection_->select);
    if (!find(key) || connection_->select.columnType(0) != SQLITE_TEXT) return fallback;
    return connection_->select.columnText(0);
}

void SqliteSettingsStore::setInt(const std::string& key, int value) {
    retryPending();
    if (hasPending() || !connection_) return keep(key, std::int64_t{value});
    SqliteStatement& write = connection_->write;
    StatementUse use(write);
    if (write.bindText(1, key) != SQLITE_OK || write.bindInt(2, value) != SQLITE_OK || write.step() != SQLITE_DONE)
        keep(key, std::int64_t{value});
    else changed_ = true;
}

void SqliteSettingsStore::setString(const std::string& key, const std::string& value) {
    retryPending();
    if (hasPending() || !connection_) return keep(key, value);
    SqliteStatement& write = connection_->write;
    StatementUse use(write);
    if (write.bindText(1, key) != SQLITE_OK || write.bindText(2, value) != SQLITE_OK || write.step() != SQLITE_DONE)
        keep(key, value);
    else changed_ = true;
}

void SqliteSettingsStore::deleteAll() {
    retryPending();
    if (!hasPending() && connection_) {
        StatementUse use(connection_->eraseAll);
        if (connection_->eraseAll.step() == SQLITE_DONE) {
            changed_ = true;
            return;
        }
        reportWriteError("erase all keys", "; keeping the erase in memory and making it when it can be");
    }
    const bool first = !hasPending();
    pending_.clear();
    pendingErase_ = true;
    if (first) scheduleRetry();
}

void SqliteSettingsStore::reportReadError(const std::string& key) const {
    // Reads happen often; one line per run says enough and keeps the log readable.
    if (readErrorReported_) return;
    readErrorReported_ = true;
    log("settings: could not read key " + quotedForLog(key) + " from " + quotedForLog(path_) + ": " +
        describe(connection_->handle.db, sqlite3_errcode(connection_->handle.db)) +
        "; reads give their fallback (further read errors are not logged)");
}

void SqliteSettingsStore::reportWriteError(const std::string& what, const std::string& then) const {
    log("settings: could not " + what + " in " + quotedForLog(path_) + ": " +
        describe(connection_->handle.db, sqlite3_errcode(connection_->handle.db)) + then);
}

}  // namespace engine
