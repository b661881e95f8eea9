// Outside text in log lines stays on one readable line.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/log_quote.h"

namespace {

TEST(QuotedForLog, EscapesQuotesBackslashesAndControlBytes) {
    EXPECT_EQ(engine::quotedForLog("plain"), "\"plain\"");
    EXPECT_EQ(engine::quotedForLog("a\"b\\c"), "\"a\\\"b\\\\c\"");
    // The length is given because the string would otherwise end at the NUL byte.
    EXPECT_EQ(engine::quotedForLog(std::string("\n\t\x7F\0", 4)), "\"\\x0A\\x09\\x7F\\x00\"");
    // Bytes of UTF-8 letters pass unescaped and stay readable.
    EXPECT_EQ(engine::quotedForLog("\xD8\xB3"), "\"\xD8\xB3\"");
}

TEST(QuotedForLog, CutsLongText) {
    // The limit leaves out the quotes and dots; text of exactly that length is not cut.
    EXPECT_EQ(engine::quotedForLog("abcdef", 3), "\"abc...\"");
    EXPECT_EQ(engine::quotedForLog("abc", 3), "\"abc\"");
}

}  // namespace
