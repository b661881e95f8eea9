// Where generated boards are made: a piece of work at a time, so that making one never holds up a
// frame. Boards are asked for ahead (the random mode's next board while the player plays this one),
// and the one needed now goes first.
#pragma once

#include <cstddef>
#include <deque>
#include <utility>

#include "board/rules/board_code.h"
#include "board/rules/board_generator.h"

namespace game {

class BoardMaker {
public:
    // The board of a request is to be made: behind those asked for already, or first of all. A
    // request made or being made is not made again.
    void want(const board::BoardRequest& request, bool first = false);
    // Works on the first board asked for, for about `positions` positions of its searches, going on
    // to the next when it is done. Returns whether any board is still to be made.
    bool work(std::size_t positions);

    // The outcome for a request: a board, or why the generator could not make one. Null while it is
    // being made, and for one never asked for (or asked for so long ago that it was let go). Good
    // until the next work.
    const board::GenerationResult* made(const board::BoardRequest& request) const;
    bool making(const board::BoardRequest& request) const;
    bool idle() const { return jobs_.empty(); }

    // Outcomes kept for a request asked for again: the latest of them.
    static constexpr std::size_t kKept = 6;

private:
    struct Job {
        board::BoardRequest request;
        board::BoardGeneration generation;
    };
    std::deque<Job> jobs_;
    std::deque<std::pair<board::BoardRequest, board::GenerationResult>> made_;  // newest last
};

}  // namespace game
