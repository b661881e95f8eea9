// A table of board kinds for the solver benchmark: random connected boards of 8 to 16 spots and 2 to
// 6 colours, with plain links only, with one-way links, with coloured links, or with both, each
// started from a position that a long walk of moves taken backwards reaches from the solved one (so
// the board can always be solved from it). Colour counts are picked so that boards of 12 spots and
// more have about one to six million arrangements.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bench_boards.h"
#include "board/rules/board.h"
#include "board/rules/move_rule.h"
#include "engine/platform/random.h"

namespace bench {

enum class Links { Plain, OneWay, Coloured, Mixed };

inline const char* linksName(Links links) {
    switch (links) {
        case Links::Plain: return "plain";
        case Links::OneWay: return "one-way";
        case Links::Coloured: return "coloured";
        case Links::Mixed: return "one-way+coloured";
    }
    return "?";
}

struct BoardKind {
    int spots = 0;
    std::vector<int> counts;  // robots of each colour (Blue, Red, ...); the one free spot besides
    Links links = Links::Plain;
    std::uint64_t seed = 1;
};

struct KindBoard {
    std::string name;
    board::Board board;
    std::vector<std::int32_t> start;
};

// A robot at `from` may move into `to` with this link's colour (NONE: every colour).
inline void addLink(board::Board& b, int from, int to, board::ColorType color) {
    board::BoardSpot& spot = b.spots[static_cast<std::size_t>(from)];
    for (int there : spot.linesTo)
        if (there == to) return;
    spot.linesTo.push_back(to);
    spot.lineColors.push_back(color);
}

inline KindBoard makeKindBoard(const BoardKind& kind) {
    engine::Random random(kind.seed);
    KindBoard out;
    std::string counts;
    for (int c : kind.counts) counts += (counts.empty() ? "" : "/") + std::to_string(c);
    out.name = std::to_string(kind.spots) + " spots " + std::to_string(kind.counts.size()) + " colours (" + counts +
               ") " + linksName(kind.links);
    board::Board& b = out.board;
    b.spots.resize(static_cast<std::size_t>(kind.spots));
    // Spot 0 is the free one at home; the colours follow in order, shuffled over the other spots.
    std::vector<board::ColorType> colors;
    for (std::size_t c = 0; c < kind.counts.size(); ++c)
        for (int k = 0; k < kind.counts[c]; ++k) colors.push_back(static_cast<board::ColorType>(c + 1));
    for (std::size_t i = colors.size(); i > 1; --i)
        std::swap(colors[i - 1], colors[static_cast<std::size_t>(random.range(static_cast<int>(i)))]);
    for (std::size_t s = 1; s < b.spots.size(); ++s) b.spots[s].color = colors[s - 1];

    const bool oneWay = kind.links == Links::OneWay || kind.links == Links::Mixed;
    const bool coloured = kind.links == Links::Coloured || kind.links == Links::Mixed;
    auto link = [&](int a, int c) {
        board::ColorType color = board::ColorType::NONE;
        if (coloured && random.range(4) == 0)
            color = static_cast<board::ColorType>(1 + random.range(static_cast<int>(kind.counts.size())));
        if (oneWay && random.range(4) == 0) {
            // One way only, in either direction.
            if (random.range(2) == 0) std::swap(a, c);
            addLink(b, a, c, color);
            return;
        }
        addLink(b, a, c, color);
        addLink(b, c, a, color);
    };
    // A ring through every spot keeps the board in one piece (its links two-way and open), and
    // chords make it a net of about three links a spot.
    for (int s = 0; s < kind.spots; ++s) {
        addLink(b, s, (s + 1) % kind.spots, board::ColorType::NONE);
        addLink(b, (s + 1) % kind.spots, s, board::ColorType::NONE);
    }
    for (int chord = 0; chord < kind.spots / 2 + 1; ++chord) {
        const int a = random.range(kind.spots), c = random.range(kind.spots);
        if (a != c) link(a, c);
    }

    // Backwards from the solved position: the robot on a spot the free spot links to goes back.
    out.start = solvedColors(b);
    int free = 0;
    for (int step = 0; step < 20000; ++step) {
        std::vector<int> back;
        for (int s = 0; s < kind.spots; ++s) {
            const auto color = static_cast<board::ColorType>(out.start[static_cast<std::size_t>(s)]);
            if (s != free && board::canMoveToFree(b, free, s, color)) back.push_back(s);
        }
        if (back.empty()) break;
        const int s = back[static_cast<std::size_t>(random.range(static_cast<int>(back.size())))];
        std::swap(out.start[static_cast<std::size_t>(s)], out.start[static_cast<std::size_t>(free)]);
        free = s;
    }
    return out;
}

// Small boards of few spots and colours, then the boards of about a million positions.
inline std::vector<BoardKind> boardKinds() {
    std::vector<BoardKind> kinds;
    const std::vector<std::pair<int, std::vector<int>>> small = {
        {8, {4, 3}}, {8, {2, 2, 3}}, {10, {3, 3, 3}}, {10, {2, 2, 2, 3}}, {16, {7, 8}}};
    const std::vector<std::pair<int, std::vector<int>>> large = {{12, {2, 3, 3, 3}},       {12, {1, 2, 2, 2, 4}},
                                                                 {12, {1, 1, 1, 1, 2, 5}}, {13, {1, 1, 1, 4, 5}},
                                                                 {14, {4, 4, 5}},          {14, {1, 2, 4, 6}},
                                                                 {14, {1, 1, 1, 3, 7}},    {14, {1, 1, 1, 1, 1, 8}},
                                                                 {16, {2, 5, 8}},          {16, {1, 1, 4, 9}},
                                                                 {16, {1, 1, 1, 2, 10}}};
    std::uint64_t seed = 1;
    for (const auto& [spots, counts] : small)
        for (Links links : {Links::Plain, Links::Mixed}) kinds.push_back({spots, counts, links, seed++});
    for (const auto& [spots, counts] : large)
        for (Links links : {Links::Plain, Links::OneWay, Links::Coloured, Links::Mixed})
            kinds.push_back({spots, counts, links, seed++});
    return kinds;
}

// Boards of 12 spots, 5 colours and one-way and coloured links among the plain ones whose start is
// 25 moves from solved and whose search keeps about a million positions. The game's generator keeps
// its boards far smaller, so these were found by searching random boards of this kind (seeds, colour
// counts, starts a random walk of 0 to 120 moves from solved) for that solution length and 0.9 to
// 1.1 million positions; the benchmark checks that they still have both.
struct MillionBoard {
    BoardKind kind;
    int walk = 0;  // moves of the walk from solved to the start
};

inline std::vector<MillionBoard> millionBoards() {
    return {{{12, {1, 2, 2, 3, 3}, Links::Mixed, 184}, 80}, {{12, {1, 2, 2, 2, 4}, Links::Mixed, 84}, 120}};
}

inline KindBoard makeMillionBoard(const MillionBoard& wanted) {
    KindBoard made = makeKindBoard(wanted.kind);
    made.start = walkedStart(made.board, wanted.walk, wanted.kind.seed);
    made.name += ", " + std::to_string(wanted.walk) + " moves walked";
    return made;
}

}  // namespace bench
