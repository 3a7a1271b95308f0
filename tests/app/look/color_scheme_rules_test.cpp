#include "app/look/color_scheme_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/random.h"

namespace {

TEST(ColorSchemeRulesTest, LevelProgressionGivesTheSchemeOfEachStretchOfLevels) {
    struct Case {
        int level, interval, count, expected;
    };
    const Case cases[] = {
        // Interval 2, three schemes: 0,0,1,1,2,2,0,0.
        {0, 2, 3, 0},
        {1, 2, 3, 0},
        {2, 2, 3, 1},
        {3, 2, 3, 1},
        {4, 2, 3, 2},
        {5, 2, 3, 2},
        {6, 2, 3, 0},
        {7, 2, 3, 0},
        // Interval 1 walks the schemes level by level.
        {0, 1, 3, 0},
        {1, 1, 3, 1},
        {5, 1, 3, 2},
        // Interval 0 never divides.
        {0, 0, 3, 0},
        {7, 0, 3, 0},
        // A negative level or interval still gives an index of the list.
        {-3, 1, 3, 0},
        {-1, 1, 3, 2},
        {-5, 2, 3, 1},
        {3, -1, 3, 0},
        {4, -1, 3, 2},
        // One scheme is always scheme 0.
        {9, 1, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SchemeIndexForLevel(c.level, c.interval, c.count), c.expected)
            << "level " << c.level << ", interval " << c.interval << ", " << c.count << " schemes";
    }
}

TEST(ColorSchemeRulesTest, RandomEveryXCompletedLevelsChangesAtTheFirstLoadAfterXEndedRounds) {
    engine::Random random;
    random.Seed(7);
    ColorSchemeProgress progress;
    const auto load = [&] {
        return ChooseSchemeOnLevelLoad(
            progress, ColorSchemeChangeLogic::RandomEveryXCompletedLevels, 3, 4, 0, random);
    };

    std::vector<bool> chose;
    for (int round = 0; round < 7; ++round) {
        chose.push_back(load().has_value());
        CountEndedRound(progress, 3);
    }
    chose.push_back(load().has_value());

    // Loads after 0..6 ended rounds, then one more after the 7th: a change after the 3rd and
    // the 6th, the count starting again after each.
    EXPECT_EQ(chose, (std::vector<bool>{false, false, false, true, false, false, true, false}));
    EXPECT_EQ(progress._completedLevelInterval, 1);
    EXPECT_FALSE(progress._updateSchemeOnProgress);
}

TEST(ColorSchemeRulesTest, RandomRulesChooseAmongAllSchemes) {
    engine::Random random;
    random.Seed(11);
    ColorSchemeProgress progress;
    std::vector<int> seen(3, 0);
    for (int i = 0; i < 300; ++i) {
        const std::optional<int> index = ChooseSchemeOnLevelLoad(
            progress, ColorSchemeChangeLogic::RandomEveryLevel, 1, 3, i, random);
        ASSERT_TRUE(index.has_value());
        ASSERT_GE(*index, 0);
        ASSERT_LT(*index, 3);
        ++seen[static_cast<std::size_t>(*index)];
    }
    for (int count : seen) {
        EXPECT_GT(count, 50);
    }
}

TEST(ColorSchemeRulesTest, AnIntervalOfZeroOrLessMakesEveryEndedRoundDueForAChange) {
    for (int interval : {0, -2}) {
        ColorSchemeProgress progress;
        CountEndedRound(progress, interval);
        EXPECT_TRUE(progress._updateSchemeOnProgress) << "interval " << interval;
    }
}

}  // namespace
