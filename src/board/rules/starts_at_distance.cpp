// Breadth first from the solved position over the moves taken backwards: a position met in layer d
// is one whose shortest solution takes d moves. Layers are kept in the order found; the set of
// positions seen answers membership only, so nothing depends on how it is laid out.
#include "board/rules/starts_at_distance.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "board/rules/move_rule.h"

namespace board {

namespace {

constexpr int kBits = 3;
constexpr std::uint64_t kField = 7;

int colorAt(std::uint64_t packed, int spot) { return static_cast<int>((packed >> (kBits * spot)) & kField); }

std::uint64_t withColor(std::uint64_t packed, int spot, int color) {
    const int shift = kBits * spot;
    return (packed & ~(kField << shift)) | (static_cast<std::uint64_t>(color) << shift);
}

// Open addressing over 64-bit keys; 0 marks an empty slot (no position packs to 0: robots are never NONE).
class PositionSet {
public:
    PositionSet() : slots_(1024, 0) {}

    std::size_t size() const { return size_; }

    enum class Added { fresh, known, full };

    // Adds the key unless it is known or the set already holds `most` keys.
    Added insert(std::uint64_t key, std::size_t most) {
        if ((size_ + 1) * 2 > slots_.size()) grow();
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = static_cast<std::size_t>(mix(key)) & mask;; at = (at + 1) & mask) {
            if (slots_[at] == key) return Added::known;
            if (slots_[at] == 0) {
                if (size_ >= most) return Added::full;
                slots_[at] = key;
                ++size_;
                return Added::fresh;
            }
        }
    }

private:
    static std::uint64_t mix(std::uint64_t x) {
        x ^= x >> 33;
        x *= 0xFF51AFD7ED558CCDull;
        x ^= x >> 33;
        x *= 0xC4CEB9FE1A85EC53ull;
        return x ^ (x >> 33);
    }

    void grow() {
        std::vector<std::uint64_t> larger(slots_.size() * 2, 0);
        const std::size_t mask = larger.size() - 1;
        for (std::uint64_t key : slots_) {
            if (key == 0) continue;
            std::size_t at = static_cast<std::size_t>(mix(key)) & mask;
            while (larger[at] != 0) at = (at + 1) & mask;
            larger[at] = key;
        }
        slots_ = std::move(larger);
    }

    std::vector<std::uint64_t> slots_;
    std::size_t size_ = 0;
};

// For each free spot q, the spots f whose robot may have come from q in the last move, with the
// colours that line lets through (bit c for colour c).
struct BackwardMoves {
    struct Entry {
        int from = 0;
        unsigned colors = 0;
    };
    std::vector<std::vector<Entry>> into;
};

BackwardMoves backwardMoves(const Board& board) {
    BackwardMoves moves;
    moves.into.resize(board.spots.size());
    for (int q = 0; q < board.size(); ++q)
        for (int f = 0; f < board.size(); ++f) {
            unsigned colors = 0;
            for (int c = 1; c < kColorCount; ++c)
                if (canMoveToFree(board, q, f, static_cast<ColorType>(c))) colors |= 1u << c;
            if (colors != 0) moves.into[static_cast<std::size_t>(q)].push_back({f, colors});
        }
    return moves;
}

int freeSpotIn(std::uint64_t packed, int spotCount) {
    for (int spot = 0; spot < spotCount; ++spot)
        if (colorAt(packed, spot) == 0) return spot;
    return -1;
}

}  // namespace

struct DistanceSearch::State {
    int spotCount = 0;
    int moves = 0;
    std::size_t positionLimit = 0;
    BackwardMoves backward;
    PositionSet seen;
    std::vector<std::uint64_t> layer, next;
    std::size_t expanded = 0;  // positions of `layer` expanded so far
    std::size_t expandedInAll = 0;
    int depth = 1;  // the layer `next` is filling
    bool done = false;
    StartsAtDistance result;

    void finish(DistanceSearchStatus status) {
        result.status = status;
        result.positionsKept = seen.size();
        if (status == DistanceSearchStatus::found) result.starts = std::move(layer);
        layer = {};
        next = {};
        seen = {};
        done = true;
    }
};

