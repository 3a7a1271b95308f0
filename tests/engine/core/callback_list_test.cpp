/*
 * Pins down what a callback list and the signal type do when they are changed while in use.
 * Handlers add, remove, throw or start another walk from inside a walk, and a journal or counter
 * records what was reached. Weak pointers to state held by a slot show when the slot is really
 * destroyed, which during a walk is put off until the walk ends. The last test counts allocations
 * to hold the signal to its storage limits.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "engine/core/callback_list.h"
#include "engine/core/signal.h"

namespace {

using testing::ElementsAre;
using List = engine::CallbackList<std::function<void()>>;

// The visitor returns nothing, so the walk goes on to the end unless a callback throws.
void Walk(List& list) {
    list.ForEach([](const std::function<void()>& callback) { callback(); });
}

TEST(CallbackListTest, AWalkReachesTheEntriesPresentWhenItStartedAndNoneRemovedMeanwhile) {
    List list;
    std::vector<std::string> journal;
    // Assigned only after the first callback is built, which is why that callback captures it by
    // reference.
    List::Id second = 0;
    bool nested = false;
    list.Add([&] {
        journal.push_back("first");
        list.Remove(second);
        list.Add([&] { journal.push_back("added"); });
        // Stops the recursion: the nested walk calls this same callback again, and without the
        // flag it would start another walk each time.
        if (!nested) {
            nested = true;
            journal.push_back("nested walk:");
            Walk(list);
        }
    });
    second = list.Add([&] { journal.push_back("second"); });
    list.Add([&] { journal.push_back("third"); });
    Walk(list);
    // The nested walk started after the first addition, so it reaches it; the outer one not.
    EXPECT_THAT(journal, ElementsAre("first", "nested walk:", "first", "third", "added", "third"));
    journal.clear();
    Walk(list);
    // The two runs of the first callback in the earlier walks each left an "added" entry. This
    // walk reaches both and adds a third that it does not visit, so the count is first, third and
    // three added: 5.
    EXPECT_THAT(journal, ElementsAre("first", "third", "added", "added"));
    EXPECT_EQ(list.Count(), 5u);
}

// The callback is small enough for std::function to hold it in place, so under
// AddressSanitizer this fails if an entry moved while its callback ran.
TEST(CallbackListTest, EntriesStayInPlaceWhileACallbackAddsManyAndRemovesItself) {
    struct Context {
        List list;
        int reached = 0;
        List::Id self = 0;
    } context;
    // Reads its captures after 100 additions and after removing itself, so its storage must
    // survive both. The first walk adds only the tag, 1000, because the new entries wait; the
    // second runs those 100 and gives 1100.
    context.self = context.list.Add([in = &context, tag = 1000] {
        for (int i = 0; i < 100; ++i) {
            in->list.Add([in] { ++in->reached; });
        }
        in->list.Remove(in->self);
        in->reached += tag;
    });
    Walk(context.list);
    EXPECT_EQ(context.reached, 1000);
    Walk(context.list);
    EXPECT_EQ(context.reached, 1100);
    EXPECT_EQ(context.list.Count(), 100u);
}

// A slot whose destruction runs code: here it removes another entry and adds a new one.
struct OnDestroyed {
    explicit OnDestroyed(std::function<void()> action) : action(std::move(action)) {}
    ~OnDestroyed() { action(); }
    std::function<void()> action;
};

TEST(CallbackListTest, ASlotDestroyedAtRemovalMayChangeTheListAndEveryRemovedSlotGoes) {
    List list;
    std::vector<std::string> journal;
    std::weak_ptr<int> secondState;
    List::Id second = 0;
    auto guard = std::make_shared<OnDestroyed>([&] {
        journal.push_back("first destroyed");
        list.Remove(second);
        list.Add([&] { journal.push_back("late"); });
    });
    const List::Id first = list.Add([guard] {});
    // Leaves the copy inside the list as the last owner, so that removing the first entry is what
    // runs the action.
    guard.reset();
    auto state = std::make_shared<int>(0);
    secondState = state;
    second = list.Add([state] {});
    state.reset();

    // Removal re-enters the list: destroying the first slot runs the action, which removes the
    // second entry and adds "late" before this call returns.
    EXPECT_TRUE(list.Remove(first));
    EXPECT_FALSE(list.Remove(first));
    EXPECT_FALSE(list.Remove(0));
    EXPECT_TRUE(secondState.expired()) << "removed from inside a destruction, destroyed too";
    Walk(list);
    EXPECT_THAT(journal, ElementsAre("first destroyed", "late"));
    EXPECT_EQ(list.Count(), 1u);
}

TEST(CallbackListTest, RemovedDuringAWalkTheSlotGoesWhenTheWalkEndsEvenByAnException) {
    List list;
    auto state = std::make_shared<int>(0);
    const std::weak_ptr<int> watched = state;
    List::Id doomed = list.Add([state] {});
    // With the local owner gone the slot holds the only reference, so the weak pointer expires
    // exactly when the slot is destroyed.
    state.reset();
    list.Add([&] {
        list.Remove(doomed);
        EXPECT_FALSE(watched.expired()) << "kept while the walk runs";
        throw std::runtime_error("handler failed");
    });
    // The handler throws after its removal, so the put-off destruction and the end of the walking
    // state have to happen while the exception unwinds. The one entry left is the handler that
    // threw.
    EXPECT_THROW(Walk(list), std::runtime_error);
    EXPECT_TRUE(watched.expired());
    EXPECT_FALSE(list.Walking());
    EXPECT_EQ(list.Count(), 1u);
}

TEST(CallbackListTest, RemoveEachEndsTheEntriesPresentOnceAndKeepsThoseAddedMeanwhile) {
    List list;
    std::vector<std::string> journal;
    list.Add([&] { journal.push_back("a"); });
    list.Add([&] { journal.push_back("b"); });
    list.RemoveEach([&](const std::function<void()>& callback) {
        // Read before the callback runs, since the callback writes to the journal.
        const bool firstVisit = journal.empty();
        callback();
        // An entry being visited is already out of the list for other walks. During "a" this
        // reaches only "b"; during "b" it reaches only the entry added meanwhile, so each visit
        // logs one line.
        list.ForEach([&](const std::function<void()>&) { journal.push_back("still reached"); });
        if (firstVisit) {
            list.Add([&] { journal.push_back("added"); });
        }
    });
    EXPECT_THAT(journal, ElementsAre("a", "still reached", "b", "still reached"));
    journal.clear();
    Walk(list);
    EXPECT_THAT(journal, ElementsAre("added"));
}

TEST(CallbackListTest, AWalkThatReturnsFalseStopsThere) {
    engine::CallbackList<int> list;
    for (int value : {1, 2, 3}) {
        list.Add(value);
    }
    std::vector<int> seen;
    list.ForEach([&](int value) {
        seen.push_back(value);
        // For 2 the test 2 < 2 is false, so 2 is still seen and 3 is not.
        return value < 2;
    });
    EXPECT_THAT(seen, ElementsAre(1, 2));
}

// The handlers below are small enough for std::function to hold without allocating, so every
// allocation counted belongs to the signal.
TEST(CallbackListTest, ASignalOfTwoHandlersAllocatesNothingAndChurnDoesNotGrowIt) {
    auto signal = std::make_unique<engine::Signal<int>>();
    int sum = 0;
    const auto add = [&sum](int value) { sum += value; };
    // Read after the signal itself is on the heap, so that allocation is not counted.
    const long start = bench::AllocationCount();
    signal->Connect(add);
    engine::ScopedConnection second = signal->ConnectScoped(add);
    signal->Emit(1);
    EXPECT_EQ(bench::AllocationCount() - start, 0);

    // A replacement is connected before the one it replaces goes, so the list grows once.
    second = signal->ConnectScoped(add);
    // The new baseline comes after the list has briefly held three handlers. Each of the 1000
    // replacements below needs the same room again and must reuse it.
    const long grown = bench::AllocationCount();
    for (int i = 0; i < 1000; ++i) {
        second = signal->ConnectScoped(add);
        signal->Emit(1);
    }
    EXPECT_EQ(bench::AllocationCount() - grown, 0);
    // Two handlers add 1 for each emit, and there are 1 + 1000 emits: 2 * 1001 = 2002.
    EXPECT_EQ(sum, 2002);
}

}  // namespace
