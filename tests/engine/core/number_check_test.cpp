/*
 * Checks the shared guard that setters use on numbers: it returns whether a value is acceptable
 * and logs one error line when it is not. Tests pass a value with a range, then compare the return
 * value and the exact text of the line. The text names the owner's class and object, the setting,
 * the value and the rule, so a change of wording must be made here as well.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/number_check.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "tests/support/runtime_fixture.h"

namespace {

using engine::AcceptNumber;
using engine::NumberRange;

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The class name is part of the expected text, so renaming it breaks the comparisons.
class Probe final : public engine::Behaviour {};

class NumberCheckTest : public testing_support::RuntimeFixture {
protected:
    // The one line logged since the last call, or "" when none was.
    std::string TakeLine() {
        // Clears the log after reading, so each check starts from an empty one and a leftover line
        // cannot pass for a new one. A second line for the same value fails the size check.
        std::string line = Logged().empty() ? "" : Logged().back().text;
        EXPECT_LE(Logged().size(), 1u);
        ClearLogged();
        return line;
    }
};

TEST_F(NumberCheckTest, ANumberOutsideItsRangeIsOneLineNamingClassObjectValueAndRule) {
    struct Case {
        float value;
        NumberRange range;
        const char* line;  // "" when accepted
    };
    // The ranges differ at their ends: 0 passes AtLeast(0) but not Above(0), 1 passes Closed(0,
    // 1), and 180 fails Open(0, 180). Infinity fails Above(0) because each rule also demands a
    // finite value.
    const std::vector<Case> cases{
        {1.5f, {}, ""},
        {-1e30f, {}, ""},
        {kNan, {}, "Probe on \"Dial\": refused speed nan, it must be finite"},
        {-kInf, {}, "Probe on \"Dial\": refused speed -inf, it must be finite"},
        {0.0f, NumberRange::AtLeast(0.0f), ""},
        {-0.5f, NumberRange::AtLeast(0.0f),
         "Probe on \"Dial\": refused speed -0.5, it must be finite and at least 0"},
        {0.0f, NumberRange::Above(0.0f),
         "Probe on \"Dial\": refused speed 0, it must be finite and above 0"},
        {kInf, NumberRange::Above(0.0f),
         "Probe on \"Dial\": refused speed inf, it must be finite and above 0"},
        {1.0f, NumberRange::Closed(0.0f, 1.0f), ""},
        {1.25f, NumberRange::Closed(0.0f, 1.0f),
         "Probe on \"Dial\": refused speed 1.25, it must lie in [0, 1]"},
        {180.0f, NumberRange::Open(0.0f, 180.0f),
         "Probe on \"Dial\": refused speed 180, it must lie in (0, 180)"},
        {90.0f, NumberRange::Open(0.0f, 180.0f), ""},
    };
    Probe& probe = Rt().CreateObject("Dial").AddComponent<Probe>();
    for (const Case& c : cases) {
        // A row whose text begins with the terminator expects acceptance, so one field drives both
        // the result and the log check.
        EXPECT_EQ(AcceptNumber(probe, "speed", c.value, c.range), *c.line == '\0') << c.line;
        EXPECT_EQ(TakeLine(), c.line);
    }
}

TEST_F(NumberCheckTest, EveryComponentOfAVectorOrQuaternionMustBeFinite) {
    Probe& probe = Rt().CreateObject("Arm").AddComponent<Probe>();
    EXPECT_TRUE(AcceptNumber(probe, "size", glm::vec2(1.0f, -2.0f)));
    EXPECT_TRUE(AcceptNumber(probe, "anchor", glm::vec3(0.0f)));
    EXPECT_TRUE(AcceptNumber(probe, "turn", glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
    EXPECT_EQ(TakeLine(), "");
    EXPECT_FALSE(AcceptNumber(probe, "size", glm::vec2(1.0f, kNan)));
    EXPECT_EQ(TakeLine(), "Probe on \"Arm\": refused size (1, nan), it must be finite");
    EXPECT_FALSE(AcceptNumber(probe, "anchor", glm::vec3(kInf, 0.0f, 0.0f)));
    EXPECT_EQ(TakeLine(), "Probe on \"Arm\": refused anchor (inf, 0, 0), it must be finite");
    // The constructor takes w first, and the message prints the same order: the third number is y.
    EXPECT_FALSE(AcceptNumber(probe, "turn", glm::quat(1.0f, 0.0f, kNan, 0.0f)));
    EXPECT_EQ(TakeLine(), "Probe on \"Arm\": refused turn (1, 0, nan, 0), it must be finite");
}

TEST_F(NumberCheckTest, AnOwnerWithoutAnObjectIsNamedByItsClassAlone) {
    const engine::NumberOwner owner{"Screen", ""};
    // This form is given the log and the owner directly instead of a component, and the line then
    // starts with the class name alone.
    EXPECT_FALSE(AcceptNumber(Rt().Log(), owner, "dpi", -3.0f, NumberRange::Above(0.0f)));
    EXPECT_EQ(TakeLine(), "Screen: refused dpi -3, it must be finite and above 0");
}

}  // namespace
