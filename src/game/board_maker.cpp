/*
 * Makes requested boards in portions and keeps the latest outcomes. want() queues a request,
 * work() advances the front job and moves its result to made_, and made() looks it up there.
 */
#include "game/board_maker.h"

#include <algorithm>

namespace game {

void BoardMaker::want(const board::BoardRequest& request, bool first) {
    if (made(request)) return;
    const auto job = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.request == request; });
    if (job == jobs_.end()) {
        Job fresh{request, board::BoardGeneration(request.seed, request.target)};
        if (first) jobs_.push_front(std::move(fresh));
        else jobs_.push_back(std::move(fresh));
        return;
    }
    if (first && job != jobs_.begin()) {
        // The generation moves along with its job, so work already done on it is kept.
        Job moved = std::move(*job);
        jobs_.erase(job);
        jobs_.push_front(std::move(moved));
    }
}

bool BoardMaker::work(std::size_t positions) {
    std::size_t left = std::max<std::size_t>(positions, 1);
    while (!jobs_.empty() && left > 0) {
        Job& job = jobs_.front();
        const std::size_t before = job.generation.expanded();
        const bool ended = job.generation.advance(left);
        // Each round costs at least 1, even if nothing was expanded, so the loop must end. With
        // 100 left and 130 expanded, min takes off 100 and left stops at 0.
        left -= std::min(left, std::max<std::size_t>(job.generation.expanded() - before, 1));
        if (!ended) break;
        made_.emplace_back(job.request, job.generation.takeResult());
        // A seventh outcome drops the oldest, and pointers made() gave out for it become invalid.
        if (made_.size() > kKept) made_.pop_front();
        jobs_.pop_front();
    }
    return !jobs_.empty();
}

const board::GenerationResult* BoardMaker::made(const board::BoardRequest& request) const {
    for (auto it = made_.rbegin(); it != made_.rend(); ++it)
        if (it->first == request) return &it->second;
    return nullptr;
}

bool BoardMaker::making(const board::BoardRequest& request) const {
    return std::any_of(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.request == request; });
}

}  // namespace game
