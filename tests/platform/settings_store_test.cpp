// One table of behaviours, run against every settings store the game can get.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/log.h"
#include "engine/platform/memory_settings_store.h"
#include "engine/platform/sqlite_settings_store.h"
#include "temp_folder.h"

namespace {

using engine::SettingsStore;

// One way to get a store, with the name it carries in the test names. The factory is handed the
// test's own temporary folder, so a store on disk starts without a file from another test; the
// memory store has no use for it.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<SettingsStore>(const platform_test::TempFolder&)> make;
};

// Both suites below run over this table, so a new kind of store is covered by adding a row. The
// name must be unique and made of letters and digits, since it goes into the generated test name.
const StoreKind kStoreKinds[] = {
    {"Memory",
     [](const platform_test::TempFolder&) -> std::unique_ptr<SettingsStore> {
         return std::make_unique<engine::MemorySettingsStore>();
     }},
    {"Sqlite",
     [](const platform_test::TempFolder& folder) -> std::unique_ptr<SettingsStore> {
         return engine::SqliteSettingsStore::open(folder.file("settings.sqlite"));
     }},
};

// One step of a case. The kind decides which field counts: number for Int, text for String, and
// neither the key nor a value for EraseAll.
struct Write {
    enum Kind { Int, String, EraseAll } kind;
    std::string key;
    int number = 0;
    std::string text;
};

// These helpers fill Write by position, so they depend on the order of its fields.
Write putInt(const std::string& key, int value) { return {Write::Int, key, value, ""}; }
Write putString(const std::string& key, const std::string& value) { return {Write::String, key, 0, value}; }
Write eraseAll() { return {Write::EraseAll, "", 0, ""}; }

// What reading one key must give afterwards; the fallbacks are chosen so that no stored value
// can be mistaken for them.
struct Expect {
    // Presence is listed apart from the two values because a key can exist and still give a
    // fallback. After StringReplacesInt, "k" is present, getInt gives -7 and getString gives
    // "five".
    std::string key;
    bool present;
    int number;        // getInt(key, -7)
    std::string text;  // getString(key, "fallback")
};

constexpr int kIntFallback = -7;
const char* const kTextFallback = "fallback";

struct Case {
    const char* name;
    std::vector<Write> writes;
    std::vector<Expect> expects;
};

// Must stay above kCases, which copies it while being built: globals in one source file are
// initialised from top to bottom.
const std::string kLongText(100000, 'x');

// Each case starts with a new store, makes its writes in order, and checks its expectations only
// after the last write. The 17 rows run against 2 stores, giving 34 tests.
const Case kCases[] = {
    {"AbsentKeyGivesFallbacks", {}, {{"LastPlayed", false, kIntFallback, kTextFallback}}},
    {"IntRoundTrip", {putInt("LastPlayed", 12)}, {{"LastPlayed", true, 12, kTextFallback}}},
    {"StringRoundTrip", {putString("lA3", "110")}, {{"lA3", true, kIntFallback, "110"}}},
    {"ZeroIsStoredNotFallback", {putInt("language", 0)}, {{"language", true, 0, kTextFallback}}},
    {"EmptyStringIsStoredNotFallback", {putString("lA1", "")}, {{"lA1", true, kIntFallback, ""}}},
    {"IntExtremes",
     {putInt("low", INT_MIN), putInt("high", INT_MAX)},
     {{"low", true, INT_MIN, kTextFallback}, {"high", true, INT_MAX, kTextFallback}}},
    {"LaterIntReplacesEarlier",
     {putInt("LastPlayed", 3), putInt("LastPlayed", 9)},
     {{"LastPlayed", true, 9, kTextFallback}}},
    {"StringReplacesInt", {putInt("k", 5), putString("k", "five")}, {{"k", true, kIntFallback, "five"}}},
    {"IntReplacesString", {putString("k", "five"), putInt("k", 5)}, {{"k", true, 5, kTextFallback}}},
    // A number written as text stays text: reading it as an int gives the fallback.
    {"DigitsAsTextAreNotAnInt", {putString("n", "42")}, {{"n", true, kIntFallback, "42"}}},
    {"KeysAreCaseSensitiveAndExact",
     {putString("lA1", "100"), putString("LA1", "111"), putString("lA10", "000")},
     {{"lA1", true, kIntFallback, "100"},
      {"LA1", true, kIntFallback, "111"},
      {"lA10", true, kIntFallback, "000"},
      {"lA", false, kIntFallback, kTextFallback},
      {"lA1 ", false, kIntFallback, kTextFallback}}},
    {"KeyThatLooksLikeSql",
     {putInt("'); DROP TABLE settings; --", 1), putInt("after", 2)},
     {{"'); DROP TABLE settings; --", true, 1, kTextFallback}, {"after", true, 2, kTextFallback}}},
    {"EmptyKey", {putString("", "nameless")}, {{"", true, kIntFallback, "nameless"}}},
    {"ArabicKeyAndValue",
     {putString("\xD9\x84\xD8\xBA\xD8\xA9", "\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A")},
     {{"\xD9\x84\xD8\xBA\xD8\xA9", true, kIntFallback, "\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A"}}},
    {"LongValue", {putString("big", kLongText)}, {{"big", true, kIntFallback, kLongText}}},
    {"EraseAllRemovesEveryKey",
     {putInt("LastPlayed", 4), putString("lA2", "100"), putInt("FirstTimeTutorial", 1), eraseAll()},
     {{"LastPlayed", false, kIntFallback, kTextFallback},
      {"lA2", false, kIntFallback, kTextFallback},
      {"FirstTimeTutorial", false, kIntFallback, kTextFallback}}},
    {"WritesAfterEraseAllWork",
     {putInt("LastPlayed", 4), eraseAll(), putInt("language", 7)},
     {{"language", true, 7, kTextFallback}, {"LastPlayed", false, kIntFallback, kTextFallback}}},
};

