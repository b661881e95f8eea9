// The one place the game searches a board: the fewest moves of a level's start, a hint's next move.
// A search never runs on the frame thread of a game with threads: a worker thread takes it on, and
// the answer is handed over on the frame thread in frame(). Where there are no threads (the browser)
// each frame() takes a slice of it instead, small enough that a frame never waits on it.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/rules/board.h"
#include "board/rules/solve.h"

namespace game {

// What a search found, or why it found nothing: a board the search refuses has a fault and counts
// as unsolvable.
struct SearchAnswer {
    board::SolveResult result;
    std::string fault;
};

class BackgroundSolver {
public:
    enum class Mode {
        worker,       // a thread of its own; the frame thread never searches
        frameSlices,  // a slice of the oldest search in each frame()
    };
    // A worker where the platform has threads.
    static Mode platformMode();

    // Positions a slice takes from the search's queue. On the largest boards (168 spots) a slice
    // of this many takes about 3 ms (bench/solver's BM_SearchSlice): a frame stays within its 16 ms.
    static constexpr std::size_t kSlicePositions = 8192;

    using Ticket = std::uint64_t;
    using Answered = std::function<void(const SearchAnswer&)>;

    explicit BackgroundSolver(Mode mode = platformMode(), std::size_t slicePositions = kSlicePositions);
    // Stops the search under way between two slices and waits for the worker.
    ~BackgroundSolver();
    BackgroundSolver(const BackgroundSolver&) = delete;
    BackgroundSolver& operator=(const BackgroundSolver&) = delete;

    Mode mode() const { return mode_; }

    // Searches from `position` (a colour per spot, as board::solve takes it); `answered` is called in
    // a later frame(), on the frame thread, unless the search is cancelled first. Searches are taken
    // on in the order asked.
    Ticket search(board::Board board, std::vector<std::int32_t> position, board::SolveOptions options,
                  Answered answered);
    // The search is dropped (a search under way stops at its next slice); its answer never comes.
    void cancel(Ticket ticket);
    // Asked and not yet answered or cancelled.
    bool pending(Ticket ticket) const;
    bool idle() const;

    // Once per frame, on the frame thread: with frame slices one slice of the oldest search; then
    // every answer that is ready goes to its caller.
    void frame();

    // Positions the frame thread took from a search's queue in the last frame() (always 0 with a
    // worker), and the most in any one frame so far.
    std::size_t frameWork() const { return frameWork_; }
    std::size_t mostFrameWork() const { return mostFrameWork_; }

    // For tests and tools, never for the frame loop: waits until every search asked for has been
    // answered (with frame slices, runs them all now), then hands the answers over as frame() does.
    // False when `deadline` passed first (the answers not yet found stay pending).
    bool finishAll(std::chrono::milliseconds deadline = std::chrono::minutes(1));

private:
    struct Shared;
    struct Job;

    void startWorker();
    // With frame slices: the search of the next job under way (a refused one answered at once);
    // false when no job is left.
    bool startNextOnFrameThread();
    void endSearchOnFrameThread(SearchAnswer answer);
    void sliceOnFrameThread();
    void deliver();

    Mode mode_;
    std::size_t slicePositions_;
    Ticket next_ = 1;
    std::vector<std::pair<Ticket, Answered>> waiting_;  // frame thread only
    std::unique_ptr<Shared> shared_;
    std::size_t frameWork_ = 0;
    std::size_t mostFrameWork_ = 0;
};

}  // namespace game
