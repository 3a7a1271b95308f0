#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/u/u.h"
#include "tests/support/runtime_fixture.h"

namespace {

using UNumbersTest = testing_support::RuntimeFixture;

TEST(UNumbers, RemapClampsAndAnEmptyRangeGivesTheLowerEnd) {
    struct Case {
        // Either range may run downwards: 2.5 in 10..0 is three quarters of the way, so 0..1 gives
        // 0.75. Values outside the input range stop at the nearer output end, and equal input ends
        // avoid a division by zero.
        float imin, imax, omin, omax, v, expected;
    } cases[] = {
        {0, 10, 100, 200, 5, 150}, {0, 10, 100, 200, 20, 200}, {0, 10, 100, 200, -3, 100},
        {3, 3, 1, 2, 7, 1},        {10, 0, 0, 1, 2.5f, 0.75f}, {0, 10, 200, 100, 5, 150},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(U::Remap(c.imin, c.imax, c.omin, c.omax, c.v), c.expected)
            << c.imin << ".." << c.imax << " at " << c.v;
    }
    const glm::quat a(1, 0, 0, 0);
    const glm::quat b = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // b and -b are the same rotation, but -b lies on the far side of a. Without a sign flip the
    // blend would take the 270 degree way and give 135 degrees at the middle instead of 45.
    const glm::quat half = U::Remap(0, 1, a, -b, 0.5f);
    EXPECT_NEAR(glm::degrees(glm::angle(half)), 45.0f, 1e-3f) << "the shorter way round";
}

TEST(UNumbers, RoundingTiesGoToTheEvenHundredth) {
    // 0.125 and 0.375 are exact in binary, so they are true ties: 12.5 hundredths go to 12 and
    // 37.5 go to 38.
    EXPECT_FLOAT_EQ(U::RoundTo2Decimals(0.125f), 0.12f);
    EXPECT_FLOAT_EQ(U::RoundTo2Decimals(0.375f), 0.38f);
    EXPECT_FLOAT_EQ(U::RoundTo2Decimals(1.234f), 1.23f);
    EXPECT_DOUBLE_EQ(U::RoundTo2(0.125), 0.12);
    EXPECT_FLOAT_EQ(U::DelayedTweenDuration(0.5f, 0.1f, 4), 0.9f);
}

TEST(UNumbers, TextBuilders) {
    std::string builder = "anything at all";
    EXPECT_EQ(U::TextClearBuilder(builder, 3, 10), "3 / 10");
    EXPECT_EQ(U::TextStringBuilder(builder, -42), "-42");
    EXPECT_EQ(U::TextStringBuilder(builder, "text"), "text");

    builder = "Score: 12";
    // The second argument is how many leading characters to keep. Seven keeps "Score: " and the
    // new number replaces the rest; the next call keeps all ten characters and appends "3".
    EXPECT_EQ(U::TextReBuilder(builder, 7, 2.5f), "Score: 2.5");
    EXPECT_EQ(U::TextReBuilder(builder, 40, 3.0f), "Score: 2.53") << "a longer context keeps all";
    EXPECT_EQ(U::TextReBuilder(builder, -1, 0.1f), "0.1") << "a negative one keeps none";
    EXPECT_EQ(U::TextReBuilder(builder, 0, INFINITY), "Infinity");
}

TEST(UNumbers, FormatNumberWithSuffixes) {
    struct Case {
        // The decimals flag matters only below 10000; from there up one decimal is shown if it is
        // not zero. The suffix is chosen before rounding, so 999999 becomes 1000K and 9999.9
        // becomes 10000. The tie -5.25 goes away from zero, unlike the ties in RoundTo2Decimals.
        float value;
        bool decimals;
        const char* expected;
    } cases[] = {
        {12.34f, true, "12.3"}, {12.34f, false, "12"},   {9999.9f, false, "10000"},
        {10000, true, "10K"},   {15060, false, "15.1K"}, {999999, false, "1000K"},
        {1000000, false, "1M"}, {2500000, true, "2.5M"}, {3e9f, false, "3000M"},
        {-5.25f, true, "-5.3"}, {0, true, "0.0"},        {NAN, true, "NaN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(U::FormatNumber(c.value, c.decimals), c.expected) << c.value;
    }
}

TEST_F(UNumbersTest, ActionAfterRunsOnceOnScaledTimeAndDisposalCancels) {
    int runs = 0;
    U::ActionAfter(0.5f, [&] { ++runs; });
    engine::rx::Disposable cancelled = U::ActionAfter(0.5f, [&] { runs += 100; });
    U::ActionAfter(0.1f, nullptr);
    cancelled.Dispose();
    RunFrames(2, 0.2f);
    EXPECT_EQ(runs, 0);
    RunFrames(2, 0.2f);
    EXPECT_EQ(runs, 1);

    // Before the fix an infinite delay was taken and held its action for ever.
    for (float refused : {NAN, INFINITY, -INFINITY}) {
        EXPECT_TRUE(U::ActionAfter(refused, [&] { ++runs; }).IsDisposed()) << refused;
    }
    EXPECT_EQ(CountLogged(engine::LogType::Error, "ActionAfter refused"), 3);
    RunFrames(3);
    EXPECT_EQ(runs, 1);
}

TEST_F(UNumbersTest, RandomHelpersStayInRange) {
    Rt().Rand().Seed(11);
    bool sawMinus = false;
    bool sawPlus = false;
    for (int i = 0; i < 200; ++i) {
        const int sign = U::RandomM1toP1();
        EXPECT_TRUE(sign == -1 || sign == 1);
        sawMinus |= sign == -1;
        sawPlus |= sign == 1;
        const float half = U::RandomValue_11();
        // Despite its similar name, this helper gives just the two ends as floats, while
        // RandomValue below may give anything between them.
        EXPECT_TRUE(half == -1.0f || half == 1.0f);
        const float value = U::RandomValue();
        EXPECT_TRUE(value >= -1.0f && value <= 1.0f);
        const glm::vec3 torque = U::GetNormalizedTorque(30.0f);
        // The torque axis stays horizontal and has unit length whatever the strength passed in.
        EXPECT_EQ(torque.y, 0.0f);
        EXPECT_NEAR(glm::length(torque), 1.0f, 1e-5f);
        const glm::vec3 v = U::GetRandVec3(2.0f, 3.0f);
        EXPECT_TRUE(v.x >= 2 && v.x <= 3 && v.y >= 2 && v.y <= 3 && v.z >= 2 && v.z <= 3);
    }
    EXPECT_TRUE(sawMinus && sawPlus);
    // Normalising a zero vector would divide by zero and give NaN, so this input needs its own
    // path.
    EXPECT_EQ(U::GetNormalizedTorque(0.0f), glm::vec3(0)) << "a zero vector stays zero";

    // The draw order is x, then y, then z.
    Rt().Rand().Seed(5);
    // Seeding again with the same value replays the sequence, so the two direct draws must equal
    // the first two components. Changing the draw order would change the results of seeded runs.
    const glm::vec3 drawn = U::GetRandVec3(0.0f, 1.0f);
    Rt().Rand().Seed(5);
    const float x = Rt().Rand().Range(0.0f, 1.0f);
    const float y = Rt().Rand().Range(0.0f, 1.0f);
    EXPECT_EQ(drawn.x, x);
    EXPECT_EQ(drawn.y, y);
}

}  // namespace
