// SolverState: successor copies, moves and equality.
#include "board/rules/solver_state.h"

#include <gtest/gtest.h>

namespace board {
namespace {

TEST(SolverState, CloneCopiesEntriesAndCountsAStep) {
    SolverState parent{{2, 0, 1}, 1, 4, 2};
    SolverState child;
    child.Clone(parent);
    EXPECT_EQ(child.ItemOnBase, parent.ItemOnBase);
    EXPECT_EQ(child.freeBase, 1);
    EXPECT_EQ(child.step, 5);
    EXPECT_EQ(child.lastBase, 1);
}

TEST(SolverState, GenerateMovesThePieceIntoTheFreeBase) {
    SolverState state{{2, 0, 1}, 1, 0, 1};
    state.Generate(2);
    EXPECT_EQ(state.ItemOnBase, (std::vector<std::int32_t>{2, 1, 0}));
    EXPECT_EQ(state.freeBase, 2);
    EXPECT_EQ(state.lastBase, 1);  // the moved piece now stands on the old free base
}

TEST(SolverState, GenerateSolverStateIsCloneThenGenerate) {
    const SolverState parent{{0, 3, 3, 1}, 0, 2, 0};
    SolverState next;
    next.GenerateSolverState(parent, 3);
    EXPECT_EQ(next.ItemOnBase, (std::vector<std::int32_t>{1, 3, 3, 0}));
    EXPECT_EQ(next.freeBase, 3);
    EXPECT_EQ(next.lastBase, 0);
    EXPECT_EQ(next.step, 3);
}

TEST(SolverState, EqualityLooksOnlyAtTheColours) {
    const SolverState a{{0, 1, 2}, 0, 3, 0};
    const SolverState b{{0, 1, 2}, 2, 9, 1};
    const SolverState c{{0, 2, 1}, 0, 3, 0};
    const SolverState shorter{{0, 1}, 0, 0, 0};
    EXPECT_TRUE(a.Equals(b));
    EXPECT_FALSE(a.Equals(c));
    EXPECT_TRUE(shorter.Equals(a));   // over the length of the first one
    EXPECT_FALSE(a.Equals(shorter));  // a longer list never equals a shorter one
}

TEST(SolverState, GenerateIgnoresBasesOutsideTheList) {
    SolverState state{{0, 1}, 0, 0, 0};
    state.Generate(5);
    EXPECT_EQ(state.ItemOnBase, (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(state.freeBase, 0);
}

}  // namespace
}  // namespace board
