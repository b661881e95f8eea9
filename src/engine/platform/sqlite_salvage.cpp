/*
 * Reads the settings table from both ends, so that damage in the middle costs only the records
 * between the two stopping points. Both passes go through readRows, and the second is reversed
 * before joining, which leaves the result in ascending key order.
 */
#include "engine/platform/sqlite_salvage.h"

#include <sqlite3.h>

#include "engine/platform/sqlite_statement.h"

namespace engine {

namespace {

// Reads rows in one direction until the end, an error, or a key at or beyond `stopAt`.
void readRows(sqlite3* db, const char* sql, const std::string* stopAt, bool descending,
              std::vector<SettingsRecord>& out) {
    SqliteStatement statement;
    // A missing table already fails here, which leaves out empty.
    if (statement.prepare(db, sql) != SQLITE_OK) return;
    while (statement.step() == SQLITE_ROW) {
        if (statement.columnType(0) != SQLITE_TEXT) continue;
        std::string key = statement.columnText(0);
        // The stop key itself is excluded, since the other pass already has it.
        if (stopAt && (descending ? key <= *stopAt : key >= *stopAt)) break;
        const int type = statement.columnType(1);
        if (type == SQLITE_INTEGER) out.push_back({std::move(key), statement.columnInt(1)});
        else if (type == SQLITE_TEXT) out.push_back({std::move(key), statement.columnText(1)});
    }
}

}  // namespace

std::vector<SettingsRecord> salvageSettings(const std::string& path) {
    std::vector<SettingsRecord> records;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails, and it must be closed; closing
        // null does nothing.
        sqlite3_close_v2(db);
        return records;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    readRows(db, "SELECT key, value FROM settings ORDER BY key", nullptr, false, records);
    std::vector<SettingsRecord> fromTheEnd;
    const std::string lastForward = records.empty() ? std::string() : records.back().key;
    readRows(db, "SELECT key, value FROM settings ORDER BY key DESC", records.empty() ? nullptr : &lastForward, true,
             fromTheEnd);
    // If the forward pass got a and b, the backward one gets z and y and stops at b; the result is
    // a, b, y, z.
    records.insert(records.end(), fromTheEnd.rbegin(), fromTheEnd.rend());
    sqlite3_close_v2(db);
    return records;
}

}  // namespace engine