DistanceSearch::DistanceSearch(const Board& board, int moves, std::size_t positionLimit)
    : state_(std::make_unique<State>()) {
    const int n = board.size();
    if (n > kMostSpotsForDistanceSearch)
        throw std::invalid_argument("startsAtDistance: the board has " + std::to_string(n) + " spots; at most " +
                                    std::to_string(kMostSpotsForDistanceSearch) + " are supported");
    std::uint64_t solved = 0;
    int noneSpots = 0;
    for (int spot = 0; spot < n; ++spot) {
        const int color = static_cast<int>(board.spots[static_cast<std::size_t>(spot)].color);
        if (!isColorValue(color)) throw std::invalid_argument("startsAtDistance: a spot has no valid colour");
        if (color == 0) ++noneSpots;
        solved = withColor(solved, spot, color);
    }
    if (noneSpots != 1) throw std::invalid_argument("startsAtDistance: the board needs exactly one NONE spot");

    State& s = *state_;
    s.spotCount = n;
    s.moves = moves;
    s.positionLimit = positionLimit;
    s.backward = backwardMoves(board);
    if (positionLimit == 0) {
        s.finish(DistanceSearchStatus::limit);
        return;
    }
    s.seen.insert(solved, positionLimit);
    s.layer.push_back(solved);
    if (moves < 1) s.finish(DistanceSearchStatus::found);
}

DistanceSearch::DistanceSearch(DistanceSearch&&) noexcept = default;
DistanceSearch& DistanceSearch::operator=(DistanceSearch&&) noexcept = default;
DistanceSearch::~DistanceSearch() = default;

bool DistanceSearch::done() const { return state_->done; }
std::size_t DistanceSearch::expanded() const { return state_->expandedInAll; }
const StartsAtDistance& DistanceSearch::result() const { return state_->result; }
StartsAtDistance DistanceSearch::takeResult() { return std::move(state_->result); }

bool DistanceSearch::advance(std::size_t positions) {
    State& s = *state_;
    for (std::size_t left = std::max<std::size_t>(positions, 1); !s.done && left > 0;) {
        if (s.expanded == s.layer.size()) {
            // The layer is done: the next one is the start of the following, or there is none.
            if (s.next.empty()) {
                s.finish(DistanceSearchStatus::tooShallow);
                break;
            }
            s.result.deepest = s.depth;
            s.layer.swap(s.next);
            s.next.clear();
            s.expanded = 0;
            if (s.depth == s.moves) {
                s.finish(DistanceSearchStatus::found);
                break;
            }
            ++s.depth;
            continue;
        }
        const std::uint64_t position = s.layer[s.expanded++];
        ++s.expandedInAll;
        --left;
        const int free = freeSpotIn(position, s.spotCount);
        for (const BackwardMoves::Entry& entry : s.backward.into[static_cast<std::size_t>(free)]) {
            const int color = colorAt(position, entry.from);
            if ((entry.colors & (1u << color)) == 0) continue;
            const std::uint64_t before = withColor(withColor(position, free, color), entry.from, 0);
            const PositionSet::Added added = s.seen.insert(before, s.positionLimit);
            if (added == PositionSet::Added::known) continue;
            if (added == PositionSet::Added::full) {
                s.finish(DistanceSearchStatus::limit);
                break;
            }
            s.next.push_back(before);
        }
    }
    return s.done;
}

StartsAtDistance startsAtDistance(const Board& board, int moves, std::size_t positionLimit) {
    DistanceSearch search(board, moves, positionLimit);
    search.advance(static_cast<std::size_t>(-1));
    return search.takeResult();
}

std::vector<std::int32_t> unpackPosition(std::uint64_t packed, int spotCount) {
    std::vector<std::int32_t> colors;
    colors.reserve(static_cast<std::size_t>(spotCount));
    for (int spot = 0; spot < spotCount; ++spot) colors.push_back(colorAt(packed, spot));
    return colors;
}

}  // namespace board
