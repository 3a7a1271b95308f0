/*
 * Checks the motion formulas of U for constant speed and constant acceleration using small numbers
 * that can be worked by hand. Tables pair each call with its expected value or error tag, and one
 * loop runs them. Impossible input falls into two groups: a bad time throws, while an equation
 * with no real or no future solution gives NaN. These functions are called without a runtime
 * fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include "common/u/u.h"

namespace {

TEST(UMotion, FormulasGiveTheirValues) {
    // The initialisers call the formulas, so all results exist before the loop starts. For
    // example, the variated position 16 is 1 + 2*3 + 2*3*3/2, and the variated velocity 3 is (10 -
    // 2*2*2/2) / 2. The start velocity -3 comes from the root of 25 - 2*2*4, with the sign of the
    // displacement -4 put back.
    struct Case {
        const char* name;
        float actual;
        float expected;
    } cases[] = {
        {"velocity", U::CalculateUniformVelocity(10, 4), 2.5f},
        {"velocity from positions", U::CalculateUniformVelocity(2, 12, 5), 2},
        {"final position at 0", U::CalculateUniformFinalPosition(2, 3, 0), 2},
        {"final position", U::CalculateUniformFinalPosition(2, 3, 2), 8},
        {"time", U::CalculateUniformTime(1, 7, 2), 3},
        {"time from distance", U::CalculateUniformTime(9, 3), 3},
        {"variated velocity", U::CalculateUniformVariatedVelocity(0, 10, 2, 2), 3},
        {"variated position", U::CalculateUniformVariatedFinalPosition(1, 2, 2, 3), 16},
        {"actual velocity", U::CalculateUniformVariatedActualVelocity(1, 2, 3), 7},
        {"acceleration", U::CalculateUniformVariatedAcceleration(1, 7, 3), 2},
        {"start velocity", U::CalculateStartVelocityTorricelli(5, 2, -4), -3},
        {"final velocity", U::CalculateFinalVelocityTorricelli(3, 2, 4), 5},
        {"time from velocities", U::CalculateTimeWithVelocityAndAcceleration(1, 9, 4), 2},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.actual, c.expected) << c.name;
    }
    // Here the value under the root is 1 - 2*2*4 = -15, so the result is NaN and not an exception.
    EXPECT_TRUE(std::isnan(U::CalculateStartVelocityTorricelli(1, 2, 4))) << "negative root";
    float d = -2.5f;
    // The argument is changed in place to its absolute value while the return value keeps the
    // sign. Zero counts as positive, so a product with the sign is never wiped out.
    EXPECT_EQ(U::AdjustDislocationAndGetSignal(d), -1.0f);
    EXPECT_EQ(d, 2.5f);
    d = 0.0f;
    EXPECT_EQ(U::AdjustDislocationAndGetSignal(d), 1.0f);
}

TEST(UMotion, BadTimesAreRefusedWithTheOperationsTag) {
    struct Case {
        const char* tag;
        // Wrapping each call in a function delays it until the loop, where the exception can be
        // caught. Zero is refused where the formula divides by time, while the final position
        // accepts it, as the table above shows. NaN needs its own case because every ordered
        // comparison with it is false.
        std::function<void()> call;
    } cases[] = {
        {"[CalculateUniformVelocity]", [] { U::CalculateUniformVelocity(5, 0); }},
        {"[CalculateUniformVelocity]", [] { U::CalculateUniformVelocity(0, 5, -1); }},
        {"[CalculateUniformVelocity]", [] { U::CalculateUniformVelocity(5, NAN); }},
        {"[CalculateUniformFinalPosition]", [] { U::CalculateUniformFinalPosition(0, 1, -1); }},
        {"[CalculateUniformVariatedVelocity]",
         [] { U::CalculateUniformVariatedVelocity(0, 1, 1, 0); }},
        {"[CalculateUniformVariatedFinalPosition]",
         [] { U::CalculateUniformVariatedFinalPosition(0, 1, 1, -0.5f); }},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // Reached only when the call returned normally, which means the bad time was let
            // through.
            ADD_FAILURE() << c.tag << " accepted the time";
        } catch (const std::invalid_argument& error) {
            const std::string message = error.what();
            // A search limited to position 0 tests for a prefix, so the tag must open the message
            // and not just appear in it.
            EXPECT_EQ(message.rfind(std::string("<b><color=#b5f719>") + c.tag + "</color></b>", 0),
                      0u)
                << message;
            EXPECT_NE(message.find("'time'"), std::string::npos) << message;
        }
    }
}

TEST(UMotion, TheTimeToReachAPositionIsTheFirstOneNotBeforeZero) {
    // With t*t = 1 the roots are -1 and 1, and the negative one lies in the past.
    EXPECT_FLOAT_EQ(U::CalculateUniformVariatedTime(0, 1, 0, 2), 1.0f)
        << "speeding up from rest: not the negative root";
    // Solving 3 = 4t - t*t gives 1 and 3: the body passes the point, turns round and passes it
    // again.
    EXPECT_FLOAT_EQ(U::CalculateUniformVariatedTime(0, 3, 4, -2), 1.0f)
        << "slowing down: the first pass, not the return";
    // Zero acceleration would make the quadratic formula divide by zero, so the time is plain
    // distance over speed, 6 / 3.
    EXPECT_FLOAT_EQ(U::CalculateUniformVariatedTime(0, 6, 3, 0), 2.0f) << "no acceleration";
    // The body turns back at t = 2 after covering 2 units, so position 10 has no real root.
    EXPECT_TRUE(std::isnan(U::CalculateUniformVariatedTime(0, 10, 2, -1))) << "never reached";
    // Distance over speed gives -2, and a time before zero counts as no solution.
    EXPECT_TRUE(std::isnan(U::CalculateUniformVariatedTime(0, -6, 3, 0))) << "behind, going away";
}

}  // namespace
