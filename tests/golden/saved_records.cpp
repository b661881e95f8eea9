/*
 * Reads the settings table of an SQLite file into a list and turns that list into text or looks up
 * one key. Handles are owned by smart pointers from the moment SQLite returns them, so each throw
 * releases them.
 */
#include "saved_records.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace golden {

namespace {

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};

}  // namespace

std::vector<SavedRecord> readSavedRecords(const std::string& databaseFile) {
    sqlite3* raw = nullptr;
    // Read-only, so a missing file is an error instead of a new, empty database.
    const int opened = sqlite3_open_v2(databaseFile.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // SQLite can hand back a handle even when opening fails; it must be closed, and it carries the
    // error message that fail() reads.
    std::unique_ptr<sqlite3, CloseDatabase> db(raw);
    auto fail = [&](const char* what) {
        return std::runtime_error(databaseFile + ": " + what + ": " + (db ? sqlite3_errmsg(db.get()) : "no handle"));
    };
    if (opened != SQLITE_OK) throw fail("cannot open the settings database");

    sqlite3_stmt* rawStatement = nullptr;
    // BINARY collation: the order does not depend on the locale.
    if (sqlite3_prepare_v2(db.get(), "SELECT key, typeof(value), value FROM settings ORDER BY key COLLATE BINARY", -1,
                           &rawStatement, nullptr) != SQLITE_OK)
        throw fail("cannot read the settings table");
    // Declared after the database, so it is finalized before the connection closes.
    std::unique_ptr<sqlite3_stmt, FinalizeStatement> statement(rawStatement);

    std::vector<SavedRecord> records;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
        auto text = [&](int column) {
            const auto* bytes = sqlite3_column_text(statement.get(), column);
            // The text is asked for before its length, since that call may convert the value. The
            // length keeps zero bytes inside a string; NULL becomes an empty string.
            return bytes ? std::string(reinterpret_cast<const char*>(bytes),
                                       static_cast<std::size_t>(sqlite3_column_bytes(statement.get(), column)))
                         : std::string();
        };
        SavedRecord r;
        r.key = text(0);
        r.isNumber = text(1) == "integer";
        r.value = text(2);
        records.push_back(std::move(r));
    }
    // The loop also ends on an error, which would otherwise pass for a shorter table.
    if (code != SQLITE_DONE) throw fail("reading the settings table failed");
    return records;
}

std::string recordsText(const std::vector<SavedRecord>& records) {
    std::string out;
    for (const SavedRecord& r : records) {
        out += r.key;
        out += r.isNumber ? " int " + r.value : " text \"" + r.value + "\"";
        out += '\n';
    }
    return out;
}

std::optional<SavedRecord> findRecord(const std::vector<SavedRecord>& records, const std::string& key) {
    for (const SavedRecord& r : records)
        if (r.key == key) return r;
    return std::nullopt;
}

}  // namespace golden
