/*
 * Tests random picks from enums, weighted lists, probabilities and integer ranges. Where an exact
 * result matters, the shared generator is seeded first so that the next draw is known, and the
 * pick is compared with the one worked out for that draw. Other tests repeat a call many times and
 * check limits that hold for any draw. The enum helpers learn their members from the EnumTraits
 * specialisations, which must therefore precede the tests.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <stdexcept>
#include <vector>

#include "common/extensions/bool_extension.h"
#include "common/extensions/enum_extension.h"
#include "common/extensions/int_extension.h"
#include "common/extensions/weight_extension.h"
#include "tests/common/extensions/engine_draws.h"
#include "tests/support/runtime_fixture.h"

namespace random_choice_test {

// Declared out of value order on purpose.
enum class Side { player = 1, enemy = 0, neutral = 5 };
enum class Lonely { only };

}  // namespace random_choice_test

template <>
struct common::EnumTraits<random_choice_test::Side> {
    // Listed in declaration order, not by value, so the ascending order expected below has to come
    // from the helper.
    static constexpr std::array values{random_choice_test::Side::player,
                                       random_choice_test::Side::enemy,
                                       random_choice_test::Side::neutral};
};

template <>
struct common::EnumTraits<random_choice_test::Lonely> {
    static constexpr std::array values{random_choice_test::Lonely::only};
};

namespace {

using namespace Vessmark::Common::Extensions;
using random_choice_test::Lonely;
using random_choice_test::Side;

class RandomChoiceTest : public testing_support::RuntimeFixture {};

struct Weighted final : IWeighted {
    explicit Weighted(int weight) : weight(weight) {}
    int Weight() const override { return weight; }
    int weight;
};

TEST_F(RandomChoiceTest, EnumPicksAreInAscendingOrderOfValue) {
    EXPECT_EQ(EnumExtension::EntriesCount<Side>(), 3);
    const Side ascending[] = {Side::enemy, Side::player, Side::neutral};
    for (int drawn = 0; drawn < 3; ++drawn) {
        common_test::SeedGiving(Rt().Rand(), 0, 3, drawn);
        EXPECT_EQ(EnumExtension::RandomFrom<Side>(), ascending[drawn]);
    }
    // Excluding a member shrinks the range of the draw from three to two. A draw of 1 then gives
    // neutral, with no gap where player was.
    const Side withoutPlayer[] = {Side::enemy, Side::neutral};
    for (int drawn = 0; drawn < 2; ++drawn) {
        common_test::SeedGiving(Rt().Rand(), 0, 2, drawn);
        EXPECT_EQ(EnumExtension::RandomFromWithExclude(Side::player), withoutPlayer[drawn]);
    }
}

TEST_F(RandomChoiceTest, ExcludingTheOnlyMemberIsAnEmptyPick) {
    // Lonely has one member, so excluding it leaves nothing to draw from; the helper must both
    // throw and log the error once.
    EXPECT_THROW(EnumExtension::RandomFromWithExclude(Lonely::only), std::out_of_range);
    EXPECT_EQ(CountLogged(engine::LogType::Error,
                          "Couldn't get random element. Source IEnumerable is empty."),
              1);
}

TEST_F(RandomChoiceTest, WeightedPickFollowsTheRunningSum) {
    const std::vector<Weighted> oneThree{Weighted(1), Weighted(3)};
    // The weights 1 and 3 add up to 4, with running sums 1 and 4. A draw of 0 lies below 1 and
    // picks the first item; 1, 2 and 3 lie below 4 and pick the second.
    const int expectedIndex[] = {0, 1, 1, 1};
    for (int drawn = 0; drawn < 4; ++drawn) {
        common_test::SeedGiving(Rt().Rand(), 0, 4, drawn);
        const Weighted& picked = WeightExtension::GetRandomWeight(oneThree);
        // Addresses are compared, so the result has to refer to the list's own element and not to
        // a copy.
        EXPECT_EQ(&picked, &oneThree[static_cast<std::size_t>(expectedIndex[drawn])])
            << "r = " << drawn;
    }
}

TEST_F(RandomChoiceTest, WeightZeroIsNeverPicked) {
    Weighted a(0), b(5), c(0);
    // The list may also hold pointers. Zero weights stand before and after the positive one, to
    // catch a wrong comparison at either end of the running sum.
    const std::array<const IWeighted*, 3> pointers{&a, &b, &c};
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(WeightExtension::GetRandomWeight(pointers), &b);
    }
}

TEST_F(RandomChoiceTest, WeightedPickWithNothingToPickThrowsOutOfRange) {
    const std::vector<Weighted> empty;
    // Items whose weights add up to 0 leave as little to pick as an empty list, and both end in
    // the same exception.
    const std::vector<Weighted> zeros{Weighted(0), Weighted(0)};
    EXPECT_THROW(WeightExtension::GetRandomWeight(empty), std::out_of_range);
    EXPECT_THROW(WeightExtension::GetRandomWeight(zeros), std::out_of_range);
    // The sum of 4,000,000,000 is beyond a 32-bit int, so the pick must report overflow instead of
    // drawing from a wrapped total.
    const std::vector<Weighted> huge{Weighted(2'000'000'000), Weighted(2'000'000'000)};
    EXPECT_THROW(WeightExtension::GetRandomWeight(huge), std::overflow_error);
}

TEST_F(RandomChoiceTest, RandomBoolClampsTheProbability) {
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(BoolExtension::RandomBool(1.5f));
        EXPECT_TRUE(BoolExtension::RandomBool(1.0f));
    }
    // Reseeding before each call gives all three the same draw. A probability of -1 must act as 0,
    // which is true just when the draw is exactly 0, so the comparison includes equality.
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        Rt().Rand().Seed(seed);
        const bool belowZero = BoolExtension::RandomBool(-1.0f);
        Rt().Rand().Seed(seed);
        EXPECT_EQ(belowZero, BoolExtension::RandomBool(0.0f));
        Rt().Rand().Seed(seed);
        EXPECT_EQ(belowZero, Rt().Rand().Value() == 0.0f);
    }
    // A call must use up the generator just as one Value() does, or later seeded results would
    // shift.
    EXPECT_TRUE(common_test::DrawsLike(
        Rt().Rand(), [] { BoolExtension::RandomBool(0.5f); }, [&] { Rt().Rand().Value(); }));
}

TEST_F(RandomChoiceTest, IntegerHelpers) {
    std::vector<int> visited;
    IntExtension::Every(3, [&](int i) { visited.push_back(i); });
    // The offsets 100 and 200 would make a stray call for a zero or negative count visible in the
    // list.
    IntExtension::Every(0, [&](int i) { visited.push_back(100 + i); });
    IntExtension::Every(-2, [&](int i) { visited.push_back(200 + i); });
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2}));

    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        EXPECT_EQ(IntExtension::RandomInRange(0), 0);
        // The upper bound is included: 3 can yield 0, 1, 2 or 3. With 400 draws, missing one of
        // the four is extremely unlikely.
        seen.insert(IntExtension::RandomInRange(3));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    // As the bound is included, adding 1 to the largest int for an exclusive range would overflow;
    // the result must still not be negative.
    EXPECT_GE(IntExtension::RandomInRange(std::numeric_limits<int>::max()), 0);
}

}  // namespace
