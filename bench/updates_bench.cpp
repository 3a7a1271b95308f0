// The update dispatcher: one dispatch to 10,000 subscribers beside the floor of 10,000 plain
// virtual calls, measured in the same run; and subscribing then unsubscribing them all.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/bench_support.h"
#include "common/updates/updatable_behaviour.h"
#include "common/updates/update_provider.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace {

using Vessmark::Common::UpdatableBehaviour;
using Vessmark::Common::UpdateProvider;

constexpr int kSubscribers = 10000;
constexpr float kFrame = 1.0f / 60.0f;

class Subscriber final : public UpdatableBehaviour {
public:
    float total = 0.0f;

    using UpdatableBehaviour::SubscribeUpdate;
    using UpdatableBehaviour::UnsubscribeUpdate;

protected:
    void OnProviderUpdate(float dt) override { benchmark::DoNotOptimize(total += dt); }
    void OnProviderFixedUpdate() override {}
    void OnProviderLateUpdate() override {}
};

// The floor does the same work per subscriber: one virtual call with the frame time, through a
// pointer the optimiser cannot see through (it is laundered by DoNotOptimize), to an object of
// one of two classes so the call cannot be devirtualised by guessing.
struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Tick(float dt) = 0;
};
struct PlainA final : PlainBase {
    float total = 0.0f;
    void Tick(float dt) override { benchmark::DoNotOptimize(total += dt); }
};
struct PlainB final : PlainBase {
    float total = 0.0f;
    void Tick(float dt) override { benchmark::DoNotOptimize(total -= dt); }
};

std::vector<Subscriber*> MakeSubscribers(engine::Runtime& runtime, int count) {
    std::vector<Subscriber*> subscribers;
    for (int i = 0; i < count; ++i) {
        subscribers.push_back(&runtime.CreateObject("Subscriber").AddComponent<Subscriber>());
    }
    return subscribers;
}

// "ratio": dispatch time over the floor's time; "allocs_per_dispatch" in steady state.
void BM_DispatchTo10kSubscribersBesidePlainVirtualCalls(benchmark::State& state) {
    auto owned = bench::MakeQuietRuntime();
    engine::Runtime& runtime = *owned;
    for (Subscriber* subscriber : MakeSubscribers(runtime, kSubscribers)) {
        subscriber->SubscribeUpdate();
    }
    UpdateProvider& provider = UpdateProvider::Instance();
    std::vector<std::unique_ptr<PlainBase>> plain;
    for (int i = 0; i < kSubscribers; ++i) {
        plain.push_back(i % 2 == 0 ? std::unique_ptr<PlainBase>(std::make_unique<PlainA>())
                                   : std::make_unique<PlainB>());
    }
    provider.OnUpdate.Dispatch(kFrame);

    using Clock = std::chrono::steady_clock;
    Clock::duration dispatching{};
    Clock::duration floor{};
    const long allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        provider.OnUpdate.Dispatch(kFrame);
        const Clock::time_point dispatched = Clock::now();
        for (auto& item : plain) {
            PlainBase* hidden = item.get();
            benchmark::DoNotOptimize(hidden);
            hidden->Tick(kFrame);
        }
        benchmark::ClobberMemory();
        floor += Clock::now() - dispatched;
        dispatching += dispatched - start;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["allocs_per_dispatch"] =
        static_cast<double>(bench::AllocationCount() - allocationsBefore) / iterations;
    state.counters["dispatch_us"] =
        std::chrono::duration<double, std::micro>(dispatching).count() / iterations;
    state.counters["floor_us"] =
        std::chrono::duration<double, std::micro>(floor).count() / iterations;
    state.counters["ratio"] =
        static_cast<double>(dispatching.count()) / static_cast<double>(floor.count());
    state.SetItemsProcessed(state.iterations() * kSubscribers);
}
BENCHMARK(BM_DispatchTo10kSubscribersBesidePlainVirtualCalls)->Unit(benchmark::kMicrosecond);

// A whole frame of the Runtime with the dispatcher's 10,000 subscribers, for scale.
void BM_FrameWith10kDispatcherSubscribers(benchmark::State& state) {
    auto owned = bench::MakeQuietRuntime();
    engine::Runtime& runtime = *owned;
    for (Subscriber* subscriber : MakeSubscribers(runtime, kSubscribers)) {
        subscriber->SubscribeUpdate();
    }
    runtime.RunFrame(kFrame);
    for (auto _ : state) {
        runtime.RunFrame(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * kSubscribers);
}
BENCHMARK(BM_FrameWith10kDispatcherSubscribers)->Unit(benchmark::kMicrosecond);

// Every subscriber subscribes, then every one unsubscribes, in subscription order; each
// subscription checks for an equal handler first. Linear in n: the check is a hash look-up.
void BM_SubscribeThenUnsubscribeAll(benchmark::State& state) {
    auto owned = bench::MakeQuietRuntime();
    engine::Runtime& runtime = *owned;
    const std::vector<Subscriber*> subscribers =
        MakeSubscribers(runtime, static_cast<int>(state.range(0)));
    UpdateProvider::Instance();
    for (auto _ : state) {
        for (Subscriber* subscriber : subscribers) {
            subscriber->SubscribeUpdate();
        }
        for (Subscriber* subscriber : subscribers) {
            subscriber->UnsubscribeUpdate();
        }
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SubscribeThenUnsubscribeAll)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(40000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
