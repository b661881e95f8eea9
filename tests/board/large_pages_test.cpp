// The solver's memory blocks: zero-filled, from the heap when small and from the system when big.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "board/rules/detail/large_pages.h"

namespace board::detail {
namespace {

TEST(ZeroedWords, BlocksOfEverySizeStartZeroAndKeepWhatIsWritten) {
    // Small blocks come from the heap, big ones straight from the system; both must read zero.
    const std::size_t counts[] = {0, 1, 7, 4096, (kLargePage * 2) / 8, (kLargePage * 2) / 8 + 3, 3'000'001};
    for (std::size_t count : counts) {
        ZeroedWords words(count);
        ASSERT_EQ(words.size(), count);
        ASSERT_GE(words.bytes(), count * sizeof(std::uint64_t));
        // Every page's first and last word, and the very last word.
        for (std::size_t i = 0; i < count; i += 512) {
            ASSERT_EQ(words.data()[i], 0u) << count << " at " << i;
            ASSERT_EQ(words.data()[std::min(count - 1, i + 511)], 0u) << count << " at " << i;
        }
        for (std::size_t i = 0; i < count; i += 977) words.data()[i] = i + 1;
        for (std::size_t i = 0; i < count; i += 977) ASSERT_EQ(words.data()[i], i + 1) << count;
    }
}

TEST(ZeroedWords, MovingHandsTheBlockOverOnce) {
    ZeroedWords first(3'000'001);
    first.data()[12345] = 99;
    ZeroedWords second(std::move(first));
    EXPECT_EQ(second.data()[12345], 99u);
    ZeroedWords third(10);
    third = std::move(second);
    EXPECT_EQ(third.data()[12345], 99u);
    EXPECT_EQ(third.size(), 3'000'001u);
}  // each block is given back once: the sanitizer builds catch a double free or a leak

}  // namespace
}  // namespace board::detail
