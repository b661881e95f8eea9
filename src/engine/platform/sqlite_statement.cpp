// Thin ownership wrapper over sqlite3_stmt.
#include "engine/platform/sqlite_statement.h"

#include <utility>

namespace engine {

// Finalizing null does nothing, so an object that was never prepared or has been moved from can be
// destroyed as well.
SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    // Without this check a self-move would finalize the statement and then store the same dead
    // pointer back.
    if (this != &other) {
        sqlite3_finalize(statement_);
        statement_ = std::exchange(other.statement_, nullptr);
    }
    return *this;
}

int SqliteStatement::prepare(sqlite3* db, const char* sql) {
    // An object can be prepared again: its old statement goes first, and after a failure the
    // pointer is null, so ready() returns false.
    sqlite3_finalize(statement_);
    statement_ = nullptr;
    return sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr);
}

int SqliteStatement::bindText(int index, const std::string& text) {
    // SQLITE_TRANSIENT: SQLite copies the bytes, so the string may go away after binding.
    return sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

int SqliteStatement::bindInt(int index, std::int64_t value) {
    return sqlite3_bind_int64(statement_, index, static_cast<sqlite3_int64>(value));
}

int SqliteStatement::step() { return sqlite3_step(statement_); }

// sqlite3_reset keeps the bound values, so they are cleared separately; otherwise a parameter left
// unbound in the next run would silently reuse the last one.
void SqliteStatement::reset() {
    if (!statement_) return;
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

int SqliteStatement::columnType(int column) const { return sqlite3_column_type(statement_, column); }

std::int64_t SqliteStatement::columnInt(int column) const { return sqlite3_column_int64(statement_, column); }

std::string SqliteStatement::columnText(int column) const {
    // The text is fetched before its size because that call may convert the value to UTF-8, and
    // the size must be that of the converted bytes. Copying by size keeps embedded zero bytes; SQL
    // NULL gives an empty string.
    const unsigned char* text = sqlite3_column_text(statement_, column);
    const int bytes = sqlite3_column_bytes(statement_, column);
    if (!text || bytes <= 0) return std::string();
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
}

}  // namespace engine
