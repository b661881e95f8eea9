// The maker of generated boards: boards asked for are made a piece at a time, the one needed now
// first, each once; what it made is what the generator makes.
#include "game/board_maker.h"

#include <gtest/gtest.h>

#include "board/rules/level_writer.h"

namespace {

using board::BoardRequest;

const BoardRequest kSmall{3, {8, 2, 10, false, false}};
const BoardRequest kMedium{4, {12, 4, 22, true, false}};
const BoardRequest kLarge{5, {15, 5, 28, false, true}};

int workUntilIdle(game::BoardMaker& maker, std::size_t positions) {
    int pieces = 1;
    while (maker.work(positions)) ++pieces;
    return pieces;
}

TEST(BoardMaker, MakesWhatTheGeneratorMakesInPieces) {
    game::BoardMaker maker;
    for (const BoardRequest& r : {kSmall, kMedium, kLarge}) maker.want(r);
    EXPECT_FALSE(maker.idle());
    EXPECT_GT(workUntilIdle(maker, 500), 10);
    EXPECT_TRUE(maker.idle());
    for (const BoardRequest& r : {kSmall, kMedium, kLarge}) {
        const board::GenerationResult whole = board::generateBoard(r.seed, r.target);
        const board::GenerationResult* made = maker.made(r);
        ASSERT_TRUE(made) << board::describeTarget(r.target);
        ASSERT_TRUE(made->ok() && whole.ok()) << made->failure;
        EXPECT_EQ(made->board->code, whole.board->code);
        EXPECT_EQ(board::levelFileText(made->board->level), board::levelFileText(whole.board->level));
        EXPECT_FALSE(maker.making(r));
    }
}

TEST(BoardMaker, TheBoardNeededNowGoesFirstAndNothingIsMadeTwice) {
    game::BoardMaker maker;
    maker.want(kLarge);
    maker.want(kMedium);
    maker.work(50);  // the large one is under way
    maker.want(kSmall, true);
    maker.want(kMedium);  // already asked for: stays where it was
    EXPECT_TRUE(maker.making(kSmall) && maker.making(kMedium) && maker.making(kLarge));
    while (!maker.made(kSmall)) maker.work(50);
    EXPECT_FALSE(maker.made(kLarge));
    EXPECT_FALSE(maker.made(kMedium));
    // Asked for again once made: nothing is to be made.
    maker.want(kSmall, true);
    EXPECT_FALSE(maker.making(kSmall));
    workUntilIdle(maker, 100000);
    EXPECT_TRUE(maker.made(kLarge) && maker.made(kMedium));
    // What the large one had done before the small one came first was not lost.
    EXPECT_EQ(maker.made(kLarge)->report.positionsKept,
              board::generateBoard(kLarge.seed, kLarge.target).report.positionsKept);
}

TEST(BoardMaker, KeepsTheLatestOutcomesOnly) {
    game::BoardMaker maker;
    std::vector<BoardRequest> asked;
    for (std::uint64_t seed = 1; seed <= game::BoardMaker::kKept + 2; ++seed) {
        asked.push_back({seed, {6, 2, 4, false, false}});
        maker.want(asked.back());
    }
    workUntilIdle(maker, 100000);
    EXPECT_FALSE(maker.made(asked[0]));
    EXPECT_FALSE(maker.made(asked[1]));
    for (std::size_t i = 2; i < asked.size(); ++i) EXPECT_TRUE(maker.made(asked[i])) << i;
}

TEST(BoardMaker, AFailureIsAnOutcomeToo) {
    game::BoardMaker maker;
    const BoardRequest deep{3, {6, 2, 40, false, false}};  // no board of six spots is that deep
    maker.want(deep);
    workUntilIdle(maker, 100000);
    ASSERT_TRUE(maker.made(deep));
    EXPECT_FALSE(maker.made(deep)->ok());
    EXPECT_NE(maker.made(deep)->failure.find("no start needs exactly 40 moves"), std::string::npos);
}

}  // namespace
