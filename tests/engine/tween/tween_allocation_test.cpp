// The frame update of running tweens allocates nothing.
#include "bench/allocation_counter.h"
#include "tests/engine/tween/tween_test_support.h"

namespace {

using engine::tween::Ease;
using engine::tween::LoopMode;
namespace tw = engine::tween;

using TweenAllocationTest = tween_testing::TweenFixture;

TEST_F(TweenAllocationTest, RunningTweensAddNoAllocationsToAFrame) {
    constexpr int kFrames = 30;
    // The first access and the first frame come before the count, so setup done by them stays out
    // of the baseline.
    Tweens();
    Step();
    const long before = bench::AllocationCount();
    RunFrames(kFrames);
    const long frameWithoutTweens = bench::AllocationCount() - before;

    float sum = 0.0f;
    int calls = 0;
    // The tweens either last 100 s or loop without end, so none of them finishes while the frames
    // are counted.
    for (int i = 0; i < 250; ++i) {
        engine::SceneObject& object = Rt().CreateObject("Animated");
        engine::Transform& transform = object.GetTransform();
        auto& group = object.AddComponent<engine::ui::CanvasGroup>();
        tw::MoveTo(transform, {100, 0, 0}, 100.0f);
        tw::RotateTo(transform, glm::vec3(0, 90, 0), 0.05f)
            .WithLoops(tw::kEndlessLoops, LoopMode::Incremental);
        tw::FadeTo(group, 0.0f, 0.2f).WithLoops(tw::kEndlessLoops, LoopMode::Yoyo);
        tw::FloatFromTo(Rt(), 0.0f, 1.0f, 100.0f, [&sum](float v) { sum += v; });
        tw::MakeSequence(Rt())
            .Then(tw::ScaleTo(transform, 2.0f, 0.05f).WithEase(Ease::OutBack))
            .ThenCall([&calls] { ++calls; })
            .Then(tw::PunchScale(transform, {1, 1, 1}, 0.05f))
            .WithLoops(tw::kEndlessLoops, LoopMode::Restart);
    }
    // Making and starting tweens may allocate, so three frames pass before the count begins.
    RunFrames(3);
    const long start = bench::AllocationCount();
    RunFrames(kFrames);
    EXPECT_EQ(bench::AllocationCount() - start, frameWithoutTweens);
    // At least four calls per object show that the sequences really wrapped around during the run.
    EXPECT_GE(calls, 250 * 4);
    // Five per object: the scale and punch tweens inside the sequence are not counted separately.
    EXPECT_EQ(Tweens().ActiveCount(), 250u * 5u);
}

}  // namespace
