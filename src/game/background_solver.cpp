/*
 * Runs board searches on a worker thread or in slices on the frame thread, and hands the answers
 * back on the frame thread. search() queues a job in Shared and keeps its callback in waiting_; a
 * finished answer goes to ready, and frame() or finishAll() passes it on through deliver(). Both
 * modes share this queue and delivery and differ in who advances the search. With frame slices no
 * worker is started, so the slicing methods use Shared without its lock.
 */
#include "game/background_solver.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <utility>

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// Without pthreads the worker code is left out, and the constructor turns a request for a worker
// into frame slices.
#define MOONSHIFT_SEARCH_THREADS 0
#else
#define MOONSHIFT_SEARCH_THREADS 1
#include <thread>
#endif

namespace game {

struct BackgroundSolver::Job {
    Ticket ticket = 0;
    board::Board board;
    std::vector<std::int32_t> position;
    board::SolveOptions options;
};

// Everything the worker and the frame thread both touch, under `mutex`; the flags the worker reads
// between slices are atomic so that it need not lock for them.
struct BackgroundSolver::Shared {
    std::mutex mutex;
    std::condition_variable wake;      // the worker: a job came, or the solver is closing
    std::condition_variable answered;  // finishAll: a job ended
    std::deque<Job> jobs;
    // 0 means none, which works because tickets count up from 1.
    Ticket current = 0;  // the job under way on the worker
    // Set by cancel() for the job in current, and cleared when the worker takes its next job.
    std::atomic<bool> abandon{false};
    std::atomic<bool> stop{false};
    std::vector<std::pair<Ticket, SearchAnswer>> ready;
    // With frame slices: the search under way and its ticket.
    std::optional<board::SolveSearch> search;
    Ticket searching = 0;
#if MOONSHIFT_SEARCH_THREADS
    std::thread worker;
#endif
};

namespace {

// The search of a job, made (a board it refuses is answered with the fault) or not.
std::optional<board::SolveSearch> startSearch(const board::Board& board, const std::vector<std::int32_t>& position,
                                              const board::SolveOptions& options, SearchAnswer& refused) {
    // The exceptions are turned into a fault here because one that escaped the worker's function
    // would end the program.
    try {
        return board::SolveSearch(board, position, options);
    } catch (const std::invalid_argument& fault) {
        refused.fault = fault.what();
    } catch (const std::bad_alloc&) {
        refused.fault = "not enough memory to search";
    }
    return std::nullopt;
}

// One slice; a search that runs out of memory ends as one past its limit would.
bool advanceSearch(board::SolveSearch& search, std::size_t positions, SearchAnswer& answer) {
    try {
        if (!search.advance(positions)) return false;
        answer.result = search.result();
    } catch (const std::bad_alloc&) {
        // Whatever result was there is cleared first, so that only the limit status and the fault
        // reach the caller.
        answer.result = {};
        answer.result.status = board::SolveStatus::limit;
        answer.fault = "not enough memory to search";
    }
    return true;
}

}  // namespace

BackgroundSolver::Mode BackgroundSolver::platformMode() {
    return MOONSHIFT_SEARCH_THREADS ? Mode::worker : Mode::frameSlices;
}

// A slice is at least 1 position; with 0 the loop in sliceOnFrameThread() would never run and no
// search would move on.
BackgroundSolver::BackgroundSolver(Mode mode, std::size_t slicePositions)
    : mode_(MOONSHIFT_SEARCH_THREADS ? mode : Mode::frameSlices),
      slicePositions_(std::max<std::size_t>(slicePositions, 1)),
      shared_(std::make_unique<Shared>()) {}

// The flags are set under the mutex so that the worker cannot miss them between testing its wait
// condition and going to sleep. The join must come before shared_ is freed, because the thread
// holds a plain pointer to it.
BackgroundSolver::~BackgroundSolver() {
#if MOONSHIFT_SEARCH_THREADS
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stop = true;
        shared_->abandon = true;
        shared_->jobs.clear();
    }
    shared_->wake.notify_all();
    if (shared_->worker.joinable()) shared_->worker.join();
#endif
}

void BackgroundSolver::startWorker() {
#if MOONSHIFT_SEARCH_THREADS
    // The thread is made by the first search and serves all later ones.
    if (shared_->worker.joinable()) return;
    shared_->worker = std::thread([shared = shared_.get(), slice = slicePositions_] {
        std::unique_lock lock(shared->mutex);
        for (;;) {
            shared->wake.wait(lock, [&] { return shared->stop.load() || !shared->jobs.empty(); });
            if (shared->stop) return;
            Job job = std::move(shared->jobs.front());
            shared->jobs.pop_front();
            shared->current = job.ticket;
            // Cleared under the same lock that sets current: a cancel of the job before cannot
            // stop this one, and a cancel of this one from here on is kept.
            shared->abandon = false;
            lock.unlock();

            SearchAnswer answer;
            bool finished = true;
            if (std::optional<board::SolveSearch> search = startSearch(job.board, job.position, job.options, answer)) {
                // Between slices the worker looks whether the search is still wanted.
                while (!advanceSearch(*search, slice, answer))
                    if (shared->abandon || shared->stop) {
                        finished = false;
                        break;
                    }
            }

            lock.lock();
            // abandon is looked at again under the lock, since a cancel may have come during the
            // last slice, after which the loop no longer checks it.
            if (finished && !shared->abandon) shared->ready.emplace_back(job.ticket, std::move(answer));
            // Done for abandoned jobs too, as finishAll() waits for current to return to 0.
            shared->current = 0;
            shared->answered.notify_all();
        }
    });
#endif
}

