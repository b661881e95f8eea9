// Rasterised pictures kept on disk: the second start rasterises nothing, and a damaged or stale
// entry is never drawn but rasterised and written again.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>

#include "engine/backend/sdl/raster_store.h"
#include "sdl_test_support.h"

namespace {

using engine::DrawList;

struct Start {
    int rasterisations = 0;
    sdl_test::Rgb centre;
};

// One start of the game's drawing: a white square on black, with the given cache folder.
Start start(const std::string& cache) {
    // Each call builds a stage of its own and drops it on return, so only the files in the cache
    // folder can carry a picture over to the next call. That is what makes a second call stand for
    // a second start.
    engine::SdlOptions o = sdl_test::Stage::defaults();
    o.pictureCacheDir = cache;
    sdl_test::Stage stage(o);
    DrawList list;
    list.background = {0, 0, 0, 1};
    list.items = {sdl_test::sprite("white-square.svg", {0, 0, 0}, {2, 2})};
    auto shot = stage.shoot(list);
    // The count is read after the shot, when the drawing has asked for the picture. The sprite is
    // centred on the world origin, so the pixel there is white if the square was drawn and black
    // if it was not.
    return {stage.backend->pictures().rasterisations(), shot->at(stage.toScreen({0, 0, 0}))};
}

// Lists everything in the folder, scratch files included, in no set order; take an entry by index
// only where a single file is expected.
std::vector<std::filesystem::path> entries(const std::string& folder) {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(folder)) out.push_back(e.path());
    return out;
}

TEST(RasterStore, TheSecondStartRasterisesNothing) {
    sdl_test::TempFolder cache;
    EXPECT_EQ(start(cache.path()).rasterisations, 1);
    const auto kept = entries(cache.path());
    ASSERT_EQ(kept.size(), 1u);  // no scratch file left behind
    EXPECT_EQ(kept[0].extension(), ".raster");
    const Start second = start(cache.path());
    EXPECT_EQ(second.rasterisations, 0);
    EXPECT_EQ(second.centre, (sdl_test::Rgb{255, 255, 255}));
}

// Each case gets a new folder and three starts: the first writes the entry, the second must turn
// the spoiled one down and still draw white, and the third must find a good entry again. Without
// the third, an entry that was refused but never replaced would go unnoticed.
TEST(RasterStore, DamagedOrStaleEntriesAreRebuilt) {
    struct Case {
        const char* name;
        void (*spoil)(const std::string& path);
    };
    const Case cases[] = {
        {"cut short", [](const std::string& p) { std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2); }},
        {"empty", [](const std::string& p) { std::filesystem::resize_file(p, 0); }},
        {"longer than it says",
         [](const std::string& p) { test_support::writeFile(p, test_support::readFile(p) + "x"); }},
        {"a pixel altered",
         [](const std::string& p) {
             std::string bytes = test_support::readFile(p);
             // The file keeps its length, so a size check cannot notice this; only a check over
             // the pixel bytes can.
             bytes[bytes.size() / 2 + 1] ^= 0x5a;
             test_support::writeFile(p, bytes);
         }},
        {"made for other content (stale)",
         [](const std::string& p) {
             std::string bytes = test_support::readFile(p);
             // The file name still fits the picture, so the entry is found and opened, and the
             // hash inside it has to be compared as well.
             bytes[8] ^= 1;  // the content hash kept in the entry
             test_support::writeFile(p, bytes);
         }},
        {"another format",
         [](const std::string& p) {
             std::string bytes = test_support::readFile(p);
             bytes[7] = '9';
             test_support::writeFile(p, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sdl_test::TempFolder cache;
        // Stops here if nothing was written, as the lookup of entry 0 below would throw on an
        // empty folder.
        ASSERT_EQ(start(cache.path()).rasterisations, 1);
        const std::string entry = entries(cache.path()).at(0).string();
        c.spoil(entry);
        const Start spoiled = start(cache.path());
        EXPECT_EQ(spoiled.rasterisations, 1);
        EXPECT_EQ(spoiled.centre, (sdl_test::Rgb{255, 255, 255}));
        EXPECT_EQ(start(cache.path()).rasterisations, 0);  // written anew
    }
}

TEST(RasterStore, ContentAndSizeBothMakeTheKey) {
    using engine::sdl::RasterStore;
    sdl_test::TempFolder cache;
    const RasterStore store(cache.path());
    const std::uint64_t a = RasterStore::contentHash("<svg width='1' height='1'/>");
    const std::uint64_t b = RasterStore::contentHash("<svg width='1' height='2'/>");
    EXPECT_NE(a, b);
    // Each pair differs in one part of the key: the content, the size, then the flag. If two keys
    // shared a path, one picture would keep overwriting the other.
    EXPECT_NE(store.pathFor({a, true, 64}), store.pathFor({b, true, 64}));
    EXPECT_NE(store.pathFor({a, true, 64}), store.pathFor({a, true, 72}));
    EXPECT_NE(store.pathFor({a, true, 64}), store.pathFor({a, false, 64}));
}

TEST(RasterStore, WithoutAFolderNothingIsKept) {
    sdl_test::TempFolder cache;
    EXPECT_EQ(start("").rasterisations, 1);
    EXPECT_EQ(start("").rasterisations, 1);
}

}  // namespace

namespace {

using engine::sdl::RasterStore;
namespace fs = std::filesystem;

// The caller owns the surface, and the pointer is null if SDL could not make it. At four bytes a
// pixel, a side of 16 holds 1024 bytes of pixels.
engine::sdl::SurfacePtr square(int side) {
    return engine::sdl::SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32));
}

