// A level of 168 spots, the most a level may have, started as the game starts one: the search for its
// fewest moves never runs on the frame thread with a worker, and takes at most a slice's share of work
// in any frame in the browser's way; the level starts when the answer comes, or is played without its
// counters when the search gives up at the level's limit. (A slice's time on this board is measured
// in bench/solver, BM_SearchSlice.)
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/rules/level_board.h"
#include "board/rules/level_loader.h"
#include "board/rules/placement.h"
#include "board/rules/play_state.h"
#include "board_scene_fixture.h"
#include "game/background_solver.h"
#include "game/game.h"

namespace {

constexpr int kRows = 12;
constexpr int kColumns = 14;  // 168 spots

// A grid of 168 spots, each joined both ways to its neighbours, the free NONE spot in a corner and
// seven colours in bands; listed in colour order, so the file's order is the sorted one. The start is
// `walk` random moves from the solved position, fixed by its ItemLayout.
std::string largeLevel(int walk, std::size_t stateLimit) {
    const char* colours[] = {"Blue", "Red", "Green", "Orange", "White", "Black", "Violet"};
    const int n = kRows * kColumns;
    nlohmann::json spots = nlohmann::json::array();
    for (int k = 0; k < n; ++k) {
        const int r = k / kColumns, c = k % kColumns;
        nlohmann::json links = nlohmann::json::array();
        for (const int there : {c + 1 < kColumns ? k + 1 : -1, c > 0 ? k - 1 : -1, r + 1 < kRows ? k + kColumns : -1,
                                r > 0 ? k - kColumns : -1})
            if (there >= 0) links.push_back("s" + std::to_string(there));
        const std::string colour = k == 0 ? "NONE" : colours[(k - 1) * 7 / (n - 1)];
        spots.push_back({{"id", "s" + std::to_string(k)},
                         {"position", {-4.55 + 0.7 * c, -4.1 + 0.75 * r}},
                         {"color", colour},
                         {"connectionsToBases", links}});
    }
    nlohmann::json level = {{"normalLineColor", "White"},
                            {"dontRandomize", true},
                            {"solverStateLimit", stateLimit},
                            {"bases", spots}};
    // The walk on the rules' board of the same file, from the solved position.
    const board::LevelData data = board::loadLevel(level.dump(), "large.json");
    engine::Random noShuffle(1);
    const board::SortedLevel sorted = board::sortSpots(data, false, noShuffle);
    board::PlayState play(sorted.board, board::solvedPlacement(n));
    engine::Random random(20260101);
    int justMoved = -1;
    for (int m = 0; m < walk; ++m) {
        std::vector<int> movers;
        for (int spot = 0; spot < n; ++spot)
            if (spot != justMoved && play.checkMove(spot).moved()) movers.push_back(spot);
        justMoved = play.freeSpot();
        play.tryMove(movers[static_cast<std::size_t>(random.range(static_cast<int>(movers.size())))]);
    }
    // Entry 0 the free spot, entry k the spot of robot k (sorted and file order are the same here).
    std::vector<int> layout(static_cast<std::size_t>(n));
    layout[0] = play.freeSpot();
    for (int robot = 1; robot < n; ++robot) layout[static_cast<std::size_t>(robot)] = play.spotOf(robot);
    level["ItemLayout"] = layout;
    return level.dump();
}

struct LargeCase {
    const char* name;
    game::BackgroundSolver::Mode mode;
    int walk;
    std::size_t limit;
    bool solvable;  // within the limit
};

class LargeLevel : public BoardScene, public ::testing::WithParamInterface<LargeCase> {};

TEST_P(LargeLevel, StartsWithoutTheFrameThreadSearchingMoreThanASliceAFrame) {
    const LargeCase& c = GetParam();
    game::Game& g = moonshift::gameOf(*h.scene);
    g.setSearchMode(c.mode);
    moonshift::Level& level = spawnSearching(largeLevel(c.walk, c.limit), still());
    ASSERT_EQ(level.spots.size(), 168u);
    ASSERT_TRUE(level.searchingFewestMoves());
    const std::size_t share = game::BackgroundSolver::kSlicePositions + board::SolveSearch::kSliceGrain;
    // The drop-in's 3.3 s, and as long as the search takes after it: never more than a share of
    // work in a frame, none at all with a worker; play waits for the answer.
    int frames = 0;
    while (level.searchingFewestMoves() && frames < 200000) {
        h.frames(1);
        ++frames;
        const bool worker = c.mode == game::BackgroundSolver::Mode::worker;
        const std::size_t work = g.solver().frameWork();
        ASSERT_LE(work, worker ? 0 : share) << "frame " << frames;
        ASSERT_FALSE(level.searchingFewestMoves() && level.session()->tapsAct()) << "frame " << frames;
        // A worker's answer comes when it comes: after the drop-in, wait for it (with a deadline).
        if (worker && frames == 200) {
            ASSERT_TRUE(g.solver().finishAll());
        }
    }
    ASSERT_FALSE(level.searchingFewestMoves());
    h.seconds(3.4);
    EXPECT_TRUE(level.session()->tapsAct());
    EXPECT_EQ(level.session()->fewestMoves().has_value(), c.solvable);
    EXPECT_EQ(countersHidden(), c.solvable ? 0 : 1);
    if (!c.solvable) {
        EXPECT_TRUE(log.contains("Solver: stopped at the state limit of " + std::to_string(c.limit)));
    }
    if (c.mode == game::BackgroundSolver::Mode::frameSlices) {
        EXPECT_LE(g.solver().mostFrameWork(), share);
        // The search was spread over frames.
        if (!c.solvable) {
            EXPECT_GT(frames, 1);
        }
    }
    EXPECT_EQ(g.solver().mostFrameWork() == 0, c.mode == game::BackgroundSolver::Mode::worker);
}

INSTANTIATE_TEST_SUITE_P(
    Searches, LargeLevel,
    ::testing::Values(LargeCase{"WorkerSolved", game::BackgroundSolver::Mode::worker, 8, 200000, true},
                      LargeCase{"WorkerPastTheLimit", game::BackgroundSolver::Mode::worker, 4000, 60000, false},
                      LargeCase{"SlicesSolved", game::BackgroundSolver::Mode::frameSlices, 8, 200000, true},
                      LargeCase{"SlicesPastTheLimit", game::BackgroundSolver::Mode::frameSlices, 4000, 60000, false}),
    [](const ::testing::TestParamInfo<LargeCase>& p) { return std::string(p.param.name); });

}  // namespace