// GoogleTest finds these by argument type and uses them to show a parameter; otherwise it would
// print the raw bytes of the struct.
void PrintTo(const StoreKind& k, std::ostream* out) { *out << k.name; }
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class SettingsStoreContract : public ::testing::TestWithParam<std::tuple<StoreKind, Case>> {};

TEST_P(SettingsStoreContract, ReadsGiveWhatWasWritten) {
    const auto& [kind, testCase] = GetParam();
    // Declared before the store and so destroyed after it: the store lets go of its file while the
    // folder object still exists.
    platform_test::TempFolder folder;
    // Starts before the store is made, so a message logged while opening counts as well.
    engine::LogCapture logs;
    std::unique_ptr<SettingsStore> store = kind.make(folder);
    ASSERT_NE(store, nullptr);
    for (const Write& write : testCase.writes) {
        if (write.kind == Write::Int) store->setInt(write.key, write.number);
        if (write.kind == Write::String) store->setString(write.key, write.text);
        if (write.kind == Write::EraseAll) store->deleteAll();
    }
    for (const Expect& expect : testCase.expects) {
        // Adds the key to any failure below, since one case may check several keys with the same
        // three lines.
        SCOPED_TRACE("key \"" + expect.key + "\"");
        EXPECT_EQ(store->hasKey(expect.key), expect.present);
        EXPECT_EQ(store->getInt(expect.key, kIntFallback), expect.number);
        EXPECT_EQ(store->getString(expect.key, kTextFallback), expect.text);
    }
    // None of these cases is an error: a working store logs nothing.
    EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
}

INSTANTIATE_TEST_SUITE_P(AllStores, SettingsStoreContract,
                         ::testing::Combine(::testing::ValuesIn(kStoreKinds), ::testing::ValuesIn(kCases)),
                         [](const ::testing::TestParamInfo<SettingsStoreContract::ParamType>& param) {
                             // Gives names such as Sqlite_IntRoundTrip, which can be picked out
                             // with a test filter.
                             return std::string(std::get<0>(param.param).name) + "_" + std::get<1>(param.param).name;
                         });

class SettingsStoreDefaults : public ::testing::TestWithParam<StoreKind> {};

TEST_P(SettingsStoreDefaults, FallbacksDefaultToZeroAndEmpty) {
    platform_test::TempFolder folder;
    std::unique_ptr<SettingsStore> store = GetParam().make(folder);
    store->setString("text", "abc");
    store->setInt("number", 5);
    // The calls here leave out the fallback. The first two ask for a key that does not exist, the
    // last two for one that holds the other kind of value; both situations must end in the same
    // default, with no conversion of 5 to "5".
    EXPECT_EQ(store->getInt("missing"), 0);
    EXPECT_EQ(store->getString("missing"), "");
    EXPECT_EQ(store->getInt("text"), 0);
    EXPECT_EQ(store->getString("number"), "");
}

TEST_P(SettingsStoreDefaults, ManyKeysStayApart) {
    platform_test::TempFolder folder;
    std::unique_ptr<SettingsStore> store = GetParam().make(folder);
    // The keys share prefixes (lA1, lA10, lA100), so a store that matched only part of a key would
    // mix them up. All the writes come before the first read, so a later key that overwrote an
    // earlier one shows.
    for (int level = 0; level < 150; ++level) store->setString("lA" + std::to_string(level), std::to_string(level % 8));
    for (int level = 0; level < 150; ++level) store->setInt("n" + std::to_string(level), level * 3);
    for (int level = 0; level < 150; ++level) {
        // ASSERT rather than EXPECT ends the test at the first wrong level, which is printed,
        // instead of reporting up to 300 failures.
        ASSERT_EQ(store->getString("lA" + std::to_string(level)), std::to_string(level % 8)) << level;
        ASSERT_EQ(store->getInt("n" + std::to_string(level)), level * 3) << level;
    }
    // One past the last level written: its prefixes lA1 and lA15 exist, but that must not make it
    // present.
    EXPECT_FALSE(store->hasKey("lA150"));
}

INSTANTIATE_TEST_SUITE_P(AllStores, SettingsStoreDefaults, ::testing::ValuesIn(kStoreKinds),
                         [](const ::testing::TestParamInfo<StoreKind>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