// Only the content number varies, so entries made from the same picture take the same space, which
// the limit test counts on.
RasterStore::Key keyOf(std::uint64_t content) { return {content, true, 16}; }

// Makes an entry look last used `hoursAgo`.
void age(const std::string& path, int hoursAgo) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(hoursAgo));
}

}  // namespace

TEST(RasterStore, PastItsLimitTheEntriesUsedLongestAgoGo) {
    sdl_test::TempFolder cache;
    const auto picture = square(16);
    ASSERT_TRUE(picture);
    // Measures one entry by writing it with a store that was given no limit, then removes it so
    // that the folder starts out empty. Taking the size from a real file keeps the test right if
    // the header grows.
    const std::uintmax_t entry = [&] {
        RasterStore probe(cache.path());
        probe.save(keyOf(99), *picture);
        const auto size = fs::file_size(probe.pathFor(keyOf(99)));
        fs::remove(probe.pathFor(keyOf(99)));
        return size;
    }();
    RasterStore store(cache.path(), 3 * entry);
    for (std::uint64_t k = 1; k <= 3; ++k) {
        store.save(keyOf(k), *picture);
        // The file's modification time serves as its time of last use. It is set back after the
        // save, which has just written the file: 9, 8 and 7 hours ago for entries 1, 2 and 3.
        age(store.pathFor(keyOf(k)), 10 - static_cast<int>(k));  // 1 the oldest, then 2, then 3
    }
    // Loading must renew the file's time. That moves entry 1 from oldest to newest, so the fourth
    // save, one entry over the limit, has to drop entry 2 instead.
    ASSERT_TRUE(store.load(keyOf(1)));  // read now: the most recently used
    store.save(keyOf(4), *picture);
    EXPECT_TRUE(fs::exists(store.pathFor(keyOf(1))));
    EXPECT_FALSE(fs::exists(store.pathFor(keyOf(2))));
    EXPECT_TRUE(fs::exists(store.pathFor(keyOf(3))));
    EXPECT_TRUE(fs::exists(store.pathFor(keyOf(4))));
    EXPECT_EQ(entries(cache.path()).size(), 3u);
}

// The limit of 10 bytes is less than a single entry. The second save therefore drops the first
// entry but keeps its own, or the store would never hold anything.
TEST(RasterStore, TheEntryJustWrittenStaysEvenOverTheLimit) {
    sdl_test::TempFolder cache;
    const auto picture = square(16);
    RasterStore store(cache.path(), 10);
    store.save(keyOf(1), *picture);
    store.save(keyOf(2), *picture);
    EXPECT_FALSE(fs::exists(store.pathFor(keyOf(1))));
    EXPECT_TRUE(store.load(keyOf(2)));
}

