/*
 * Tests how a running level index is turned into a position in the level list. Indices inside the
 * list map to themselves; those past its end are resolved by the configured rule, by wrapping or
 * by a random draw; what cannot be resolved throws and logs an error line. Helpers build a config
 * and call the resolver with the runtime's random source and log.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "app/levels/level_index.h"
#include "app/levels/levels_config.h"
#include "tests/support/runtime_fixture.h"

namespace app_test {
namespace {

using Choose = LevelsConfig::OnAllCompletedChoose;

class LevelIndexTest : public testing_support::RuntimeFixture {
protected:
    LevelsConfig Config(Choose rule, int count, Tarnwick::Common::Int2 interval = {}) {
        LevelsConfig config;
        config.whenAllLevelsCompletedChoose = rule;
        config.interval = interval;
        for (int i = 0; i < count; ++i) {
            // Names start at 1 while indices start at 0; a count of 0 gives the empty list that
            // one failure case needs.
            config.Levels.push_back("Level " + std::to_string(i + 1));
        }
        return config;
    }
    std::size_t Resolve(const LevelsConfig& config, int index) {
        return ResolveLevelIndex(config, index, Rt().Rand(), Rt().Log());
    }
};

TEST_F(LevelIndexTest, AnIndexInsideTheListIsItselfUnderEveryRule) {
    for (Choose rule : common::EnumTraits<Choose>::values) {
        // The interval (0, 2) fits a list of three, so the interval rules have valid bounds here
        // too.
        const LevelsConfig config = Config(rule, 3, {0, 2});
        for (int index : {0, 1, 2}) {
            EXPECT_EQ(Resolve(config, index), static_cast<std::size_t>(index));
        }
    }
}

struct LoopCase {
    int index;
    std::size_t loopAll;
    std::size_t loopInterval;
};

// Ten levels, interval (3, 7).
TEST_F(LevelIndexTest, TheLoopRulesWrapIndicesPastTheEnd) {
    const LevelsConfig loopAll = Config(Choose::LoopAll, 10, {3, 7});
    const LevelsConfig loopInterval = Config(Choose::LoopInterval, 10, {3, 7});
    // Looping over all takes the index modulo 10, so 22 gives 2. The interval holds the five
    // positions 3 to 7 and counts from the first index past the list: 22 gives 3 + (22 - 10) % 5 =
    // 5. The largest 32-bit int checks that the arithmetic does not overflow.
    for (const LoopCase& c : {LoopCase{10, 0, 3}, LoopCase{14, 4, 7}, LoopCase{15, 5, 3},
                              LoopCase{22, 2, 5}, LoopCase{2147483647, 7, 5}}) {
        EXPECT_EQ(Resolve(loopAll, c.index), c.loopAll) << c.index;
        EXPECT_EQ(Resolve(loopInterval, c.index), c.loopInterval) << c.index;
    }
}

TEST_F(LevelIndexTest, TheRandomRulesStayInsideTheirRangeAndReachEveryEntry) {
    const LevelsConfig all = Config(Choose::RandomFromAll, 4);
    const LevelsConfig interval = Config(Choose::RandomFromInterval, 10, {3, 5});
    std::set<std::size_t> fromAll;
    std::set<std::size_t> fromInterval;
    // The repeated draws let both sets fill up, so that leaving out a value would show. Both ends
    // of the interval count, since 3 and 5 must appear.
    for (int i = 0; i < 200; ++i) {
        fromAll.insert(Resolve(all, 4 + i));
        fromInterval.insert(Resolve(interval, 10));
    }
    EXPECT_EQ(fromAll, (std::set<std::size_t>{0, 1, 2, 3}));
    EXPECT_EQ(fromInterval, (std::set<std::size_t>{3, 4, 5}));
}

TEST_F(LevelIndexTest, AOneLevelIntervalAlwaysGivesThatLevel) {
    EXPECT_EQ(Resolve(Config(Choose::LoopInterval, 5, {4, 4}), 123), 4u);
    EXPECT_EQ(Resolve(Config(Choose::RandomFromInterval, 5, {2, 2}), 9), 2u);
}

struct FailureCase {
    const char* name;
    LevelsConfig config;
    int index;
    const char* error;
};

TEST_F(LevelIndexTest, IndicesNoRuleResolvesFailWithAnErrorLine) {
    // An interval that ends at 5 is refused because a list of five stops at index 4. The empty
    // list fails even for index 0, and the value 9 is cast to a rule that does not exist.
    const std::vector<FailureCase> cases{
        {"negative", Config(Choose::LoopAll, 3), -1, "[MWorld] Level index is less than 0!"},
        {"empty list", Config(Choose::LoopAll, 0), 0, "[MWorld] The level list is empty"},
        {"reversed interval", Config(Choose::LoopInterval, 5, {3, 2}), 5,
         "[MWorld] Level interval (3, 2) does not fit a list of 5"},
        {"interval past the list", Config(Choose::RandomFromInterval, 5, {3, 5}), 5,
         "[MWorld] Level interval (3, 5) does not fit a list of 5"},
        {"unknown rule", Config(static_cast<Choose>(9), 3), 3,
         "[MWorld] Unknown rule 9 for the levels after the last"},
    };
    for (const FailureCase& c : cases) {
        ClearLogged();
        EXPECT_THROW(Resolve(c.config, c.index), std::out_of_range) << c.name;
        EXPECT_EQ(CountLogged(engine::LogType::Error, c.error), 1) << c.name;
    }
}

}  // namespace
}  // namespace app_test
