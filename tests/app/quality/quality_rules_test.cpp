/*
 * Checks the rules that turn a device score into a quality level, scale a render target down, step
 * through and name the levels, and read a saved level back. The rule tests call free functions
 * with tables of inputs and need no runtime. The stored-level test runs on a runtime fixture,
 * because the preference store is obtained from the runtime, and it reuses one key, so each write
 * replaces what the previous case left.
 */
#include <gtest/gtest.h>

#include <limits>

#include "app/quality/quality_rules.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/preferences.h"
#include "tests/support/runtime_fixture.h"

namespace app_test {
namespace {

TEST(QualityRulesTest, RecommendationFromTheDeviceRating) {
    // Each threshold still belongs to the level below it: 100 is Low, 200 is Medium and 300 is
    // High, while 301 is Ultra. Not-a-number fails every ordered comparison, so it has its own
    // case, which expects Low.
    const QualityThresholds thresholds{100.0f, 200.0f, 300.0f};
    const std::pair<float, Quality> cases[] = {
        {0.0f, Quality::Low},
        {-5.0f, Quality::Low},
        {std::numeric_limits<float>::quiet_NaN(), Quality::Low},
        {100.0f, Quality::Low},
        {150.0f, Quality::Medium},
        {200.0f, Quality::Medium},
        {300.0f, Quality::High},
        {301.0f, Quality::Ultra},
        {std::numeric_limits<float>::infinity(), Quality::Ultra},
    };
    for (const auto& [score, expected] : cases) {
        EXPECT_EQ(RecommendedQuality(score, thresholds), expected) << score;
    }
}

TEST(QualityRulesTest, RenderTargetSizes) {
    struct Case {
        glm::vec2 origin;
        GeneralDownsample downsample;
        glm::ivec2 expected;
    };
    // Sides are divided by 1, 2 or 4 and lose their fraction: 2340 / 4 = 585, and 7 / 2 = 3.5
    // gives 3.
    const Case cases[] = {
        {{1080, 2340}, GeneralDownsample::Native, {1080, 2340}},
        {{1080, 2340}, GeneralDownsample::Downsample2x2, {540, 1170}},
        {{1080, 2340}, GeneralDownsample::Downsample4x4, {270, 585}},
        {{540, 960}, GeneralDownsample::Downsample4x4, {135, 240}},
        // A side below one pixel becomes one, as does one that is not a number.
        {{2, 2}, GeneralDownsample::Downsample4x4, {1, 1}},
        {{std::numeric_limits<float>::quiet_NaN(), 7}, GeneralDownsample::Downsample2x2, {1, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RenderTargetSize(c.origin, c.downsample), c.expected)
            << c.origin.x << "x" << c.origin.y;
    }
}

TEST(QualityRulesTest, NextQualityWraps) {
    EXPECT_EQ(NextQuality(Quality::Low), Quality::Medium);
    EXPECT_EQ(NextQuality(Quality::High), Quality::Ultra);
    EXPECT_EQ(NextQuality(Quality::Ultra), Quality::Low);
    EXPECT_EQ(QualityName(Quality::Ultra), "Ultra");
    EXPECT_EQ(QualityNamed("Medium"), Quality::Medium);
    EXPECT_EQ(QualityNamed("medium"), std::nullopt);
}

using StoredQualityTest = testing_support::RuntimeFixture;

TEST_F(StoredQualityTest, OnlyALevelCountsAsStored) {
    engine::PreferenceStore& store = engine::Preferences(Rt());
    EXPECT_EQ(StoredQuality(store), std::nullopt) << "nothing stored";
    // Levels are stored as the integers 0 to 3. The neighbours -1 and 4 mark both ends of that
    // range and must read as nothing stored.
    const std::pair<int, std::optional<Quality>> cases[] = {{0, Quality::Low},
                                                            {3, Quality::Ultra},
                                                            {-1, std::nullopt},
                                                            {4, std::nullopt},
                                                            {1000, std::nullopt}};
    for (const auto& [stored, expected] : cases) {
        store.SetInt("qualitySettings", stored);
        EXPECT_EQ(StoredQuality(store), expected) << stored;
    }
    store.SetString("qualitySettings", "High");
    EXPECT_EQ(StoredQuality(store), std::nullopt) << "a text";
}

}  // namespace
}  // namespace app_test
