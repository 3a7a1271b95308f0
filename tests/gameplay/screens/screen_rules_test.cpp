/*
 * Checks the pure functions behind the screens: the reward for a level, its display texts, and the
 * row of level markers. They need no runtime or scene, so each case is a plain call with its
 * expected value.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "gameplay/screens/screen_rules.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(ScreenRulesTest, TheLevelRewardIsTheLevelsEntryOrTheLastOne) {
    const std::vector<std::int32_t> rewards{10, 20, 30};
    struct Row {
        int level;
        std::int32_t reward;
    };
    // The index is clamped to the list: -1 takes the first entry, and 5 or the largest int takes
    // the last, 30.
    for (const Row& row : {Row{0, 10}, Row{1, 20}, Row{2, 30}, Row{5, 30}, Row{-1, 10},
                           Row{std::numeric_limits<int>::max(), 30}}) {
        EXPECT_EQ(LevelReward(rewards, row.level), row.reward) << row.level;
    }
    // With no entries there is nothing to clamp to, so the result is empty, not 0.
    EXPECT_EQ(LevelReward({}, 0), std::nullopt);
    EXPECT_EQ(RewardText(30), "+30");
    EXPECT_EQ(LevelText(0), "LEVEL 1");
    // The shown number is the level plus one, which here no longer fits a 32-bit int, so the sum
    // needs a wider type.
    EXPECT_EQ(LevelText(std::numeric_limits<int>::max()), "LEVEL 2147483648");
}

TEST(ScreenRulesTest, TheLevelRowIsTheBlockThatHoldsTheLevel) {
    using S = LevelMarkerState;
    EXPECT_THAT(LevelRow(0, 5), ElementsAre(LevelMarker{1, S::Current}, LevelMarker{2, S::Ahead},
                                            LevelMarker{3, S::Ahead}, LevelMarker{4, S::Ahead},
                                            LevelMarker{5, S::Ahead}));
    EXPECT_THAT(LevelRow(5, 5), ElementsAre(LevelMarker{6, S::Current}, LevelMarker{7, S::Ahead},
                                            LevelMarker{8, S::Ahead}, LevelMarker{9, S::Ahead},
                                            LevelMarker{10, S::Ahead}));
    // The block starts at 7 - 7 % 5 = 5, so the numbers begin at 6 and level 7 is the third
    // marker.
    EXPECT_THAT(LevelRow(7, 5), ElementsAre(LevelMarker{6, S::Passed}, LevelMarker{7, S::Passed},
                                            LevelMarker{8, S::Current}, LevelMarker{9, S::Ahead},
                                            LevelMarker{10, S::Ahead}));
    EXPECT_THAT(LevelRow(7, 1), ElementsAre(LevelMarker{8, S::Current}));
    // A row of no markers must return before any division by the count.
    EXPECT_THAT(LevelRow(7, 0), IsEmpty());
    // A negative level keeps a current marker in the row: -1 is the last of its block.
    EXPECT_THAT(LevelRow(-1, 3), ElementsAre(LevelMarker{-2, S::Passed}, LevelMarker{-1, S::Passed},
                                             LevelMarker{0, S::Current}));
}

}  // namespace
