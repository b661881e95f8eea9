// The bounded cache behind pictures and texts: least recently used entries leave first.
#include <gtest/gtest.h>

#include "engine/backend/sdl/lru_cache.h"

namespace {

using engine::sdl::LruCache;

// Fills small caches with put(key, value, cost) and checks which entries are left. The cost bound
// and the count bound are each tried alone, then an oversized entry and a replaced key. A find
// counts as a use, so lookups also change which entry leaves next.
TEST(LruCache, EvictsTheLeastRecentlyUsedToStayWithinTheCost) {
    LruCache<int> cache(100);
    cache.put("a", 1, 40);
    cache.put("b", 2, 40);
    ASSERT_NE(cache.find("a"), nullptr);  // a is now newer than b
    // 40 + 40 + 40 = 120 passes the bound of 100; dropping b alone brings it to 80.
    cache.put("c", 3, 40);
    EXPECT_EQ(cache.find("b"), nullptr);
    ASSERT_NE(cache.find("a"), nullptr);
    EXPECT_EQ(*cache.find("a"), 1);
    EXPECT_EQ(*cache.find("c"), 3);
    EXPECT_EQ(cache.cost(), 80u);
}

TEST(LruCache, EvictsToStayWithinTheCount) {
    LruCache<int> cache(1000, 2);
    cache.put("a", 1, 1);
    cache.put("b", 2, 1);
    cache.put("c", 3, 1);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.find("a"), nullptr);
}

TEST(LruCache, AnEntryLargerThanTheBoundStillStaysAlone) {
    LruCache<int> cache(10);
    cache.put("a", 1, 5);
    // The returned reference must stay valid although this put evicts a to make room.
    int& big = cache.put("big", 2, 50);
    EXPECT_EQ(big, 2);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.find("a"), nullptr);
}

TEST(LruCache, ReplacingAKeyKeepsOneEntryAndItsNewCost) {
    LruCache<int> cache(100);
    cache.put("a", 1, 30);
    cache.put("a", 2, 10);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.cost(), 10u);
    EXPECT_EQ(*cache.find("a"), 2);
    cache.erase("a");
    EXPECT_EQ(cache.cost(), 0u);
    EXPECT_EQ(cache.find("a"), nullptr);
}

}  // namespace
