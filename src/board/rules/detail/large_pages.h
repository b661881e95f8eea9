// Memory for the solver's big tables: blocks of several megabytes are aligned to the processor's
// large pages and marked for them, so random lookups over hundreds of megabytes do not miss the
// address translation cache on almost every probe.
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

template <typename T>
struct LargePageAllocator {
    using value_type = T;

    LargePageAllocator() = default;
    template <typename U>
    explicit LargePageAllocator(const LargePageAllocator<U>&) {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / 2 / sizeof(T)) throw std::bad_alloc();
        const std::size_t bytes = n * sizeof(T);
        void* block = nullptr;
        if (bytes >= 2 * kLargePage) {
            const std::size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
            block = std::aligned_alloc(kLargePage, rounded);
            if (block) adviseLargePages(block, rounded);
        } else {
            block = std::malloc(bytes == 0 ? 1 : bytes);
        }
        if (!block) throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, std::size_t) { std::free(block); }

    template <typename U>
    bool operator==(const LargePageAllocator<U>&) const {
        return true;
    }
};

// A block of zeroed 64-bit words. Big blocks come straight from the system, whose fresh pages
// are zero already, so a page costs nothing until it is first touched.
class ZeroedWords {
public:
    explicit ZeroedWords(std::size_t count) : count_(count) {
        bytes_ = (count == 0 ? 1 : count) * sizeof(std::uint64_t);
#if defined(__linux__)
        if (bytes_ >= 2 * kLargePage) {
            bytes_ = (bytes_ + kLargePage - 1) / kLargePage * kLargePage;
            void* block = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (block == MAP_FAILED) throw std::bad_alloc();
            // A bitset's numbers are spread evenly, so every page is touched soon: a few thousand
            // small-page faults cost more than a handful of large ones.
            adviseLargePages(block, bytes_);
            words_ = static_cast<std::uint64_t*>(block);
            mapped_ = true;
            return;
        }
#endif
        words_ = static_cast<std::uint64_t*>(std::calloc(bytes_ / sizeof(std::uint64_t), sizeof(std::uint64_t)));
        if (!words_) throw std::bad_alloc();
    }
    ~ZeroedWords() { release(); }
    ZeroedWords(ZeroedWords&& other) noexcept
        : words_(other.words_), count_(other.count_), bytes_(other.bytes_), mapped_(other.mapped_) {
        other.words_ = nullptr;
    }
    ZeroedWords& operator=(ZeroedWords&& other) noexcept {
        if (this != &other) {
            release();
            words_ = other.words_;
            count_ = other.count_;
            bytes_ = other.bytes_;
            mapped_ = other.mapped_;
            other.words_ = nullptr;
        }
        return *this;
    }
    ZeroedWords(const ZeroedWords&) = delete;
    ZeroedWords& operator=(const ZeroedWords&) = delete;

    std::uint64_t* data() { return words_; }
    const std::uint64_t* data() const { return words_; }
    std::size_t size() const { return count_; }
    std::size_t bytes() const { return bytes_; }

private:
    void release() {
        if (!words_) return;
#if defined(__linux__)
        if (mapped_) {
            munmap(words_, bytes_);
            words_ = nullptr;
            return;
        }
#endif
        std::free(words_);
        words_ = nullptr;
    }

    std::uint64_t* words_ = nullptr;
    std::size_t count_ = 0;
    std::size_t bytes_ = 0;
    bool mapped_ = false;
};

}  // namespace board::detail