BackgroundSolver::Ticket BackgroundSolver::search(board::Board board, std::vector<std::int32_t> position,
                                                  board::SolveOptions options, Answered answered) {
    const Ticket ticket = next_++;
    waiting_.emplace_back(ticket, std::move(answered));
    {
        std::lock_guard lock(shared_->mutex);
        shared_->jobs.push_back({ticket, std::move(board), std::move(position), options});
    }
    if (mode_ == Mode::worker) {
        startWorker();
        shared_->wake.notify_all();
    }
    return ticket;
}

// A ticket may be queued, answered but not delivered, under way on the worker or under way in
// frame slices, so each place is cleared. The worker's search cannot be removed from here and is
// only told to stop.
void BackgroundSolver::cancel(Ticket ticket) {
    std::erase_if(waiting_, [&](const auto& entry) { return entry.first == ticket; });
    std::lock_guard lock(shared_->mutex);
    std::erase_if(shared_->jobs, [&](const Job& job) { return job.ticket == ticket; });
    std::erase_if(shared_->ready, [&](const auto& entry) { return entry.first == ticket; });
    if (shared_->current == ticket) shared_->abandon = true;
    if (shared_->searching == ticket) {
        shared_->search.reset();
        shared_->searching = 0;
    }
}

bool BackgroundSolver::pending(Ticket ticket) const {
    return std::any_of(waiting_.begin(), waiting_.end(), [&](const auto& entry) { return entry.first == ticket; });
}

bool BackgroundSolver::idle() const { return waiting_.empty(); }

void BackgroundSolver::frame() {
    frameWork_ = 0;
    // The slice comes before deliver(), so a search that ends in this frame is also answered in
    // it.
    if (mode_ == Mode::frameSlices) sliceOnFrameThread();
    mostFrameWork_ = std::max(mostFrameWork_, frameWork_);
    deliver();
}

bool BackgroundSolver::startNextOnFrameThread() {
    Shared& s = *shared_;
    // Goes round again after a refused job, whose answer is already in ready, until a search has
    // started or the queue is empty.
    while (!s.search) {
        if (s.jobs.empty()) return false;
        Job job = std::move(s.jobs.front());
        s.jobs.pop_front();
        SearchAnswer refused;
        s.search = startSearch(job.board, job.position, job.options, refused);
        if (s.search) s.searching = job.ticket;
        else s.ready.emplace_back(job.ticket, std::move(refused));
    }
    return true;
}

void BackgroundSolver::endSearchOnFrameThread(SearchAnswer answer) {
    Shared& s = *shared_;
    s.ready.emplace_back(s.searching, std::move(answer));
    s.search.reset();
    s.searching = 0;
}

void BackgroundSolver::sliceOnFrameThread() {
    Shared& s = *shared_;
    // One frame's share of work, spent on as many searches as it reaches: small ones end within it.
    std::size_t left = slicePositions_;
    // With 8192 positions to spend, a search that ends after 3000 leaves 5192 for the next one.
    // One that does not end stays in s.search and goes on in the next frame.
    while (left > 0 && startNextOnFrameThread()) {
        const std::size_t before = s.search->expanded();
        SearchAnswer answer;
        const bool ended = advanceSearch(*s.search, left, answer);
        const std::size_t work = s.search->expanded() - before;
        frameWork_ += work;
        // The test keeps the unsigned subtraction from wrapping when a search expands more than it
        // was given.
        left = work >= left ? 0 : left - work;
        if (!ended) return;
        endSearchOnFrameThread(std::move(answer));
    }
}

void BackgroundSolver::deliver() {
    std::vector<std::pair<Ticket, SearchAnswer>> ready;
    {
        std::lock_guard lock(shared_->mutex);
        // The answers are swapped out so that the callbacks run without the mutex; search() and
        // cancel() lock it, and a callback that called them would otherwise deadlock.
        ready.swap(shared_->ready);
    }
    for (const auto& done : ready) {
        const Ticket ticket = done.first;
        const auto at =
            std::find_if(waiting_.begin(), waiting_.end(), [&](const auto& entry) { return entry.first == ticket; });
        if (at == waiting_.end()) continue;  // cancelled meanwhile
        // Moved out and erased before the call, because the callback may change waiting_ and make
        // the iterator invalid. Inside the callback pending() is already false for this ticket.
        Answered answered = std::move(at->second);
        waiting_.erase(at);
        // The caller may search or cancel again from here.
        if (answered) answered(done.second);
    }
}

bool BackgroundSolver::finishAll(std::chrono::milliseconds deadline) {
    Shared& s = *shared_;
    if (mode_ == Mode::frameSlices) {
        while (startNextOnFrameThread()) {
            SearchAnswer answer;
            // The largest size_t stands for no bound on the slice. The deadline plays no part in
            // this mode.
            advanceSearch(*s.search, static_cast<std::size_t>(-1), answer);
            endSearchOnFrameThread(std::move(answer));
        }
        deliver();
        return true;
    }
    bool finished = false;
    {
        std::unique_lock lock(s.mutex);
        // An empty queue is not enough: a job leaves it when the worker takes it, and current
        // stays set until its answer is stored.
        finished = s.answered.wait_for(lock, deadline, [&] { return s.jobs.empty() && s.current == 0; });
    }
    deliver();
    return finished;
}

}  // namespace game
