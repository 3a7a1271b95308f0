/*
 * Covers the text of a money hit and the floating text that drifts and fades above it. The
 * formatting and the choice of direction are checked with tables. The movement tests instantiate
 * the template, set its ranges before the first tick, and then count ticks to known points: the
 * end of the punch, of the drift and of the fade. The random draws are predicted with a second
 * generator started from the same seed.
 */
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>

#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "gameplay/presentation/c_floating_text.h"
#include "gameplay/presentation/hit_money_text.h"
#include "gameplay/presentation/s_floating_text.h"
#include "tests/gameplay/battle/battle_fixture.h"
#include "tests/support/grouping_locale.h"

namespace gameplay_test {
namespace {

TEST(HitMoneyTextTest, RoundsHalfToEvenHoldsWithinOneTo9999AndIgnoresTheLocale) {
    // Replaces the global locale while this object lives. The stream below is constructed after it
    // and so takes it over, which proves the grouping is active before the table runs.
    const testing_support::GroupingGlobalLocale grouping;
    std::ostringstream grouped;
    grouped << 12000;
    EXPECT_EQ(grouped.str(), "12,000") << "the grouping locale is in force";
    struct Case {
        float money;
        const char* text;
    };
    // Ties go to the even neighbour: 1.5 and 2.5 both give 2, and 3.5 gives 4. Rounding comes
    // before the limits, so 0.5 becomes 0 and is raised to 1, while 9999.5 becomes 10000 and is
    // held at 9999. NaN gives the lower limit.
    const Case cases[] = {
        {-3.0f, "1"},
        {0.0f, "1"},
        {0.5f, "1"},
        {1.5f, "2"},
        {2.5f, "2"},
        {9999.4f, "9999"},
        {9999.5f, "9999"},
        {12000.0f, "9999"},
        {-0.0f, "1"},
        {3.5f, "4"},
        {1e30f, "9999"},
        {std::numeric_limits<float>::infinity(), "9999"},
        {std::numeric_limits<float>::quiet_NaN(), "1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HitMoneyText(c.money), c.text) << c.money;
    }
}

TEST(FloatingTextDirectionTest, GoesRightOnlyAboveOneHalf) {
    const std::pair<float, float> cases[] = {
        {0.0f, -1.0f}, {0.5f, -1.0f}, {0.5001f, 1.0f}, {1.0f, 1.0f}};
    for (const auto& [r, direction] : cases) {
        EXPECT_EQ(SFloatingText::Direction(r), direction) << r;
    }
}

class FloatingTextTest : public BattleFixture {
protected:
    CFloatingText& SpawnText(glm::vec3 at) {
        const auto* text = Rt().Assets().Load<engine::Template>("Gui/FloatingText");
        engine::SceneObject& made =
            Rt().Instantiate(text->Root(), at, glm::quat(1, 0, 0, 0), nullptr);
        CFloatingText& floating = *made.GetComponent<CFloatingText>();
        // A text that is not empty makes the later check for an empty one meaningful.
        floating.txt->SetText("7");
        return floating;
    }
    // Has to be called before the first tick, when the ranges are drawn from. Equal ends, such as
    // 0.5 and 0.5, fix the value drawn.
    void SetRanges(CFloatingText& t, MinMaxFloat x, MinMaxFloat y, MinMaxFloat duration) {
        t.xMoveVariance = x;
        t.yMoveVariance = y;
        t.durationMoveVariance = duration;
    }
};

TEST_F(FloatingTextTest, ItDrawsDirectionThenDriftThenDurationAndEndsThere) {
    Rt().Rand().Seed(11);
    // Starts from the same seed and repeats the draws in the expected order: direction, x, y,
    // duration. A draw added, dropped or swapped in the tested code would shift the values and
    // miss the end position.
    engine::Random same;
    same.Seed(11);
    CFloatingText& t = SpawnText({1, 2, 3});
    SetRanges(t, {0.3f, 0.9f}, {1.0f, 2.0f}, {0.4f, 0.6f});
    const float direction = SFloatingText::Direction(same.Value());
    const float dx = same.Range(0.3f, 0.9f);
    const float dy = same.Range(1.0f, 2.0f);
    const float duration = same.Range(0.4f, 0.6f);
    Step(kTick);
    EXPECT_TRUE(t.Owner().ActiveSelf());
    // The division is cut to a whole number of ticks, and the two extra ones make up for the lost
    // fraction so the drift has ended.
    RunFrames(static_cast<int>(duration / kTick) + 2, kTick);
    const glm::vec3 end = t.tr->Position();
    EXPECT_NEAR(end.x, 1.0f + direction * dx, 1e-4f);
    EXPECT_NEAR(end.y, 2.0f + dy, 1e-4f);
    EXPECT_NEAR(end.z, 3.0f, 1e-4f);
}

TEST_F(FloatingTextTest, WithFixedRangesItPopsDriftsFadesAndHides) {
    CFloatingText& t = SpawnText({0, 1, 0});
    SetRanges(t, {0.5f, 0.5f}, {1.0f, 1.0f}, {0.6f, 0.6f});
    Step(kTick);  // registers and starts
    RunFrames(10, kTick);
    EXPECT_EQ(t.tr->LocalScale(), glm::vec3(1.0f)) << "the punch ends exactly at the start scale";
    // With the ten ticks before, this makes 0.6 s, the fixed duration. The side is still random,
    // so the x distance is compared without its sign.
    RunFrames(20, kTick);
    EXPECT_NEAR(std::abs(t.tr->Position().x), 0.5f, 1e-4f);
    EXPECT_NEAR(t.tr->Position().y, 2.0f, 1e-4f);
    EXPECT_TRUE(t.Owner().ActiveSelf());
    // The text is still visible when the drift ends, so the fade comes after the movement.
    EXPECT_GT(t.canvasGroup->Alpha(), 0.0f);
    // The fade's 0.2 s, and a frame for the rounding of ten steps of 0.02 s.
    RunFrames(12, kTick);
    EXPECT_EQ(t.canvasGroup->Alpha(), 0.0f);
    EXPECT_EQ(t.txt->GetText(), "");
    EXPECT_FALSE(t.Owner().ActiveSelf());
}

TEST_F(FloatingTextTest, ItRunsOnScaledTime) {
    CFloatingText& t = SpawnText({0, 1, 0});
    SetRanges(t, {0.5f, 0.5f}, {1.0f, 1.0f}, {0.6f, 0.6f});
    Step(kTick);
    Rt().Clock().SetTimeScale(0.0f);
    // A hundred ticks are far more than the whole effect takes, so an unmoved text shows that it
    // stands still at time scale 0.
    RunFrames(100, kTick);
    EXPECT_EQ(t.tr->Position(), glm::vec3(0, 1, 0));
    EXPECT_TRUE(t.Owner().ActiveSelf());
    Rt().Clock().SetTimeScale(1.0f);
    // 45 ticks of 0.02 s are 0.9 s, enough for the 0.6 s drift and the 0.2 s fade once time runs
    // again.
    RunFrames(45, kTick);
    EXPECT_FALSE(t.Owner().ActiveSelf());
}

}  // namespace
}  // namespace gameplay_test
