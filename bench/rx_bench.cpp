// The cost of notifying an observable value's subscribers beside calling the same number of
// plain std::function handlers: the ratio of the first two figures is what matters.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/rx/disposable_group.h"
#include "engine/rx/observable_value.h"
#include "engine/rx/subject.h"

namespace {

constexpr int kSubscribers = 10;
constexpr int kNotifications = 1'000'000;

// 1,000,000 sets of a changing value, each reaching 10 subscribers.
void BM_ObservableValueNotifications(benchmark::State& state) {
    engine::rx::ObservableValue<int> value(0);
    std::int64_t sink = 0;
    for (int i = 0; i < kSubscribers; ++i) {
        value.Subscribe([&sink](const int& v) { sink += v; });
    }
    int next = 0;
    for (auto _ : state) {
        for (int i = 0; i < kNotifications; ++i) {
            value = ++next;
        }
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * kNotifications);
}
BENCHMARK(BM_ObservableValueNotifications)->Unit(benchmark::kMillisecond);

// The same 1,000,000 rounds of 10 plain std::function calls.
void BM_StdFunctionCalls(benchmark::State& state) {
    std::int64_t sink = 0;
    std::vector<std::function<void(const int&)>> handlers;
    for (int i = 0; i < kSubscribers; ++i) {
        handlers.emplace_back([&sink](const int& v) { sink += v; });
    }
    int next = 0;
    for (auto _ : state) {
        for (int i = 0; i < kNotifications; ++i) {
            const int v = ++next;
            for (const auto& handler : handlers) {
                handler(v);
            }
        }
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * kNotifications);
}
BENCHMARK(BM_StdFunctionCalls)->Unit(benchmark::kMillisecond);

// Subscribing to and disposing from a subject that already has 10 subscribers: the cost that
// is paid per subscription, not per notification.
void BM_SubscribeAndDispose(benchmark::State& state) {
    engine::rx::Subject<int> subject;
    engine::rx::DisposableGroup group;
    for (int i = 0; i < kSubscribers; ++i) {
        subject.Subscribe([](const int&) {}).AddTo(group);
    }
    for (auto _ : state) {
        subject.Subscribe([](const int&) {}).Dispose();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SubscribeAndDispose);

}  // namespace

BENCHMARK_MAIN();
