/*
 * Checks a helper that runs a scenario for the values of a stream and one that thins out button
 * clicks. The first test pushes values through a subject by hand and follows the scenario's
 * lifetime through a weak pointer. The second feeds pointer events and runs frames of fixed
 * length, so its results are times on the game clock.
 */
#include "common/extensions/iobservable_extensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/rx/subject.h"
#include "engine/ui/selectable.h"
#include "tests/engine/ui/ui_test_support.h"
#include "tests/support/runtime_fixture.h"

namespace {

using Vessmark::Common::Extensions::IObservableExtensions;

class RecordingScenario {
public:
    void Run(int args) { runs.push_back(args); }
    std::vector<int> runs;
};

class IObservableExtensionsTest : public testing_support::RuntimeFixture {};

TEST_F(IObservableExtensionsTest, SubscribeScenarioRunsItForEveryValueUntilDisposed) {
    engine::rx::Subject<int> stream;
    auto scenario = std::make_shared<RecordingScenario>();
    std::weak_ptr<RecordingScenario> watched = scenario;

    engine::rx::Disposable subscription =
        IObservableExtensions::SubscribeScenario(stream.AsObservable(), scenario);
    stream.OnNext(1);
    stream.OnNext(2);
    EXPECT_EQ(scenario->runs, (std::vector<int>{1, 2}));

    // Once the test gives up its own pointer, the subscription keeps the scenario alive, so 3
    // still reaches it; Dispose then lets it go.
    scenario.reset();
    EXPECT_FALSE(watched.expired());
    stream.OnNext(3);
    EXPECT_EQ(watched.lock()->runs, (std::vector<int>{1, 2, 3}));

    subscription.Dispose();
    stream.OnNext(4);
    EXPECT_TRUE(watched.expired());
}

}  // namespace

namespace {

class ThrottledClickTest : public testing_support::UiFixture {};

TEST_F(ThrottledClickTest, ClicksWithinHalfASecondOfAPassedOneAreDropped) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    auto& button =
        MakeImage(canvas, "Button", {0, 0}, {100, 100}).Owner().AddComponent<engine::ui::Button>();
    std::vector<double> passed;
    engine::rx::Disposable subscription =
        IObservableExtensions::OnThrottledClickAsObservable(button).Subscribe(
            [&](auto) { passed.push_back(Rt().Clock().ScaledTime()); });
    // Clicks 0.3 s apart: at 0.1, 0.4 and 0.7 s of game time.
    for (int click = 0; click < 3; ++click) {
        Pointer().FeedPointerDown({50, 50});
        Pointer().FeedPointerUp({50, 50});
        RunFrames(3, 0.1f);
    }
    // The click at 0.4 s is 0.3 s after the passed one and is dropped, while 0.7 s is 0.6 s after
    // it. If a dropped click restarted the wait, the third would be lost too.
    ASSERT_EQ(passed.size(), 2u);
    EXPECT_NEAR(passed[0], 0.1, 1e-4);
    EXPECT_NEAR(passed[1], 0.7, 1e-4);
}

}  // namespace
