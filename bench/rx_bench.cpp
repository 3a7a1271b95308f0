// The cost of notifying an observable value's subscribers beside calling the same number of
// plain std::function handlers: the ratio of the first two figures is what matters. Each figure
// carries the heap allocations per item. Time in one process depends on the order and the
// machine's load; the instruction counts under callgrind (the same binary, filtered to one
// benchmark) are the figure to compare, and the two have agreed since the floor stopped being
// cheaper than the work it stands for.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "bench/allocation_counter.h"
#include "engine/rx/disposable_group.h"
#include "engine/rx/observable_value.h"
#include "engine/rx/subject.h"

namespace {

constexpr int kSubscribers = 10;
constexpr int kNotifications = 1'000'000;

// Allocations per processed item over the timed loop.
class AllocationsPerItem {
public:
    explicit AllocationsPerItem(benchmark::State& state)
        : state_(state), start_(bench::AllocationCount()) {}
    ~AllocationsPerItem() {
        const double items = static_cast<double>(state_.items_processed());
        state_.counters["allocs/item"] =
            items > 0 ? static_cast<double>(bench::AllocationCount() - start_) / items : 0.0;
    }
    AllocationsPerItem(const AllocationsPerItem&) = delete;
    AllocationsPerItem& operator=(const AllocationsPerItem&) = delete;

private:
    benchmark::State& state_;
    long start_;
};

// 1,000,000 sets of a changing value, each reaching 10 subscribers.
void BM_ObservableValueNotifications(benchmark::State& state) {
    engine::rx::ObservableValue<int> value(0);
    std::int64_t sink = 0;
    for (int i = 0; i < kSubscribers; ++i) {
        value.Subscribe([&sink](const int& v) { sink += v; });
    }
    int next = 0;
    {
        const AllocationsPerItem allocations(state);
        for (auto _ : state) {
            for (int i = 0; i < kNotifications; ++i) {
                value = ++next;
            }
            benchmark::DoNotOptimize(sink);
        }
        state.SetItemsProcessed(state.iterations() * kNotifications);
    }
}
BENCHMARK(BM_ObservableValueNotifications)->Unit(benchmark::kMillisecond);

// The floor: the same 1,000,000 rounds of 10 plain std::function calls of the same handlers, in
// order, which is the least a notification must do (no snapshot rule, no staleness check).
void BM_StdFunctionCalls(benchmark::State& state) {
    std::int64_t sink = 0;
    std::vector<std::function<void(const int&)>> handlers;
    for (int i = 0; i < kSubscribers; ++i) {
        handlers.emplace_back([&sink](const int& v) { sink += v; });
    }
    int next = 0;
    {
        const AllocationsPerItem allocations(state);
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
    {
        const AllocationsPerItem allocations(state);
        for (auto _ : state) {
            subject.Subscribe([](const int&) {}).Dispose();
        }
        state.SetItemsProcessed(state.iterations());
    }
}
BENCHMARK(BM_SubscribeAndDispose);

// Subscribing into a group that has room, the way a screen subscribes at each show and clears at
// each close: 10 subscriptions, then the group cleared.
void BM_SubscribeTenIntoAGroupAndClear(benchmark::State& state) {
    engine::rx::Subject<int> subject;
    engine::rx::DisposableGroup group;
    for (int i = 0; i < kSubscribers; ++i) {
        subject.Subscribe([](const int&) {}).AddTo(group);
    }
    group.Clear();
    {
        const AllocationsPerItem allocations(state);
        for (auto _ : state) {
            for (int i = 0; i < kSubscribers; ++i) {
                subject.Subscribe([](const int&) {}).AddTo(group);
            }
            group.Clear();
        }
        state.SetItemsProcessed(state.iterations() * kSubscribers);
    }
}
BENCHMARK(BM_SubscribeTenIntoAGroupAndClear);

}  // namespace

BENCHMARK_MAIN();
