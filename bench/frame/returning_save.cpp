/*
 * Writes a small SQLite settings database whose single row makes the game start as for a returning
 * player.
 */
#include "returning_save.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>

void writeReturningSave(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    sqlite3* db = nullptr;
    const std::string path = (folder / "settings.sqlite").string();
    // Both statements can run again on an existing file.
    const char* sql =
        "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
        "INSERT OR REPLACE INTO settings (key, value) VALUES ('FirstTimeTutorial', 1);";
    const bool done =
        sqlite3_open(path.c_str(), &db) == SQLITE_OK && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    // Closed before the throw, so a failure leaves no handle open.
    sqlite3_close(db);
    if (!done) throw std::runtime_error("cannot write the save " + path);
}
