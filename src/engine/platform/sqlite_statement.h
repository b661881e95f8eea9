// A prepared SQLite statement that finalizes itself; used only inside the platform layer.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace engine {

class SqliteStatement {
public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Compiles one statement; returns the SQLite result code.
    int prepare(sqlite3* db, const char* sql);
    bool ready() const { return statement_ != nullptr; }

    // Parameters are numbered from 1, as in SQL "?1".
    int bindText(int index, const std::string& text);
    int bindInt(int index, std::int64_t value);

    int step();    // SQLITE_ROW, SQLITE_DONE or an error code
    void reset();  // ready to bind and run again

    int columnType(int column) const;
    std::int64_t columnInt(int column) const;
    std::string columnText(int column) const;

private:
    sqlite3_stmt* statement_ = nullptr;
};

// Resets a cached statement when a use of it ends, however it ends.
class StatementUse {
public:
    explicit StatementUse(SqliteStatement& statement) : statement_(statement) {}
    ~StatementUse() { statement_.reset(); }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    SqliteStatement& statement_;
};

}  // namespace engine
