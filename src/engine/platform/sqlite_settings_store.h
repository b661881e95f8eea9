// The player's settings kept in an SQLite database file: every write is on disk when the call
// returns, and a file that cannot be read is set aside instead of stopping the game.
#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/settings_store.h"

namespace engine {

class SqliteSettingsStore final : public SettingsStore {
public:
    // Gives the time used to name a set-aside file; tests pass a fixed one.
    using Clock = std::function<std::time_t()>;

    // Opens the store at path, creating the file if it is missing. A file that is not a
    // database, is corrupt or holds something other than our settings is moved to
    // "<path>.damaged-<UTC time>" (a suffix "-2", "-3", ... keeps names unique) and a fresh
    // store is started; both paths are logged. If no file can be used at all, the result is a
    // MemorySettingsStore (logged), so the game always gets a working store.
    static std::unique_ptr<SettingsStore> open(const std::string& path, const Clock& clock = {});

    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    bool hasKey(const std::string& key) const override;
    int getInt(const std::string& key, int fallback = 0) const override;
    std::string getString(const std::string& key, const std::string& fallback = "") const override;
    void setInt(const std::string& key, int value) override;
    void setString(const std::string& key, const std::string& value) override;
    void deleteAll() override;

    const std::string& path() const { return path_; }

private:
    struct Connection;  // the database handle and its prepared statements
    SqliteSettingsStore(std::unique_ptr<Connection> connection, std::string path);

    bool find(const std::string& key) const;  // true when key has a row (then the current row)
    void reportReadError(const std::string& key) const;
    void reportWriteError(const std::string& what) const;

    std::unique_ptr<Connection> connection_;
    std::string path_;
    mutable bool readErrorReported_ = false;
};

}  // namespace engine
