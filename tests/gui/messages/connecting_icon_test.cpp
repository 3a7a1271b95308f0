/*
 * Checks two pure functions that turn a time into an icon's alpha, with fixed timings and no
 * running scene.
 */
#include <gtest/gtest.h>

#include <optional>

#include "gui/messages/connecting_icon.h"

namespace {

using Vessmark::Gui::ConnectingIconTimings;
using Vessmark::Gui::RadioAlpha;
using Vessmark::Gui::WaveAlpha;

// Radio delay 0.5 s, fade-in 0.5 s; each wave fades 0.2 s, stays 0.3 s, period 1.2 s.
constexpr ConnectingIconTimings kTimings{0.5f, 0.5f, 0.2f, 0.3f, 1.2f};

TEST(ConnectingIconTest, RadioWaitsThenFadesIn) {
    struct Case {
        float t;
        std::optional<float> alpha;
    };
    // No value means still waiting, which differs from alpha 0 at exactly 0.5 s. At 0.75 s the
    // fade is (0.75 - 0.5) / 0.5 = 0.5.
    for (const Case& c : {Case{0.0f, std::nullopt}, Case{0.49f, std::nullopt}, Case{0.5f, 0.0f},
                          Case{0.75f, 0.5f}, Case{1.0f, 1.0f}, Case{30.0f, 1.0f}}) {
        SCOPED_TRACE(c.t);
        const std::optional<float> alpha = RadioAlpha(kTimings, c.t);
        ASSERT_EQ(alpha.has_value(), c.alpha.has_value());
        if (alpha) {
            EXPECT_NEAR(*alpha, *c.alpha, 1e-5f);
        }
    }
}

TEST(ConnectingIconTest, WaveFadesInStaysFadesOutAndRepeatsEachPeriod) {
    struct Case {
        float a;
        float alpha;
    };
    // A wave is full from 0.2 to 0.5 s and gone at 0.7 s. An age of 1.3 s is 0.1 s into the second
    // period, hence 0.5 again.
    for (const Case& c :
         {Case{0.1f, 0.5f}, Case{0.2f, 1.0f}, Case{0.45f, 1.0f}, Case{0.6f, 0.5f}, Case{0.7f, 0.0f},
          Case{1.1f, 0.0f}, Case{1.3f, 0.5f}, Case{2.6f, 1.0f}, Case{3.5f, 0.0f}}) {
        SCOPED_TRACE(c.a);
        EXPECT_NEAR(WaveAlpha(kTimings, c.a), c.alpha, 1e-4f);
    }
    // Without a positive period a wave plays once.
    ConnectingIconTimings once = kTimings;
    once.waveFullPeriod = 0.0f;
    // With the 1.2 s period this age would give 0.5.
    EXPECT_EQ(WaveAlpha(once, 1.3f), 0.0f);
}

}  // namespace
