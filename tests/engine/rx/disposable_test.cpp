/*
 * Drives disposal handles and the groups that hold them, with counters that show how often each
 * handle's action ran. The plain tests need no runtime; the owner tests create scene objects
 * through the fixture and call Step after Destroy before they look at the result. A handle is
 * given to a holder through Add or AddTo, and from then on the first of the two to end runs the
 * action, while the other finds it already done.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/rx/disposable.h"
#include "engine/rx/disposable_group.h"
#include "tests/support/runtime_fixture.h"

namespace {

using engine::rx::Disposable;
using engine::rx::DisposableGroup;

// The counter is captured by reference, so it must outlive every copy of the handle, including
// those held by a group. The tests therefore declare their counters before the group, whose
// destructor may still run the action.
Disposable Counting(int& count) {
    return Disposable::Create([&count] { ++count; });
}

TEST(DisposableTest, CopiesShareOneStateAndTheActionRunsOnce) {
    int disposed = 0;
    const Disposable original = Counting(disposed);
    const Disposable copy = original;
    EXPECT_FALSE(copy.IsDisposed());
    copy.Dispose();
    // This goes through another copy than the call before it. The count stays at 1 because the
    // disposed state is shared between copies, not stored in each of them.
    original.Dispose();
    copy.Dispose();
    EXPECT_EQ(disposed, 1);
    EXPECT_TRUE(original.IsDisposed());
}

TEST(DisposableTest, AnEmptyHandleReadsDisposedAndDisposesHarmlessly) {
    const Disposable empty;
    EXPECT_TRUE(empty.IsDisposed());
    empty.Dispose();
}

TEST(DisposableTest, AnActionMayDisposeItsOwnHandleAgain) {
    int disposed = 0;
    // Declared first and assigned afterwards so that the action can capture its own handle by
    // reference. The handle has to count as disposed before its action runs; otherwise the inner
    // call would start the action again and recurse.
    Disposable self;
    self = Disposable::Create([&] {
        ++disposed;
        self.Dispose();
    });
    self.Dispose();
    EXPECT_EQ(disposed, 1);
}

TEST(DisposableGroupTest, ClearDisposesTheMembersAndTheGroupStaysUsable) {
    int first = 0;
    int second = 0;
    int later = 0;
    DisposableGroup group;
    group.Add(Counting(first));
    // The temporary handle is gone after this statement, and the count of 2 shows that dropping it
    // neither disposes the member nor takes it out of the group.
    Counting(second).AddTo(group);
    EXPECT_EQ(group.Count(), 2u);

    group.Clear();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(group.Count(), 0u);
    EXPECT_FALSE(group.IsDisposed());

    group.Add(Counting(later));
    EXPECT_EQ(later, 0) << "a cleared group keeps what is added afterwards";
    group.Clear();
    EXPECT_EQ(later, 1);
}

TEST(DisposableGroupTest, DisposeIsFinalAndWhatIsAddedLaterIsDisposedAtOnce) {
    int member = 0;
    int late = 0;
    DisposableGroup group;
    group.Add(Counting(member));
    group.Dispose();
    group.Dispose();
    EXPECT_EQ(member, 1);
    EXPECT_TRUE(group.IsDisposed());

    // A disposed group takes no new members: the action runs inside Add, so late is 1 at once and
    // the count stays 0.
    group.Add(Counting(late));
    EXPECT_EQ(late, 1);
    EXPECT_EQ(group.Count(), 0u);
}

TEST(DisposableGroupTest, DestroyingTheGroupDisposesItsMembersAndACopyStartsEmpty) {
    int disposed = 0;
    {
        DisposableGroup group;
        group.Add(Counting(disposed));
        // Both groups end at the closing brace, the copy first. The count of 0 proves that it
        // holds nothing, since a shared member would also run its action just once.
        const DisposableGroup copy = group;
        EXPECT_EQ(copy.Count(), 0u);
    }
    EXPECT_EQ(disposed, 1) << "the copy's destruction did not touch the original's member";
}

TEST(DisposableGroupTest, OneHandleInTwoGroupsIsDisposedByWhicheverEndsFirst) {
    int disposed = 0;
    DisposableGroup first;
    DisposableGroup second;
    // AddTo gives back a handle, which lets one subscription be placed in two groups in a single
    // chain.
    const Disposable shared = Counting(disposed).AddTo(first).AddTo(second);
    first.Clear();
    EXPECT_EQ(second.Count(), 0u) << "second counts only members not yet disposed";
    second.Dispose();
    EXPECT_EQ(disposed, 1);
}

TEST(DisposableGroupTest, MembersDisposedElsewhereDoNotPileUp) {
    DisposableGroup group;
    for (int i = 0; i < 10000; ++i) {
        const Disposable handle = Disposable::Create([] {}).AddTo(group);
        handle.Dispose();
    }
    EXPECT_EQ(group.Count(), 0u);
    // After all those finished members, a live one must still be held and disposed along with the
    // group.
    int kept = 0;
    Counting(kept).AddTo(group);
    group.Dispose();
    EXPECT_EQ(kept, 1);
}

TEST(DisposableGroupTest, AMemberThatAddsToTheGroupWhileBeingClearedIsKept) {
    int late = 0;
    DisposableGroup group;
    // The action changes the member list while Clear is working through it. Only the members
    // present at the start are disposed, so the newcomer survives with late at 0 and waits for the
    // final Dispose.
    group.Add(Disposable::Create([&] { group.Add(Counting(late)); }));
    group.Clear();
    EXPECT_EQ(late, 0);
    EXPECT_EQ(group.Count(), 1u);
    group.Dispose();
    EXPECT_EQ(late, 1);
}

using DisposableOwnerTest = testing_support::RuntimeFixture;

TEST_F(DisposableOwnerTest, AHandleTiedToAnObjectEndsWhenTheObjectIsDestroyed) {
    int disposed = 0;
    engine::SceneObject& owner = Rt().CreateObject("Owner");
    // The caller drops the handle; the object keeps the subscription's end.
    Counting(disposed).AddTo(owner);
    // A step with the owner alive shows that it is the owner's end, not the dropped handle, that
    // runs the action.
    Step();
    EXPECT_EQ(disposed, 0);
    Rt().Destroy(owner);
    Step();
    EXPECT_EQ(disposed, 1);
}

TEST_F(DisposableOwnerTest, DisposingEarlierStopsWatchingTheObject) {
    int disposed = 0;
    engine::SceneObject& owner = Rt().CreateObject("Owner");
    const Disposable handle = Counting(disposed).AddTo(owner);
    handle.Dispose();
    EXPECT_EQ(disposed, 1);
    // The action has already run, so the owner's end must not raise the count to 2.
    Rt().Destroy(owner);
    Step();
    EXPECT_EQ(disposed, 1);
}

TEST_F(DisposableOwnerTest, TyingToAnObjectBeingDestroyedDisposesAtOnce) {
    int disposed = 0;
    engine::SceneObject& owner = Rt().CreateObject("Owner");
    // While the owner's destroying notification runs the owner no longer counts as alive.
    const engine::ScopedConnection destroying =
        owner.OnDestroying([&] { Counting(disposed).AddTo(owner); });
    Rt().Destroy(owner);
    Step();
    EXPECT_EQ(disposed, 1);
}

}  // namespace
