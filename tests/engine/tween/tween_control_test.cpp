// Starting, ending, rewinding and pausing tweens, their clocks, and the safety rules for
// destroyed targets, stale handles and callbacks that make or end tweens.
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/async/lifetime.h"
#include "tests/engine/tween/tween_test_support.h"

namespace {

using engine::tween::Ease;
using tween_testing::kQuarter;
using tween_testing::Near;
namespace tw = engine::tween;

using TweenControlTest = tween_testing::TweenFixture;

// Advances the runtime in fixed steps and compares values, callback counts and logged errors with
// sums worked out by hand. Making a tween only registers it: values are written and callbacks run
// during a later step, or at once when a tween is completed through its handle. The handles are
// kept by the tests to steer a tween and to ask whether it is still active, also after it has
// ended. Quarter-second steps and linear easing keep the expected positions exact.
TEST_F(TweenControlTest, AZeroDurationTweenFinishesAtItsFirstUpdateNotInTheCall) {
    auto& fade = Rt().CreateObject("Fade").AddComponent<engine::ui::CanvasGroup>();
    fade.SetAlpha(0.0f);
    Rt().Clock().SetTimeScale(0.0f);
    int done = 0;
    const tw::Tween cover = tw::FadeTo(fade, 1.0f, 0.0f).WithUnscaledTime().OnDone([&] { ++done; });
    const tw::Tween scaled = tw::ScaleTo(NewTransform(), 2.0f, 0.0f);
    EXPECT_FLOAT_EQ(fade.Alpha(), 0.0f);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(cover.IsActive());

    Step();
    EXPECT_FLOAT_EQ(fade.Alpha(), 1.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(cover.IsActive());
    // Scaled time stands still, but a zero-length tween needs no time.
    EXPECT_FALSE(scaled.IsActive());
}

// One way of ending a move a quarter of the way through. The expected values must hold right after
// the kill and still hold a second later.
struct EndCase {
    const char* name;
    bool complete;
    float expectedX;
    int expectedDone;
};

// Takes the parameter from WithParamInterface because the fixture already derives from gtest's
// Test; TestWithParam would bring in that base a second time.
class TweenEndTest : public tween_testing::TweenFixture,
                     public ::testing::WithParamInterface<EndCase> {};

TEST_P(TweenEndTest, KillStopsWhereItIsOrCompletesToTheEnd) {
    const EndCase& c = GetParam();
    engine::Transform& target = NewTransform();
    int done = 0;
    const tw::Tween move =
        tw::MoveLocalTo(target, {4, 0, 0}, 1.0f).WithEase(Ease::Linear).OnDone([&] { ++done; });
    // A linear move of 4 units in 1 second stands at 4 * 0.25 = 1 after this step, which is where
    // a plain kill leaves it.
    Step(kQuarter);
    move.Kill(c.complete);
    EXPECT_FLOAT_EQ(target.LocalPosition().x, c.expectedX);
    EXPECT_EQ(done, c.expectedDone);
    EXPECT_FALSE(move.IsActive());
    // Runs past the move's original end, so a tween that was still alive would move the target or
    // call back again.
    RunFrames(4, kQuarter);
    EXPECT_FLOAT_EQ(target.LocalPosition().x, c.expectedX);
    EXPECT_EQ(done, c.expectedDone);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutCompletion, TweenEndTest,
                         ::testing::Values(EndCase{"Kill", false, 1.0f, 0},
                                           EndCase{"KillCompleting", true, 4.0f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenControlTest, CompletingBeforeTheDelayIsOverStillLandsOnTheEnd) {
    engine::Transform& target = NewTransform();
    target.SetLocalPosition({1, 0, 0});
    int done = 0;
    // Relative makes the given position an offset from the start, so the end is 1 + 2 = 3.
    const tw::Tween move =
        tw::MoveLocalTo(target, {2, 0, 0}, 1.0f).Relative().WithDelay(5.0f).OnDone([&] { ++done; });
    Step(kQuarter);
    // Only 0.25 of the 5 seconds of delay has passed. The end has to be right although no frame
    // has moved the target yet.
    move.Complete();
    EXPECT_TRUE(Near(target.LocalPosition(), {3, 0, 0}));
    EXPECT_EQ(done, 1);
}

TEST_F(TweenControlTest, AnEndedTweensHandleDoesNothingEvenWhenItsSlotIsReused) {
    engine::Transform& target = NewTransform();
    const tw::Tween first = tw::ScaleTo(target, 2.0f, 0.0f);
    Step();
    EXPECT_FALSE(first.IsActive());
    // Gives the ended tween's slot frames in which to be freed, so that the next tween can take
    // it.
    RunFrames(2);
    int done = 0;
    const tw::Tween second =
        tw::MoveLocalTo(target, {1, 0, 0}, 1.0f).WithEase(Ease::Linear).OnDone([&] { ++done; });
    first.Kill();
    first.Complete();
    first.Rewind();
    first.Pause();
    // If these calls reached second, the delay and the loops would keep it from finishing within
    // the second below, and the callback would add 100 to done.
    first.WithDelay(3.0f).WithLoops(4).OnDone([&] { done += 100; });
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    RunFrames(4, kQuarter);
    EXPECT_EQ(done, 1);

    // A default-made handle stands for no tween, and calls on it do nothing.
    const tw::Tween none;
    none.Kill(true);
    EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenControlTest, RewindPutsTheStartBackAndWaitsTheDelayAgain) {
    engine::Transform& target = NewTransform();
    const tw::Tween move =
        tw::MoveLocalTo(target, {1, 0, 0}, 1.0f).WithEase(Ease::Linear).WithDelay(0.5f);
    // One second passes: 0.5 of it is delay and 0.5 is movement, so x is 0.5.
    RunFrames(4, kQuarter);
    EXPECT_FLOAT_EQ(target.LocalPosition().x, 0.5f);

    move.Rewind();
    EXPECT_FLOAT_EQ(target.LocalPosition().x, 0.0f);
    EXPECT_TRUE(move.IsPlaying());
    // These two steps use up the 0.5 second delay once more, so x stays 0. The step after them is
    // the first to move the target, to 0.25.
    RunFrames(2, kQuarter);
    EXPECT_FLOAT_EQ(target.LocalPosition().x, 0.0f);
    Step(kQuarter);
    EXPECT_FLOAT_EQ(target.LocalPosition().x, 0.25f);
}

TEST_F(TweenControlTest, APausedTweenHoldsAndARewoundPausedTweenStaysPaused) {
    engine::Transform& target = NewTransform();
    const tw::Tween move = tw::MoveLocalTo(target, {1, 0, 0}, 1.0f).WithEase(Ease::Linear);
    Step(kQuarter);
    move.Pause();
    RunFrames(4, kQuarter);
    EXPECT_FLOAT_EQ(target.LocalPosition().x, 0.25f);
    // A paused tween has not ended, so it is active without playing. Code that waits for IsActive
    // to turn false waits through a pause too.
    EXPECT_TRUE(move.IsActive());
    EXPECT_FALSE(move.IsPlaying());

    move.Rewind();
    Step(kQuarter);
    EXPECT_FLOAT_EQ(target.LocalPosition().x, 0.0f);
    move.Play();
    Step(kQuarter);
    EXPECT_FLOAT_EQ(target.LocalPosition().x, 0.25f);
    // Restart writes the start value within the call, so x is 0 again before another step runs.
    move.Restart();
    EXPECT_FLOAT_EQ(target.LocalPosition().x, 0.0f);
}

TEST_F(TweenControlTest, AnUnscaledTweenMovesWhileTheTimeScaleIsZero) {
    engine::Transform& real = NewTransform("Real");
    engine::Transform& game = NewTransform("Game");
    tw::MoveLocalTo(real, {1, 0, 0}, 1.0f).WithEase(Ease::Linear).WithUnscaledTime();
    tw::MoveLocalTo(game, {1, 0, 0}, 1.0f).WithEase(Ease::Linear);
    // The callbacks add 1 and 10, so the sum tells which of them ran: 1 is the unscaled one alone,
    // 11 is both, once each.
    int calls = 0;
    tw::CallAfter(Rt(), 0.5f, [&] { ++calls; }).WithUnscaledTime();
    tw::CallAfter(Rt(), 0.5f, [&] { calls += 10; });
    Rt().Clock().SetTimeScale(0.0f);
    RunFrames(2, kQuarter);
    EXPECT_FLOAT_EQ(real.LocalPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(game.LocalPosition().x, 0.0f);
    EXPECT_EQ(calls, 1);

    Rt().Clock().SetTimeScale(2.0f);
    // At scale 2 this quarter second of real time is half a second of game time. The scaled move
    // goes from 0 to 0.5 and the scaled callback comes due, while the unscaled move goes from 0.5
    // to 0.75.
    Step(kQuarter);
    EXPECT_FLOAT_EQ(real.LocalPosition().x, 0.75f);
    EXPECT_FLOAT_EQ(game.LocalPosition().x, 0.5f);
    EXPECT_EQ(calls, 11);
}

TEST_F(TweenControlTest, ATweenWhoseTargetIsDestroyedEndsSilently) {
    engine::SceneObject& unit = Rt().CreateObject("Unit");
    auto& bar = unit.AddComponent<engine::ui::CanvasGroup>();
    engine::SceneObject& holder = Rt().CreateObject("Holder");
    auto& hint = holder.AddComponent<engine::ui::CanvasGroup>();
    int done = 0;
    const tw::Tween move = tw::MoveTo(unit.GetTransform(), {5, 0, 0}, 1.0f).OnDone([&] { ++done; });
    const tw::Tween fade = tw::FadeTo(hint, 0.0f, 1.0f).OnDone([&] { ++done; });
    const tw::Tween call = tw::CallAfter(Rt(), 1.0f, [&] { ++done; }).TiedTo(unit);
    const tw::Tween barFade = tw::FadeTo(bar, 0.0f, 1.0f).OnDone([&] { ++done; });
    Step(kQuarter);

    // Destruction takes effect at the end of the next frame; the tweens find out in the one
    // after, before they write anything.
    Rt().Destroy(unit);
    // Only the component goes here and its object stays. The fade on it ends through the
    // component, the other three through the unit that owns or ties them.
    Rt().Destroy(hint);
    Step(kQuarter);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(call.IsActive());
    EXPECT_FALSE(barFade.IsActive());
    // Completing a tween that has lost its target must not run its callback either, so done stays
    // 0.
    move.Complete();
    fade.Kill(true);
    RunFrames(8, kQuarter);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenControlTest, APausedTweenWhoseTargetIsDestroyedIsDroppedWithItsCallbacks) {
    engine::SceneObject& unit = Rt().CreateObject("Unit");
    auto keepsAlive = std::make_shared<int>(0);
    const std::weak_ptr<int> captured = keepsAlive;
    const tw::Tween move =
        tw::MoveTo(unit.GetTransform(), {5, 0, 0}, 1.0f).OnDone([keepsAlive] { ++*keepsAlive; });
    const tw::Tween call = tw::CallAfter(Rt(), 1.0f, [keepsAlive] { ++*keepsAlive; }).TiedTo(unit);
    // The two callbacks now hold the only references, so captured expires once both of them have
    // been dropped.
    keepsAlive.reset();
    Step(kQuarter);
    move.Pause();
    call.Pause();
    // The handles and the count must show the end before another frame runs. The callbacks are
    // only required to be gone after the next step.
    Rt().DestroyImmediate(unit);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(Tweens().ActiveCount(), 0u) << "the count agrees with IsActive";
    Step(kQuarter);
    EXPECT_TRUE(captured.expired()) << "the paused tweens were dropped with their callbacks";
}

TEST_F(TweenControlTest, ATweenTiedToALifetimeEndsSilentlyWithItsStretch) {
    engine::Lifetime shown;
    engine::Transform& target = NewTransform();
    int done = 0;
    // The tween is tied to the stretch that is current, so one has to be begun before Current is
    // used.
    shown.Begin();
    const tw::Tween move = tw::MoveTo(target, {4, 0, 0}, 1.0f)
                               .WithEase(Ease::Linear)
                               .TiedTo(*shown.Current())
                               .OnDone([&] { ++done; });
    Step(kQuarter);
    // The move stands at x = 1 after one step. Had the next step still written to the target, x
    // would be 2.
    shown.End();
    Step(kQuarter);
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(Near(target.Position(), {1, 0, 0})) << "nothing written after the end";
    EXPECT_EQ(done, 0);
}

TEST_F(TweenControlTest, ATargetDestroyedAtOnceByAnEarlierTweenIsNotTouched) {
    engine::SceneObject& gone = Rt().CreateObject("Gone");
    int done = 0;
    // Made first, so it runs first. The move lasts only 0.1 seconds and would finish in this same
    // step, after its target has gone.
    tw::CallAfter(Rt(), kQuarter, [&] { Rt().DestroyImmediate(gone); });
    const tw::Tween move = tw::MoveTo(gone.GetTransform(), {1, 0, 0}, 0.1f).OnDone([&] { ++done; });
    Step(kQuarter);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(done, 0);
}

TEST_F(TweenControlTest, KillTweensOfEndsTheTweensOfAnObjectAndItsComponents) {
    engine::SceneObject& icon = Rt().CreateObject("Icon");
    auto& group = icon.AddComponent<engine::ui::CanvasGroup>();
    engine::Transform& other = NewTransform("Other");
    std::vector<int> done;
    const tw::Tween scale =
        tw::ScaleTo(icon.GetTransform(), 2.0f, 1.0f).OnDone([&] { done.push_back(1); });
    const tw::Tween fade = tw::FadeTo(group, 0.0f, 1.0f).OnDone([&] { done.push_back(2); });
    const tw::Tween call = tw::CallAfter(Rt(), 1.0f, [&] { done.push_back(3); }).TiedTo(icon);
    const tw::Tween inSequence = tw::ScaleTo(icon.GetTransform(), 3.0f, 1.0f);
    const tw::Sequence sequence =
        tw::MakeSequence(Rt()).Then(inSequence).OnDone([&] { done.push_back(4); });
    const tw::Tween unrelated = tw::MoveTo(other, {1, 1, 1}, 1.0f);
    Step(kQuarter);

    // Naming a component ends only the tweens aimed at it; the others on the icon go on. Without
    // the second argument nothing is completed, so 2 is never added to done.
    EXPECT_EQ(tw::KillTweensOf(group), 1);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(done.empty());
    // The three are the scale, the tied call and the sequence, which counts once together with the
    // tween inside it. They complete in the order they were made: the scale lands on 2, then the
    // sequence sets it to 3.
    EXPECT_EQ(tw::KillTweensOf(icon, true), 3);
    EXPECT_EQ(done, (std::vector<int>{1, 3, 4}));
    EXPECT_TRUE(Near(icon.GetTransform().LocalScale(), {3, 3, 3}));
    EXPECT_FALSE(scale.IsActive());
    EXPECT_FALSE(call.IsActive());
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_TRUE(unrelated.IsActive());
    EXPECT_EQ(tw::KillTweensOf(icon), 0);
}

TEST_F(TweenControlTest, RewindTweensOfSetsAnObjectsTweensBackToTheirStart) {
    engine::SceneObject& label = Rt().CreateObject("Label");
    auto& rect = label.ReplaceTransform<engine::ui::RectTransform>();
    engine::Transform& other = NewTransform("Other");
    tw::MoveAnchoredTo(rect, {0, 100}, 1.0f).WithEase(Ease::Linear).WithDelay(0.25f);
    tw::ScaleTo(rect, 2.0f, 1.0f).WithEase(Ease::Linear);
    tw::ScaleTo(other, 2.0f, 1.0f).WithEase(Ease::Linear);
    // After 0.75 seconds the move has had 0.5 seconds beyond its delay, and both scales stand at
    // 1.75.
    RunFrames(3, kQuarter);

    EXPECT_EQ(tw::RewindTweensOf(label), 2);
    EXPECT_TRUE(Near(rect.AnchoredPosition(), {0, 0}));
    EXPECT_TRUE(Near(rect.LocalScale(), {1, 1, 1}));
    EXPECT_TRUE(Near(other.LocalScale(), {1.75f, 1.75f, 1.75f}));
    // The rewound move spends this step on its 0.25 second delay again, while the scale has no
    // delay and reaches 1.25.
    Step(kQuarter);
    EXPECT_TRUE(Near(rect.AnchoredPosition(), {0, 0}));
    EXPECT_TRUE(Near(rect.LocalScale(), {1.25f, 1.25f, 1.25f}));
}

TEST_F(TweenControlTest, CallbacksMayMakeAndEndTweens) {
    engine::Transform& target = NewTransform();
    int laterDone = 0;
    tw::Tween later;
    tw::Tween madeInCallback;
    tw::CallAfter(Rt(), 0.0f, [&] {
        // The tween killed here is due in this same pass, so a pass that had already settled what
        // to run would still call it. The handle is captured by reference because it is assigned
        // only after this callback is made.
        later.Kill();
        // A tween made during a pass waits for the next one, even with no duration: the scale is
        // still 1 after this step and 5 after the following one.
        madeInCallback = tw::ScaleTo(target, 5.0f, 0.0f);
        // Hundreds of new tweens move the pool's storage on without disturbing this pass.
        for (int i = 0; i < 600; ++i) {
            tw::CallAfter(Rt(), 10.0f, [] {});
        }
    });
    later = tw::CallAfter(Rt(), 0.0f, [&] { ++laterDone; });
    Step();
    EXPECT_EQ(laterDone, 0);
    EXPECT_TRUE(madeInCallback.IsActive());
    EXPECT_TRUE(Near(target.LocalScale(), {1, 1, 1}));
    Step();
    EXPECT_TRUE(Near(target.LocalScale(), {5, 5, 5}));

    float value = 0.0f;
    tw::Tween selfEnding;
    selfEnding = tw::FloatFromTo(Rt(), 0.0f, 1.0f, 1.0f, [&](float v) {
        // The completing kill calls this function again with the end value, before the outer call
        // returns. Storing v first matters: after the kill, the outer call would put its older
        // value over the final 1.
        value = v;
        selfEnding.Kill(true);
    });
    Step(kQuarter);
    EXPECT_FALSE(selfEnding.IsActive());
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenControlTest, TimesThatAreNotFiniteAreRefusedAndCountAsZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        // Takes the target as an argument, so that each case can scale a new transform that starts
        // at 1.
        std::function<tw::Tween(engine::Transform&)> make;
        const char* what;
    };
    const Case cases[] = {
        {"NaN duration", [&](engine::Transform& t) { return tw::ScaleTo(t, 2.0f, nan); },
         "duration"},
        {"infinite duration", [&](engine::Transform& t) { return tw::ScaleTo(t, 2.0f, infinity); },
         "duration"},
        {"NaN delay",
         [&](engine::Transform& t) { return tw::ScaleTo(t, 2.0f, 0.0f).WithDelay(nan); }, "delay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what earlier cases logged, so the single error counted below belongs to this case.
        ClearLogged();
        engine::Transform& target = NewTransform();
        int done = 0;
        c.make(target).OnDone([&] { ++done; });
        Step();
        EXPECT_TRUE(Near(target.LocalScale(), {2, 2, 2}));
        EXPECT_EQ(done, 1);
        EXPECT_EQ(CountLogged(engine::LogType::Error, c.what), 1);
    }

    ClearLogged();
    int called = 0;
    tw::MakeSequence(Rt()).Gap(nan).ThenCall([&] { ++called; });
    Step();
    EXPECT_EQ(called, 1);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "gap"), 1);
}

TEST_F(TweenControlTest, ACallbackThatThrowsIsLoggedAndThePlaybackGoesOn) {
    int later = 0;
    int nested = 0;
    tw::CallAfter(Rt(), 0.0f, [] { throw std::runtime_error("done failed"); });
    tw::CallAfter(Rt(), 0.0f, [&] { ++later; });
    // An int is not a std::exception and carries no message, so the log is searched for a general
    // text. The next call of the same sequence still has to run.
    tw::MakeSequence(Rt()).ThenCall([] { throw 7; }).ThenCall([&] { ++nested; });
    Step();
    EXPECT_EQ(later, 1);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(CountLogged(engine::LogType::Exception, "done failed"), 1);
    EXPECT_EQ(CountLogged(engine::LogType::Exception, "non-standard"), 1);
    // The frame ended normally, so the next one runs.
    tw::CallAfter(Rt(), 0.0f, [&] { ++later; });
    Step();
    EXPECT_EQ(later, 2);
}

}  // namespace

namespace {

// Ends the tweens of its object when the object is disabled, as a sinking corpse's component does.
class KillsTweensWhenDisabled : public engine::Behaviour {
protected:
    // Kills without completing. When the object is disabled from a tween's completion, this comes
    // back to that same tween while its callback is running.
    void OnObjectDisabled() override { tw::KillTweensOf(Owner()); }
};

TEST_F(TweenControlTest, ATweenMayBeKilledFromItsOwnCompletion) {
    engine::Transform& target = NewTransform();
    target.Owner().AddComponent<KillsTweensWhenDisabled>();
    struct Case {
        const char* name;
        std::function<void(tw::Tween&)> endFromDone;
    };
    const Case cases[] = {
        {"kill", [](tw::Tween& self) { self.Kill(); }},
        {"kill with completion", [](tw::Tween& self) { self.Kill(true); }},
        {"complete", [](tw::Tween& self) { self.Complete(); }},
        {"deactivate the object whose disable kills it",
         [&target](tw::Tween&) { target.Owner().SetActive(false); }},
    };
    for (const Case& c : cases) {
        // Puts back what a case may have changed: one of them leaves the object inactive, and each
        // leaves the target at y = -2.
        target.Owner().SetActive(true);
        target.SetLocalPosition({0, 0, 0});
        int done = 0;
        // Declared apart from its assignment, so the callback can capture the handle by reference
        // and pass it on when the move completes.
        tw::Tween move;
        move = tw::MoveLocalTo(target, {0, -2, 0}, 0.5f).TiedTo(target.Owner()).OnDone([&] {
            ++done;
            c.endFromDone(move);
        });
        // Still has most of its 5 seconds to go when the move completes, so killing by object
        // meets a second tween beside the one in its callback.
        tw::Tween other = tw::CallAfter(Rt(), 5.0f, [] {}).TiedTo(target.Owner());
        // The move completes at 0.5 seconds, in the second step. The third would show a second
        // completion or a late write.
        for (int i = 0; i < 3; ++i) {
            Step(kQuarter);
        }
        EXPECT_EQ(done, 1) << c.name;
        EXPECT_FALSE(move.IsActive()) << c.name;
        EXPECT_TRUE(Near(target.LocalPosition(), {0, -2, 0})) << c.name;
        // Keeps this tween from running on into the next case. Where disabling the object has
        // already ended it, the call does nothing.
        other.Kill();
    }
}

}  // namespace
