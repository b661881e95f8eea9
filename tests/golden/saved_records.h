// The saved records of a settings database file, read straight from its table and written as text.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace golden {

struct SavedRecord {
    std::string key;
    bool isNumber = false;  // an int; otherwise a string
    std::string value;      // the number in decimal, or the string as stored
};

// Every row of the store's table, sorted by key (byte order). Throws std::runtime_error naming the
// file when it cannot be read.
std::vector<SavedRecord> readSavedRecords(const std::string& databaseFile);

// One line per record: `key int 7` or `key text "111"`.
std::string recordsText(const std::vector<SavedRecord>& records);

// The value kept under `key`, if any.
std::optional<SavedRecord> findRecord(const std::vector<SavedRecord>& records, const std::string& key);

}  // namespace golden
