// Breadth first from the solved position over the moves taken backwards: a position met in layer d
// is one whose shortest solution takes d moves. Layers are kept in the order found; the set of
// positions seen answers membership only, so nothing depends on how it is laid out.
#include "board/rules/starts_at_distance.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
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

// Zero-filled slots from calloc: the system's fresh pages are zero already, and unlike the solver's
// tables these ask for no large pages, whose first touch may stop the search while the system makes
// room for them.
class ZeroedSlots {
public:
    ZeroedSlots() = default;
    explicit ZeroedSlots(std::size_t count)
        : slots_(static_cast<std::uint64_t*>(std::calloc(count, sizeof(std::uint64_t)))), count_(count) {
        if (!slots_) throw std::bad_alloc();
    }
    std::size_t size() const { return count_; }
    std::uint64_t& operator[](std::size_t i) { return slots_.get()[i]; }
    std::uint64_t operator[](std::size_t i) const { return slots_.get()[i]; }

private:
    struct Free {
        void operator()(std::uint64_t* p) const { std::free(p); }
    };
    std::unique_ptr<std::uint64_t, Free> slots_;
    std::size_t count_ = 0;
};

// Open addressing over 64-bit keys; 0 marks an empty slot (no position packs to 0: robots are never NONE).
// The table grows into one twice its size without a stop: once it is a quarter full the next one is
// made and its pages are touched a few at a time, so the system hands them over one by one rather
// than all at the first inserts; once it is half full each insert moves a few keys over, and the old
// table answers for the keys not yet moved until it is empty. No insert pays for a whole table, and
// a search run a piece a frame keeps its pieces short.
class PositionSet {
public:
    // `inSteps`: grow a little at each insert, as above; otherwise all at once, which is quicker in
    // all (one lookup an insert) for a search run whole.
    explicit PositionSet(bool inSteps = false) : slots_(1024), inSteps_(inSteps) {}

    std::size_t size() const { return size_; }

    enum class Added { fresh, known, full };

    // Adds the key unless it is known or the set already holds `most` keys.
    Added insert(std::uint64_t key, std::size_t most) {
        if (inSteps_) prepare();
        if ((size_ + 1) * 2 > slots_.size()) grow();
        if (old_.size() > 0 && holds(old_, key)) return Added::known;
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
    // Four slots of the old table an insert: it is empty after a quarter as many inserts as it has
    // slots, long before the new one fills.
    static constexpr std::size_t kMovesPerInsert = 4;
    static constexpr std::size_t kSlotsPerPage = 4096 / sizeof(std::uint64_t);
    // From a quarter full to half full the table takes a quarter as many inserts as it has slots,
    // and the next table has a page for every 256 of them: a page every 32 inserts is done in time.
    static constexpr unsigned kInsertsPerPage = 32;

    static std::uint64_t mix(std::uint64_t x) {
        x ^= x >> 33;
        x *= 0xFF51AFD7ED558CCDull;
        x ^= x >> 33;
        x *= 0xC4CEB9FE1A85EC53ull;
        return x ^ (x >> 33);
    }

    static bool holds(const ZeroedSlots& slots, std::uint64_t key) {
        const std::size_t mask = slots.size() - 1;
        for (std::size_t at = static_cast<std::size_t>(mix(key)) & mask; slots[at] != 0; at = (at + 1) & mask)
            if (slots[at] == key) return true;
        return false;
    }

    // A key known to be in neither table goes into the new one.
    void place(std::uint64_t key) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t at = static_cast<std::size_t>(mix(key)) & mask;
        while (slots_[at] != 0) at = (at + 1) & mask;
        slots_[at] = key;
    }

    // The growth's work of one insert: keys moved over from the old table, or a page of the next
    // table touched.
    void prepare() {
        if (old_.size() > 0) {
            for (const std::size_t end = std::min(old_.size(), moved_ + kMovesPerInsert); moved_ < end; ++moved_)
                if (old_[moved_] != 0) place(old_[moved_]);
            if (moved_ == old_.size()) old_ = ZeroedSlots();
            return;
        }
        if (next_.size() == 0 && size_ * 4 >= slots_.size()) {
            next_ = ZeroedSlots(slots_.size() * 2);
            touched_ = 0;
        }
        if (touched_ < next_.size() && ++sinceTouch_ >= kInsertsPerPage) {
            sinceTouch_ = 0;
            next_[touched_] = 0;
            touched_ += kSlotsPerPage;
        }
    }

    void grow() {
        while (old_.size() > 0) prepare();  // a growth under way ends first
        old_ = std::move(slots_);
        slots_ = next_.size() > 0 ? std::move(next_) : ZeroedSlots(old_.size() * 2);
        next_ = ZeroedSlots();
        moved_ = 0;
        if (!inSteps_)
            while (old_.size() > 0) prepare();
    }

    ZeroedSlots slots_;
    ZeroedSlots old_;          // the table before the last growth, until every key has moved
    ZeroedSlots next_;         // the table of the next growth, its pages touched ahead
    std::size_t moved_ = 0;    // slots of old_ moved over
    std::size_t touched_ = 0;  // slots of next_ whose page has been touched
    unsigned sinceTouch_ = 0;
    std::size_t size_ = 0;
    bool inSteps_ = false;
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
        seen = PositionSet();
        done = true;
    }
};

DistanceSearch::DistanceSearch(const Board& board, int moves, std::size_t positionLimit, bool inPieces)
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
    s.seen = PositionSet(inPieces);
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
    DistanceSearch search(board, moves, positionLimit, false);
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