TEST(RasterStore, ScratchFilesOfARunThatEndedAreCleared) {
    sdl_test::TempFolder cache;
    const auto picture = square(16);
    // The store is built before the scratch files exist, so it is the save below that has to clear
    // them.
    RasterStore store(cache.path());
    const std::string abandoned = cache.path() + "/0000000000000001-w16.raster.tmp-1-0";
    const std::string writing = cache.path() + "/0000000000000002-w16.raster.tmp-2-0";
    test_support::writeFile(abandoned, "half");
    test_support::writeFile(writing, "half");
    // Age alone tells the two apart: a scratch file two hours old counts as abandoned, one written
    // just now does not.
    age(abandoned, 2);
    store.save(keyOf(3), *picture);
    EXPECT_FALSE(fs::exists(abandoned));
    EXPECT_TRUE(fs::exists(writing));  // another run may be writing it now
}

namespace {

// The largest block SDL is asked for while a watch lasts (surfaces take their pixels from SDL_malloc).
class SdlAllocationWatch {
public:
    SdlAllocationWatch() {
        // The current functions are fetched before the watching ones are put in, because those
        // pass each call on to them. Watches must not overlap: a second one would save the
        // watching functions as the originals, and they would then call themselves without end.
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        largest_ = 0;
        // The free function stays as it was. The blocks still come from the original allocator, so
        // one made during the watch can be freed after it, and the other way round.
        SDL_SetMemoryFunctions(watchMalloc, watchCalloc, watchRealloc, free_);
    }
    ~SdlAllocationWatch() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
    // A copy's destructor would put the original functions back while the first watch was still
    // running.
    SdlAllocationWatch(const SdlAllocationWatch&) = delete;
    SdlAllocationWatch& operator=(const SdlAllocationWatch&) = delete;
    std::size_t largest() const { return largest_; }

private:
    static void note(std::size_t bytes) { largest_ = std::max(largest_, bytes); }
    static void* watchMalloc(std::size_t n) {
        note(n);
        return malloc_(n);
    }
    static void* watchCalloc(std::size_t count, std::size_t n) {
        note(count * n);
        return calloc_(count, n);
    }
    static void* watchRealloc(void* p, std::size_t n) {
        note(n);
        return realloc_(p, n);
    }
    // SDL takes plain function pointers with no user data, so what the watching functions need has
    // to be static. The constructor therefore sets largest_ back to 0 for each watch.
    static inline SDL_malloc_func malloc_ = nullptr;
    static inline SDL_calloc_func calloc_ = nullptr;
    static inline SDL_realloc_func realloc_ = nullptr;
    static inline SDL_free_func free_ = nullptr;
    static inline std::size_t largest_ = 0;
};

}  // namespace

TEST(RasterStore, AnEntryWhoseHeaderClaimsMoreThanItHoldsIsRefusedBeforeAnyAllocation) {
    sdl_test::TempFolder cache;
    RasterStore store(cache.path());
    const auto picture = square(16);
    store.save(keyOf(7), *picture);
    // The header says 16384 x 16384 (1 GiB of pixels); the file holds 48 bytes of them.
    std::string bytes = test_support::readFile(store.pathFor(keyOf(7)));
    const std::int32_t side = 16384;
    // Byte offsets in the entry: width and height are 32-bit numbers one after the other, and the
    // pixels start at 48.
    constexpr std::size_t kWidthAt = 32, kHeightAt = 36, kPixelsAt = 48;
    std::memcpy(bytes.data() + kWidthAt, &side, sizeof side);
    std::memcpy(bytes.data() + kHeightAt, &side, sizeof side);
    // Cuts the file to 96 bytes, so that the claimed size and the real one disagree.
    bytes.resize(kPixelsAt + 48);
    test_support::writeFile(store.pathFor(keyOf(7)), bytes);

    // Started only now, so that the surface and the save above are not counted.
    SdlAllocationWatch watch;
    EXPECT_FALSE(store.load(keyOf(7)));
    // Small blocks may still be asked for while reading; a surface of the claimed size would need
    // 16384 * 16384 * 4 bytes, 1024 times this bound.
    EXPECT_LT(watch.largest(), std::size_t{1} << 20);
}
