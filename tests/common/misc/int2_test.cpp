/*
 * Checks the integer pair Int2 against literal results: its operators, behaviour at the limits of
 * int, conversion to glm vectors, bounds checks, and its text and JSON forms. Most tests need no
 * engine and compare values directly; the random draw runs on the runtime fixture because it takes
 * its numbers from that runtime's generator. PrintTo sits in Int2's own namespace, where
 * GoogleTest finds it by argument-dependent lookup.
 */
#include "common/misc/int2_json.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/support/runtime_fixture.h"

namespace Tarnwick::Common {

// Readable failure messages.
void PrintTo(Int2 value, std::ostream* out) {
    *out << value.ToStringRaw();
}

}  // namespace Tarnwick::Common

namespace {

using Tarnwick::Common::Int2;

TEST(Int2Test, ConstantsAndConstruction) {
    EXPECT_EQ(Int2::zero, Int2(0, 0));
    EXPECT_EQ(Int2::right, Int2(1, 0));
    EXPECT_EQ(Int2::up, Int2(0, 1));
    EXPECT_EQ(Int2::one, Int2(1, 1));
    EXPECT_EQ(Int2(), Int2::zero);
}

TEST(Int2Test, ArithmeticIsComponentByComponent) {
    struct Case {
        Int2 result;
        Int2 expected;
    };
    // Division truncates toward zero, so -7 / 2 gives -3. A component divided by zero becomes 0
    // while the other is still computed: (5, 5) / (0, 5) is (0, 1).
    const Case cases[] = {
        {Int2(1, 2) + Int2(10, 20), Int2(11, 22)},
        {Int2(1, 2) - Int2(10, 20), Int2(-9, -18)},
        {Int2(3, -4) * Int2(2, 5), Int2(6, -20)},
        {Int2(3, -4) * 3, Int2(9, -12)},
        {-Int2(3, -4), Int2(-3, 4)},
        {Int2(-3, 4).Abs(), Int2(3, 4)},
        {Int2(7, -7) / Int2(2, 2), Int2(3, -3)},
        {Int2(5, 5) / Int2(0, 5), Int2(0, 1)},
        {Int2(-5, 5) / Int2(5, 0), Int2(-1, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, c.expected);
    }
    // The amount is the signed product of both components, 3 * -4, not a count that is at least
    // zero.
    EXPECT_EQ(Int2(3, -4).GetAmount(), -12);
    EXPECT_NE(Int2(1, 2), Int2(2, 1));
}

TEST(Int2Test, OverflowWrapsAroundInsteadOfFailing) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    EXPECT_EQ(Int2(kMax, 0) + Int2(1, 0), Int2(kMin, 0));
    // The most negative int has no positive counterpart, so dividing it by -1, taking Abs and
    // negating it must all give kMin back.
    EXPECT_EQ(Int2(kMin, 1) / Int2(-1, 1), Int2(kMin, 1));
    EXPECT_EQ(Int2(kMin, 0).Abs(), Int2(kMin, 0));
    EXPECT_EQ(-Int2(kMin, 0), Int2(kMin, 0));
}

TEST(Int2Test, VectorProductAndConversions) {
    EXPECT_EQ(Int2(2, 3) * glm::vec2(10.0f, 100.0f), glm::vec2(20.0f, 300.0f));
    const glm::vec2 flat = Int2(2, -3);
    const glm::vec3 spatial = Int2(2, -3);
    EXPECT_EQ(flat, glm::vec2(2.0f, -3.0f));
    EXPECT_EQ(spatial, glm::vec3(2.0f, -3.0f, 0.0f));
}

TEST(Int2Test, BoundsExcludeNegativesAndTheUpperEdge) {
    struct Case {
        Int2 point;
        bool inside;
    };
    // With bounds (4, 2) the valid x are 0 to 3 and the valid y are 0 and 1, so (3, 1) is the last
    // point inside.
    const Int2 bounds(4, 2);
    const Case cases[] = {
        {Int2(3, 1), true},  {Int2(0, 0), true},   {Int2(1, 3), false},
        {Int2(4, 0), false}, {Int2(-1, 0), false}, {Int2(0, -1), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.point.CheckIfInBounds(bounds), c.inside) << c.point.ToStringRaw();
        // An array of 4 by 2 must give the same answer as the pair (4, 2).
        EXPECT_EQ(c.point.CheckIfInBounds(common::Array2D<int>(4, 2)), c.inside);
    }
}

TEST(Int2Test, TextForms) {
    EXPECT_EQ(Int2(3, -4).ToStringRaw(), "(3:-4)");
    EXPECT_EQ(Int2(3, -4).ToString(),
              "(<color=red><b>3</b></color>:<color=#00db03><b>-4</b></color>)");
}

TEST(Int2Test, JsonUsesTheFieldNamesAndDefaultsMissingOnes) {
    EXPECT_EQ(nlohmann::json(Int2(3, 4)).dump(), R"({"x":3,"y":4})");
    EXPECT_EQ(nlohmann::json::parse(R"({"y":7})").get<Int2>(), Int2(0, 7));
}

using Int2RandomTest = testing_support::RuntimeFixture;

TEST_F(Int2RandomTest, GetRandomDrawsXFirstFromTheEngineGenerator) {
    Rt().Rand().Seed(11);
    const Int2 random = Int2(5, 1000).GetRandom();
    // Seeding again with the same number replays the sequence, so the two draws below must match
    // those inside GetRandom. Drawing y first would use up the number meant for x.
    Rt().Rand().Seed(11);
    const int x = Rt().Rand().Range(0, 5);
    const int y = Rt().Rand().Range(0, 1000);
    EXPECT_EQ(random, Int2(x, y));
}

}  // namespace
