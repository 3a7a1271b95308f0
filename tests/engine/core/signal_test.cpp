/*
 * Checks what a signal does when handlers come and go, also while it is emitting, and how scoped
 * connections tie a handler to the life of a handle. Each test counts or lists the calls made.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/signal.h"

namespace {

TEST(SignalTest, ConnectAndDisconnectDuringAnEmitFollowSnapshotRules) {
    engine::Signal<int> signal;
    std::vector<std::string> calls;
    // Declared ahead of its connection because the first handler needs the id, which exists once
    // the second Connect returns.
    engine::ConnectionId second = 0;
    signal.Connect([&](int value) {
        calls.push_back("first " + std::to_string(value));
        signal.Disconnect(second);
        signal.Connect([&](int v) { calls.push_back("late " + std::to_string(v)); });
    });
    second = signal.Connect([&](int value) { calls.push_back("second " + std::to_string(value)); });
    signal.Emit(1);
    EXPECT_EQ(calls, std::vector<std::string>{"first 1"});
    calls.clear();
    // The first emit already connected one late handler, which now runs. The first handler adds
    // another during this emit, so the count ends at 3: itself and two late ones.
    signal.Emit(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "late 2"}));
    EXPECT_EQ(signal.Count(), 3u);
}

TEST(SignalTest, AHandlerMayDisconnectItselfAndCopiesStartEmpty) {
    engine::Signal<> signal;
    int calls = 0;
    engine::ConnectionId self = 0;
    self = signal.Connect([&] {
        ++calls;
        signal.Disconnect(self);
    });
    signal.Emit();
    signal.Emit();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(signal.Empty());

    signal.Connect([&] { ++calls; });
    engine::Signal<> copy = signal;
    // The copy took over no handlers, so emitting it leaves the count at 1.
    copy.Emit();
    EXPECT_EQ(calls, 1);
}

TEST(SignalTest, AScopedConnectionEndsWithItsHandleAndMovesWithIt) {
    engine::Signal<> signal;
    int calls = 0;
    {
        engine::ScopedConnection first = signal.ConnectScoped([&] { ++calls; });
        engine::ScopedConnection moved = std::move(first);
        EXPECT_FALSE(first.Holds());
        EXPECT_TRUE(moved.Holds());
        signal.Emit();
        // Moving the connection back keeps it connected, so both emits count. The end of the block
        // then disconnects it, and the third emit adds nothing.
        first = std::move(moved);
        signal.Emit();
    }
    signal.Emit();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(signal.Empty());

    engine::ScopedConnection kept = signal.ConnectScoped([&] { ++calls; });
    // Release gives up the handle's hold and returns the id, so ending the connection is now up to
    // the caller.
    signal.Disconnect(kept.Release());
    EXPECT_TRUE(signal.Empty());
}

TEST(SignalTest, AScopedConnectionMayOutliveItsSignalOrEndItselfDuringAnEmit) {
    int calls = 0;
    engine::ScopedConnection outliving;
    engine::ScopedConnection self;
    {
        engine::Signal<> signal;
        outliving = signal.ConnectScoped([&] { ++calls; });
        self = signal.ConnectScoped([&] {
            ++calls;
            self.Disconnect();
        });
        signal.Emit();
        signal.Emit();
        EXPECT_EQ(signal.Count(), 1u);
    }
    // The first emit reaches both handlers and the second just the outliving one, which makes 2 +
    // 1 = 3.
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(outliving.Holds());
    outliving.Disconnect();
}

}  // namespace
