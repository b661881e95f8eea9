// The browser's stored entries: the game's own forms are read back; anything else, an entry
// without its newline above all, is left out rather than read as a key and a value both.
#include "engine/platform/web/stored_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::parseStoredEntry;

TEST(StoredEntry, TheGamesOwnFormsComeBack) {
    const auto text = parseStoredEntry("lA3\ns:110");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->key, "lA3");
    EXPECT_EQ(std::get<std::string>(text->value), "110");
    const auto number = parseStoredEntry("language\ni:-7");
    ASSERT_TRUE(number);
    EXPECT_EQ(number->key, "language");
    EXPECT_EQ(std::get<int>(number->value), -7);
    const auto withNewline = parseStoredEntry("note\ns:a\nb");
    ASSERT_TRUE(withNewline);
    EXPECT_EQ(std::get<std::string>(withNewline->value), "a\nb");
}

TEST(StoredEntry, AnythingElseIsLeftOut) {
    for (const char* entry :
         {"lA3", "s:110", "i:5", "lA3\n", "lA3\nx:1", "lA3\ni:", "lA3\ni:1.5", "lA3\ni:99999999999"})
        EXPECT_FALSE(parseStoredEntry(entry)) << entry;
}

}  // namespace
