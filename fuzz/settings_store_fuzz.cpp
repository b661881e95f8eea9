// The settings store: the first byte picks what the rest is.
//   0: the bytes of a settings file found on disk; it opens (salvaging what it can) and works.
//   else: lines of writes ("i KEY NUMBER", "s KEY TEXT", "e" to erase all) made on a real store;
//         every value reads back as written, before and after closing and reopening.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <variant>

#include "engine/platform/log.h"
#include "engine/platform/sqlite_settings_store.h"
#include "fuzz_files.h"

namespace {

using Expected = std::map<std::string, std::variant<int, std::string>>;

void check(const engine::SettingsStore& store, const Expected& expected) {
    for (const auto& [key, value] : expected) {
        if (const int* number = std::get_if<int>(&value)) {
            if (store.getInt(key, *number ^ 1) != *number) std::abort();
        } else if (store.getString(key, "\x01") != std::get<std::string>(value)) {
            std::abort();
        }
    }
}

void removeStores() {
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::scratchFolder()))
        std::filesystem::remove(entry.path());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    engine::LogCapture quiet;
    removeStores();
    const std::string path = fuzz::scratchFolder() + "/settings.sqlite";
    const engine::SqliteSettingsStore::Clock clock = [] { return std::time_t{1700000000}; };
    if (data[0] == 0) {
        fuzz::writeScratch("settings.sqlite", data + 1, size - 1);
        auto store = engine::SqliteSettingsStore::open(path, clock);
        store->setString("lA1", "100");
        if (store->getString("lA1") != "100") std::abort();
        return 0;
    }
    Expected expected;
    {
        auto store = engine::SqliteSettingsStore::open(path, clock);
        std::istringstream lines(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::string op, key;
            words >> op >> key;
            if (op == "e") {
                store->deleteAll();
                expected.clear();
            } else if (op == "i") {
                long long number = 0;
                if (!(words >> number) || number < INT32_MIN || number > INT32_MAX) continue;
                store->setInt(key, static_cast<int>(number));
                expected[key] = static_cast<int>(number);
            } else if (op == "s") {
                std::string text;
                std::getline(words, text);
                store->setString(key, text);
                expected[key] = text;
            }
            check(*store, expected);
        }
    }
    auto reopened = engine::SqliteSettingsStore::open(path, clock);
    check(*reopened, expected);
    return 0;
}
