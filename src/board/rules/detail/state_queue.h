// The search's queue of positions still to expand, in the order found, kept in fixed-size chunks
// that are freed once expanded (or all kept, when a solution path is to be read back).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "board/rules/detail/key_mix.h"

namespace board::detail {

template <typename Word, std::size_t W>
class StateQueue {
public:
    using Key = PositionKey<Word, W>;
    static constexpr int kChunkBits = 10;
    static constexpr std::size_t kChunk = std::size_t{1} << kChunkBits;

    explicit StateQueue(bool keepAll) : keepAll_(keepAll) {}

    bool empty() const { return head_ == tail_; }
    std::size_t head() const { return head_; }
    std::size_t pushed() const { return tail_; }
    std::size_t bytes() const { return liveChunks_ * chunkBytes() + chunks_.capacity() * sizeof(chunks_[0]); }

    // `number` is kept only once keepNumbers has been called.
    void push(const Key& key, int freeSpot, int lastSpot, std::uint64_t number) {
        pushIf(true, key, freeSpot, lastSpot, number);
    }

    // Writes the entry at the tail but keeps it only when `keep`: whether a successor is new is
    // a coin toss the processor cannot predict, and a branch on it costs more than the writes.
    __attribute__((always_inline)) void pushIf(bool keep, const Key& key, int freeSpot, int lastSpot,
                                               std::uint64_t number) {
        const std::size_t at = tail_ & (kChunk - 1);
        if ((tail_ >> kChunkBits) == chunks_.size()) addChunk();
        Chunk& chunk = *chunks_.back();
        chunk.keys[at] = key;
        chunk.freeSpot[at] = static_cast<std::uint8_t>(freeSpot);
        chunk.lastSpot[at] = static_cast<std::uint8_t>(lastSpot);
        if (keepNumbers_) chunk.numbers[at] = number;
        tail_ += keep ? 1 : 0;
    }

    // From now on every entry carries a number; those still queued get numberOf(key).
    template <typename NumberOf>
    void keepNumbers(NumberOf&& numberOf) {
        keepNumbers_ = true;
        for (auto& chunk : chunks_)
            if (chunk) chunk->numbers.reset(new std::uint64_t[kChunk]);
        for (std::size_t i = head_; i < tail_; ++i) chunkOf(i).numbers[i & (kChunk - 1)] = numberOf(key(i));
    }

    // The entry with this number, counted over everything ever pushed (must still be held).
    const Key& key(std::size_t index) const { return chunkOf(index).keys[index & (kChunk - 1)]; }
    int freeSpot(std::size_t index) const { return chunkOf(index).freeSpot[index & (kChunk - 1)]; }
    int lastSpot(std::size_t index) const { return chunkOf(index).lastSpot[index & (kChunk - 1)]; }
    std::uint64_t number(std::size_t index) const { return chunkOf(index).numbers[index & (kChunk - 1)]; }

    void pop() {
        ++head_;
        if (!keepAll_ && (head_ & (kChunk - 1)) == 0) {
            chunks_[(head_ >> kChunkBits) - 1].reset();  // expanded: give it back
            --liveChunks_;
        }
    }

private:
    struct Chunk {
        Key keys[kChunk];
        std::uint8_t freeSpot[kChunk];
        std::uint8_t lastSpot[kChunk];
        std::unique_ptr<std::uint64_t[]> numbers;
    };

    // Once in a thousand pushes: apart, so that the push itself is inlined where states are made.
    __attribute__((noinline)) void addChunk() {
        chunks_.emplace_back(new Chunk);  // no need to clear it
        ++liveChunks_;
        if (keepNumbers_) chunks_.back()->numbers.reset(new std::uint64_t[kChunk]);
    }

    std::size_t chunkBytes() const { return sizeof(Chunk) + (keepNumbers_ ? kChunk * sizeof(std::uint64_t) : 0); }
    Chunk& chunkOf(std::size_t index) const { return *chunks_[index >> kChunkBits]; }

    bool keepAll_;
    bool keepNumbers_ = false;
    std::vector<std::unique_ptr<Chunk>> chunks_;  // expanded chunks are null
    std::size_t liveChunks_ = 0;
    std::size_t head_ = 0;
    std::size_t tail_ = 0;
};

}  // namespace board::detail
