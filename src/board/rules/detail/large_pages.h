// Memory for the solver's big tables: zero-filled blocks, those of several megabytes straight from
// the system and marked for the processor's large pages, so random lookups over hundreds of
// megabytes do not miss the address translation cache on almost every probe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace board::detail {

inline constexpr std::size_t kLargePage = std::size_t{2} << 20;

// Only advice: the kernel may still hand out small pages.
inline void adviseLargePages([[maybe_unused]] void* block, [[maybe_unused]] std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(block, bytes, MADV_HUGEPAGE);
#endif
}

// A block of zero-filled elements (of a type for which all-zero bytes are a value). Big blocks come
// straight from the system, whose fresh pages are zero already, so they are never written twice.
template <typename T>
class ZeroedBlock {
public:
    ZeroedBlock() = default;
    explicit ZeroedBlock(std::size_t count) : count_(count) {
        if (count > static_cast<std::size_t>(-1) / 2 / sizeof(T)) throw std::bad_alloc();
        bytes_ = (count == 0 ? 1 : count) * sizeof(T);
#if defined(__linux__)
        if (bytes_ >= 2 * kLargePage) {
            bytes_ = (bytes_ + kLargePage - 1) / kLargePage * kLargePage;
            void* block = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (block == MAP_FAILED) throw std::bad_alloc();
            // Its pages are touched soon and at random: a few large faults cost less than
            // thousands of small ones, and the large pages keep lookups' address translation cheap.
            adviseLargePages(block, bytes_);
            items_ = static_cast<T*>(block);
            mapped_ = true;
            return;
        }
#endif
        items_ = static_cast<T*>(std::calloc(bytes_ / sizeof(T) + 1, sizeof(T)));
        if (!items_) throw std::bad_alloc();
    }
    ~ZeroedBlock() { release(); }
    ZeroedBlock(ZeroedBlock&& other) noexcept
        : items_(other.items_), count_(other.count_), bytes_(other.bytes_), mapped_(other.mapped_) {
        other.forget();
    }
    ZeroedBlock& operator=(ZeroedBlock&& other) noexcept {
        if (this != &other) {
            release();
            items_ = other.items_;
            count_ = other.count_;
            bytes_ = other.bytes_;
            mapped_ = other.mapped_;
            other.forget();
        }
        return *this;
    }
    ZeroedBlock(const ZeroedBlock&) = delete;
    ZeroedBlock& operator=(const ZeroedBlock&) = delete;

    T* data() { return items_; }
    const T* data() const { return items_; }
    T& operator[](std::size_t i) { return items_[i]; }
    const T& operator[](std::size_t i) const { return items_[i]; }
    const T* begin() const { return items_; }
    const T* end() const { return items_ + count_; }
    std::size_t size() const { return count_; }
    std::size_t bytes() const { return bytes_; }

private:
    void forget() {
        items_ = nullptr;
        count_ = 0;
        bytes_ = 0;
        mapped_ = false;
    }
    void release() {
        if (!items_) return;
#if defined(__linux__)
        if (mapped_) munmap(items_, bytes_);
        else std::free(items_);
#else
        std::free(items_);
#endif
        forget();
    }

    T* items_ = nullptr;
    std::size_t count_ = 0;
    std::size_t bytes_ = 0;
    bool mapped_ = false;
};

using ZeroedWords = ZeroedBlock<std::uint64_t>;

}  // namespace board::detail
