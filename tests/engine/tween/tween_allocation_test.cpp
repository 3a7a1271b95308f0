// The frame update of running tweens allocates nothing. This program counts every allocation
// made through operator new.
#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/engine/tween/tween_test_support.h"

namespace {

std::atomic<long> allocationCount{0};

}  // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocationCount;
    return std::malloc(size == 0 ? 1 : size);
}

void* operator new(std::size_t size) {
    if (void* memory = operator new(size, std::nothrow)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

namespace {

using engine::tween::Ease;
using engine::tween::LoopMode;
namespace tw = engine::tween;

using TweenAllocationTest = tween_testing::TweenFixture;

TEST_F(TweenAllocationTest, RunningTweensAddNoAllocationsToAFrame) {
    constexpr int kFrames = 30;
    Tweens();
    Step();
    const long before = allocationCount;
    RunFrames(kFrames);
    const long frameWithoutTweens = allocationCount - before;

    float sum = 0.0f;
    int calls = 0;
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
    RunFrames(3);
    const long start = allocationCount;
    RunFrames(kFrames);
    EXPECT_EQ(allocationCount - start, frameWithoutTweens);
    EXPECT_GE(calls, 250 * 4);
    EXPECT_EQ(Tweens().ActiveCount(), 250u * 5u);
}

}  // namespace
