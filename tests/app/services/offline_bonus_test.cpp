/*
 * Checks how time since boot is rounded to seconds and how much bonus an absence earns. The bonus
 * component is reached through its registered contract, with the boot clock set by hand so that
 * the elapsed time is known exactly. Every table row goes through the double request and the float
 * request, and both must hand the matching amount to their callback.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "app/services/boot_clock.h"
#include "app/services/offline_bonus.h"
#include "common/modules/container.h"
#include "engine/core/scene_object.h"
#include "tests/support/runtime_fixture.h"

namespace app_test {
namespace {

using OfflineBonusTest = testing_support::RuntimeFixture;

// A tie goes to the even second: 500 ms gives 0, while 1500 and 2500 ms both give 2. 501 ms is
// past the tie and gives 1.
TEST(OfflineBonusRulesTest, SecondsSinceBootRoundHalvesToEven) {
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {0, 0},
        {499, 0},
        {500, 0},
        {501, 1},
        {1500, 2},
        {2500, 2},
        {2501, 3},
        // Past 2^24 seconds (194 days) a float would no longer hold whole seconds.
        {20'000'000'500, 20'000'000},
        {20'000'001'500, 20'000'002},
    };
    for (const auto& [milliseconds, seconds] : cases) {
        EXPECT_EQ(SecondsSinceBoot(milliseconds), seconds) << milliseconds;
    }
}

TEST_F(OfflineBonusTest, BonusTable) {
    OfflineBonusConfig config;
    engine::SceneObject& object = Rt().CreateObject("OfflineBonusX");
    object.SetActive(false);
    // The component holds a pointer, so the changes made to config in the loop below reach it
    // after it is enabled.
    object.AddComponent<OfflineBonusX>()._config = &config;
    object.SetActive(true);
    auto contract = Vessmark::Common::Modules::All().Resolve<COfflineBonusX>();
    ASSERT_NE(contract, nullptr);

    // Small enough for a float to hold the last play times exactly (whole seconds up to
    // 16,777,216), so the float request sees the same absence as the double one.
    const double now = 1'000'000.0;
    Rt().Service<BootClock>().SetManual(static_cast<std::int64_t>(now * 1000));
    struct Case {
        const char* name;
        double lastPlayTime;
        double rate;
        bool limit;
        double expected;
    };
    // An absence earns only above 300 s and counts up to 259,200 s: 301 s at rate 2 gives 602, and
    // 900,000 s at rate 1 gives 259,200, or 1000 with the cap on.
    const Case cases[] = {
        {"never played", 0.0, 1.0, false, 0.0},
        {"negative last play time", -5.0, 1.0, false, 0.0},
        {"in the future, after a restart", now + 50.0, 1.0, false, 0.0},
        {"exactly 300 s", now - 300.0, 2.0, false, 0.0},
        {"301 s", now - 301.0, 2.0, false, 602.0},
        {"floored", now - 1000.0, 3.275, false, 3275.0},
        {"clamped to three days", now - 900'000.0, 1.0, false, 259'200.0},
        {"capped at 1000", now - 900'000.0, 1.0, true, 1000.0},
        {"negative rate", now - 1000.0, -1.0, false, 0.0},
        {"rate not a number", now - 1000.0, std::numeric_limits<double>::quiet_NaN(), false, 0.0},
    };
    config.maxBonusAmount = 1000.0f;
    for (const Case& c : cases) {
        config.limitMaxBonusAmount = c.limit;
        // Empty until the callback runs, so a callback that never came differs from one that
        // delivered 0.
        std::optional<double> got;
        contract->GenerateBonusDouble.Execute({c.lastPlayTime, c.rate, [&](double v) { got = v; }});
        EXPECT_EQ(got, c.expected) << c.name;
        std::optional<float> gotFloat;
        contract->GenerateBonus.Execute({static_cast<float>(c.lastPlayTime),
                                         static_cast<float>(c.rate),
                                         [&](float v) { gotFloat = v; }});
        EXPECT_EQ(gotFloat, static_cast<float>(c.expected)) << c.name;
    }

    // A request without a callback is ignored.
    contract->GenerateBonus.Execute({static_cast<float>(now - 1000.0), 1.0f, nullptr});
}

}  // namespace
}  // namespace app_test
