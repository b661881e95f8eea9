// The solver's set of positions found, as a hash table: packed keys kept sorted by their hash in
// 16 open-addressed segments (linear probing in Robin Hood order, no wrap-around), each doubled at
// 60 % load, so each stays at least 30 % full and a growth never copies more than one segment. The
// low load keeps most lookups to the one cache line of the key's home, which matters more than
// memory once the table is far bigger than the cache.
// The first word of a key is stored mixed by a bijection, so the stored word is its own hash.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "board/rules/detail/key_mix.h"
#include "board/rules/detail/large_pages.h"

namespace board::detail {

template <typename Word, std::size_t W>
class PositionSet {
public:
    using Key = PositionKey<Word, W>;
    static constexpr int kSegmentBits = 4;
    static constexpr std::size_t kSegments = std::size_t{1} << kSegmentBits;

    // The segments start at sizes spread over one growth step (64 to 128 slots), so they grow at
    // different moments and the table as a whole stays near its average fill instead of swinging
    // between 30 and 60 % together.
    PositionSet() {
        for (std::size_t s = 0; s < kSegments; ++s) reset(segments_[s], 64 + 64 * s / kSegments);
        notePeak(0);
    }

    std::size_t size() const { return size_; }
    std::size_t bytes() const { return bytes_; }
    std::size_t peakBytes() const { return peakBytes_; }

    // The home slot's line and the next: the run from home to the next gap often reaches it.
    void prefetch(Word hash) const {
        const Segment& segment = segments_[segmentOf(hash)];
        const Key* slot = &segment.slots[home(segment, hash)];
        __builtin_prefetch(slot);
        __builtin_prefetch(reinterpret_cast<const char*>(slot) + 64);
    }

    // Adds the key (whose hashKey is `hash`) unless it is there; true when it was new.
    bool insert(const Key& key, Word hash) {
        Segment& segment = segments_[segmentOf(hash)];
        const Key stored = storedForm(key, hash);
        for (;;) {
            if (segment.size + 1 > segment.maxSize) grow(segment);
            std::size_t i = home(segment, hash);
            // From a key's home on, keys ascend by first word without gaps.
            while (!isEmpty(segment.slots[i]) && segment.slots[i][0] < hash) ++i;
            while (!isEmpty(segment.slots[i]) && segment.slots[i][0] == hash) {
                if (sameKey<Word, W>(segment.slots[i], stored)) return false;
                ++i;
            }
            if (insertAt(segment, i, stored)) return true;
            grow(segment);  // the run reached the end of the segment's tail
        }
    }

    // Every key held, in no particular order.
    template <typename Visit>
    void forEach(Visit&& visit) const {
        for (const Segment& segment : segments_)
            for (const Key& slot : segment.slots)
                if (!isEmpty(slot)) {
                    Key key = slot;
                    for (std::size_t w = 1; w < W; ++w) key[w] = static_cast<Word>(~slot[w]);
                    key[0] = firstWordOf<Word, W>(slot[0], key);
                    visit(key);
                }
    }

    // Gives all memory back.
    void release() {
        for (Segment& segment : segments_) segment.slots = ZeroedBlock<Key>();
        bytes_ = 0;
    }

private:
    struct Segment {
        ZeroedBlock<Key> slots;  // capacity + kTail
        std::size_t capacity = 0;
        std::size_t maxSize = 0;
        std::size_t size = 0;
    };
    static constexpr std::size_t kTail = 64;  // room past the last home, instead of wrapping round
    static constexpr int kWordBits = static_cast<int>(sizeof(Word) * 8);

    // A key is stored as its hash and its other words inverted, so the key with every bit set,
    // never a position (every position has a zero field, its free base), is stored as all zeros:
    // fresh memory from the system is an empty table without being written.
    static Key storedForm(const Key& key, Word hash) {
        Key stored;
        stored[0] = hash;
        for (std::size_t w = 1; w < W; ++w) stored[w] = static_cast<Word>(~key[w]);
        return stored;
    }
    static bool isEmpty(const Key& slot) { return sameKey<Word, W>(slot, Key{}); }

    static std::size_t segmentOf(Word hash) { return static_cast<std::size_t>(hash >> (kWordBits - kSegmentBits)); }

    // Homes rise with the hash, so a segment's order by first word is its order by home.
    static std::size_t home(const Segment& segment, Word hash) {
        const Word within = static_cast<Word>(hash << kSegmentBits);
        if constexpr (sizeof(Word) == 4) {
            return static_cast<std::size_t>((static_cast<std::uint64_t>(within) * segment.capacity) >> 32);
        } else {
            __extension__ using Wide = unsigned __int128;
            return static_cast<std::size_t>((static_cast<Wide>(within) * segment.capacity) >> 64);
        }
    }

    // Puts the key at i, moving the run that starts there one slot on; false when no room is left.
    bool insertAt(Segment& segment, std::size_t i, const Key& stored) {
        std::size_t end = i;
        while (end < segment.slots.size() && !isEmpty(segment.slots[end])) ++end;
        if (end == segment.slots.size()) return false;
        for (std::size_t j = end; j > i; --j) segment.slots[j] = segment.slots[j - 1];
        segment.slots[i] = stored;
        ++segment.size;
        ++size_;
        return true;
    }

    void reset(Segment& segment, std::size_t capacity) {
        bytes_ -= segment.slots.bytes();
        segment.capacity = capacity;
        segment.slots = ZeroedBlock<Key>();  // the old block goes first
        segment.slots = ZeroedBlock<Key>(capacity + kTail);
        segment.maxSize = capacity / 10 * 6;
        segment.size = 0;
        bytes_ += segment.slots.bytes();
    }

    void notePeak(std::size_t extra) { peakBytes_ = std::max(peakBytes_, bytes_ + extra); }

    // The order by first word does not change with the capacity, so one pass in order places every
    // key at its new home or just after the key before it.
    void grow(Segment& segment) {
        ZeroedBlock<Key> old = std::move(segment.slots);
        const std::size_t oldBytes = old.bytes();
        bytes_ -= oldBytes;
        const std::size_t count = segment.size;
        std::size_t capacity = segment.capacity * 2;
        for (;;) {
            reset(segment, capacity);
            notePeak(oldBytes);  // both copies are alive while the keys move over
            std::size_t next = 0;
            bool fits = true;
            for (const Key& key : old) {
                if (isEmpty(key)) continue;
                std::size_t at = std::max(home(segment, key[0]), next);
                if (at >= segment.slots.size()) {
                    fits = false;
                    break;
                }
                segment.slots[at] = key;
                next = at + 1;
            }
            if (fits) break;
            capacity += capacity / 4;
        }
        segment.size = count;
    }

    std::array<Segment, kSegments> segments_;
    std::size_t size_ = 0;
    std::size_t bytes_ = 0;
    std::size_t peakBytes_ = 0;
};

}  // namespace board::detail
