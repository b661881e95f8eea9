// The player's settings kept in an SQLite database file: every write is on disk when the call
// returns or, while the file cannot be written, kept in memory and written later; a file that
// cannot be read is set aside with its readable records carried over.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/platform/settings_store.h"

namespace engine {

// How long to wait for a file another program holds, and the steady time (in seconds) that paces
// the retries; tests pass their own.
struct SqliteStoreTiming {
    int busyTimeoutMs = 2000;  // at exit, and for each write; retries during play wait far less
    std::function<double()> seconds;
    int openTimeoutMs = 0;  // at open: a locked file is reported at once, for the caller to try again
};

class SqliteSettingsStore final : public SettingsStore {
public:
    // Gives the time used to name a set-aside file; tests pass a fixed one.
    using Clock = std::function<std::time_t()>;
    using Timing = SqliteStoreTiming;

    // Opens the store at path, creating the file if it is missing. A file that is not a
    // database, is corrupt or holds something other than our settings is moved to
    // "<path>.damaged-<UTC time>" (a suffix "-2", "-3", ... keeps names unique) and a fresh
    // store is started with every record that could still be read from it, and, for the keys it
    // lost, those of the last backup; both paths and the count are logged. A file another program
    // holds is reported as locked() at once, without waiting: tryOpenAgain() opens it once it is
    // free; changes made meanwhile are kept in memory and written then, or at the latest at exit. A
    // store of a newer version is used as it is. If no file can be used at all, the result is a
    // MemorySettingsStore (logged), so the game always gets a working store.
    //
    // At the end of a run that changed it, the store is copied whole to "<path>.backup" (SQLite's
    // online backup, checked before it replaces the one before), the one generation kept.
    static std::unique_ptr<SettingsStore> open(const std::string& path, const Clock& clock = {},
                                               const Timing& timing = {});

    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    bool hasKey(const std::string& key) const override;
    int getInt(const std::string& key, int fallback = 0) const override;
    std::string getString(const std::string& key, const std::string& fallback = "") const override;
    void setInt(const std::string& key, int value) override;
    void setString(const std::string& key, const std::string& value) override;
    void deleteAll() override;
    bool locked() const override { return waitingForFile_ && !connection_ && !unusable_; }
    bool tryOpenAgain() override;

    const std::string& path() const { return path_; }
    static std::string backupPath(const std::string& path) { return path + ".backup"; }
    // Changes made but not yet in the file.
    std::size_t pendingCount() const { return pending_.size() + (pendingErase_ ? 1 : 0); }

    struct Connection;  // the database handle and its prepared statements

private:
    using Value = std::variant<std::int64_t, std::string>;
    SqliteSettingsStore(std::unique_ptr<Connection> connection, std::string path, Timing timing);

    bool find(const std::string& key) const;  // true when key has a row (then the current row)
    const Value* pendingValue(const std::string& key) const;
    bool hasPending() const;
    void keep(const std::string& key, Value value);
    void scheduleRetry();
    void retryPending();                   // when the wait since the last try is over
    bool writePending(int busyTimeoutMs);  // all kept changes in one transaction
    void reportReadError(const std::string& key) const;
    void reportWriteError(const std::string& what, const std::string& then = "") const;
    void writeBackup();

    std::unique_ptr<Connection> connection_;  // none while the file was locked from the start
    std::string path_;
    Timing timing_;
    mutable bool readErrorReported_ = false;
    std::map<std::string, Value> pending_;
    bool pendingErase_ = false;  // an erase of everything comes before the kept writes
    bool waitingForFile_ = false;
    bool unusable_ = false;  // free at last, but no usable store: memory serves for this run
    std::string pendingError_;
    double backoff_ = 0;
    double retryAt_ = 0;
    bool changed_ = false;  // something was written in this run: the backup is made anew at its end
};

}  // namespace engine
