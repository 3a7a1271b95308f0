// Sequences: placing tweens and calls on one timeline, and rewinding, looping, completing and
// ending the whole.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/tween/tween_test_support.h"

namespace {

using engine::tween::Ease;
using engine::tween::LoopMode;
using tween_testing::kQuarter;
using tween_testing::Near;
namespace tw = engine::tween;

class SequenceTest : public tween_testing::TweenFixture {
protected:
    // Linear easing makes the position proportional to time, so the tests can work out expected
    // values by hand. The start is not given: a move that follows another starts where that one
    // ended.
    tw::Tween LinearMoveX(engine::Transform& target, float x, float duration) {
        return tw::MoveLocalTo(target, {x, 0, 0}, duration).WithEase(Ease::Linear);
    }
    float X(const engine::Transform& target) const { return target.LocalPosition().x; }
};

TEST_F(SequenceTest, ThenWithAtAndGapPlaceTweensOnOneTimeline) {
    engine::Transform& mover = NewTransform("Mover");
    engine::Transform& grower = NewTransform("Grower");
    auto& group = Rt().CreateObject("Group").AddComponent<engine::ui::CanvasGroup>();
    int done = 0;
    // The timeline in seconds: the first move runs 0 to 1, the scale 0 to 0.5 beside it, the gap 1
    // to 1.5, and the second move 1.5 to 2.5. The fade is placed by absolute time, 0.25 to 0.75,
    // although it is added last.
    tw::MakeSequence(Rt())
        .Then(LinearMoveX(mover, 1.0f, 1.0f))
        .With(tw::ScaleTo(grower, 3.0f, 0.5f).WithEase(Ease::Linear))
        .Gap(0.5f)
        .Then(LinearMoveX(mover, 3.0f, 1.0f))
        .At(0.25f, tw::FadeTo(group, 0.0f, 0.5f).WithEase(Ease::Linear))
        .OnDone([&] { ++done; });

    Step(kQuarter);
    EXPECT_FLOAT_EQ(X(mover), 0.25f);
    EXPECT_TRUE(Near(grower.LocalScale(), {2, 2, 2}));
    // The fade begins at exactly this moment, so it has not changed the alpha yet.
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    Step(kQuarter);
    EXPECT_TRUE(Near(grower.LocalScale(), {3, 3, 3}));
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
    RunFrames(3, kQuarter);
    // 1.25 s: inside the gap, the first move done.
    EXPECT_FLOAT_EQ(X(mover), 1.0f);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    RunFrames(2, kQuarter);
    // At 1.75 s the second move is a quarter done: 1 + 0.25 * (3 - 1) = 1.5.
    EXPECT_FLOAT_EQ(X(mover), 1.5f);
    EXPECT_EQ(done, 0);
    RunFrames(3, kQuarter);
    EXPECT_FLOAT_EQ(X(mover), 3.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(SequenceTest, CallsAndDoneCallbacksRunInTimelineOrder) {
    engine::Transform& target = NewTransform();
    std::vector<std::string> order;
    // The call at 0.25 s is added after the move but runs before the move ends, so time decides
    // and not the order of adding. It also leaves the end of the timeline alone: the next ThenCall
    // still lands at 0.5 s.
    tw::MakeSequence(Rt())
        .ThenCall([&] { order.push_back("start"); })
        .Then(LinearMoveX(target, 1.0f, 0.5f).OnDone([&] { order.push_back("move"); }))
        .CallAt(0.25f, [&] { order.push_back("at 0.25"); })
        .ThenCall([&] { order.push_back("end"); })
        .OnDone([&] { order.push_back("done"); });
    Step(kQuarter);
    EXPECT_EQ(order, (std::vector<std::string>{"start", "at 0.25"}));
    Step(kQuarter);
    // Three callbacks fall on 0.5 s in one frame. The move reports its own end first, then the
    // call placed there runs, and the sequence's done callback comes last.
    EXPECT_EQ(order, (std::vector<std::string>{"start", "at 0.25", "move", "end", "done"}));
}

TEST_F(SequenceTest, ARewoundSequenceStartsAgainFromTimeZeroDelaysIncluded) {
    engine::Transform& target = NewTransform();
    auto& group = Rt().CreateObject("Group").AddComponent<engine::ui::CanvasGroup>();
    // With the leading delay counted in, the first move runs 0.5 to 1.5 s, the gap lasts until 2 s
    // and the second move ends at 3 s. The fade is placed at 2 s but waits its own half second, so
    // it runs 2.5 to 3.5 s.
    const tw::Sequence sequence = tw::MakeSequence(Rt())
                                      .Then(LinearMoveX(target, 1.0f, 1.0f))
                                      .Gap(0.5f)
                                      .Then(LinearMoveX(target, 2.0f, 1.0f))
                                      .With(tw::FadeTo(group, 0.0f, 1.0f).WithDelay(0.5f))
                                      .WithDelay(0.5f);
    RunFrames(11, kQuarter);
    // 2.75 s: 0.75 s into the second move, the fade a quarter of the way.
    EXPECT_FLOAT_EQ(X(target), 1.75f);
    EXPECT_LT(group.Alpha(), 1.0f);

    sequence.Rewind();
    // The start is written inside the Rewind call, with no frame between. The second move started
    // at 1 and the first at 0, so reading 0 means the first move's start was put back last.
    EXPECT_FLOAT_EQ(X(target), 0.0f);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    // The leading delay is waited again...
    RunFrames(2, kQuarter);
    EXPECT_FLOAT_EQ(X(target), 0.0f);
    RunFrames(4, kQuarter);
    // Six quarters after the rewind is 1.5 s, just where the first move ends.
    EXPECT_FLOAT_EQ(X(target), 1.0f);
    // ...and the inner gap and the fade's own delay too.
    RunFrames(3, kQuarter);
    // At 2.25 s the second move is a quarter done, while the fade still has a quarter second to
    // wait.
    EXPECT_FLOAT_EQ(X(target), 1.25f);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    RunFrames(2, kQuarter);
    EXPECT_LT(group.Alpha(), 1.0f);
}

TEST_F(SequenceTest, AnEndlessRestartingSequencePlaysFromTheStartEachLoop) {
    engine::Transform& finger = NewTransform();
    std::vector<float> positions;
    int loops = 0;
    tw::MakeSequence(Rt())
        .Then(LinearMoveX(finger, 1.0f, 0.25f))
        .Then(LinearMoveX(finger, -1.0f, 0.5f))
        .Then(LinearMoveX(finger, 0.0f, 0.25f))
        .ThenCall([&] { ++loops; })
        .WithLoops(tw::kEndlessLoops, LoopMode::Restart);
    // One loop lasts a second, or eight frames, so twelve frames cover a loop and a half. The
    // steps and positions are exact in binary, which lets the vectors be compared without a
    // tolerance.
    for (int frame = 0; frame < 12; ++frame) {
        Step(0.125f);
        positions.push_back(X(finger));
    }
    const std::vector<float> oneLoop = {0.5f, 1.0f, 0.5f, 0.0f, -0.5f, -1.0f, -0.5f, 0.0f};
    EXPECT_EQ(std::vector<float>(positions.begin(), positions.begin() + 8), oneLoop);
    EXPECT_EQ(std::vector<float>(positions.begin() + 8, positions.end()),
              std::vector<float>(oneLoop.begin(), oneLoop.begin() + 4));
    // The call sits at the end of the loop, so the half-finished second loop has not reached it.
    EXPECT_EQ(loops, 1);
}

TEST_F(SequenceTest, AYoyoSequencePlaysBackwardsOnEveryOtherLoop) {
    engine::Transform& target = NewTransform();
    int done = 0;
    // Two loops of one second each: the first runs forwards, and the second plays the whole
    // timeline backwards, second move first.
    tw::MakeSequence(Rt())
        .Then(LinearMoveX(target, 1.0f, 0.5f))
        .Then(LinearMoveX(target, 3.0f, 0.5f))
        .WithLoops(2, LoopMode::Yoyo)
        .OnDone([&] { ++done; });
    RunFrames(3, kQuarter);
    EXPECT_FLOAT_EQ(X(target), 2.0f);
    RunFrames(2, kQuarter);
    // 1.25 s: a quarter second back from the end.
    EXPECT_FLOAT_EQ(X(target), 2.0f);
    Step(kQuarter);
    // 1.5 s mirrors 0.5 s, the point where the two moves meet.
    EXPECT_FLOAT_EQ(X(target), 1.0f);
    RunFrames(2, kQuarter);
    EXPECT_FLOAT_EQ(X(target), 0.0f);
    // Done is reported once, after the backward loop, and not at the turn.
    EXPECT_EQ(done, 1);
}

TEST_F(SequenceTest, CompletingPlaysTheRestInOrder) {
    engine::Transform& target = NewTransform();
    std::vector<std::string> order;
    const tw::Sequence sequence =
        tw::MakeSequence(Rt())
            .Then(LinearMoveX(target, 1.0f, 1.0f).OnDone([&] { order.push_back("first"); }))
            .ThenCall([&] { order.push_back("call"); })
            .Then(LinearMoveX(target, 5.0f, 1.0f).OnDone([&] { order.push_back("second"); }))
            .WithDelay(3.0f)
            .OnDone([&] { order.push_back("done"); });
    Step(kQuarter);
    // At 0.25 s the sequence is still in its three-second delay and no child has begun. Completing
    // skips the wait and plays the children in time order inside the call, so the callbacks in
    // between run too.
    sequence.Complete();
    EXPECT_FLOAT_EQ(X(target), 5.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "call", "second", "done"}));
}

TEST_F(SequenceTest, ASequenceEndsSilentlyWhenOneOfItsTargetsIsDestroyed) {
    engine::SceneObject& doomed = Rt().CreateObject("Doomed");
    engine::Transform& survivor = NewTransform("Survivor");
    int calls = 0;
    const tw::Tween doomedMove = LinearMoveX(doomed.GetTransform(), 1.0f, 1.0f);
    const tw::Sequence sequence = tw::MakeSequence(Rt())
                                      .Then(LinearMoveX(survivor, 1.0f, 0.5f))
                                      .Then(doomedMove)
                                      .ThenCall([&] { ++calls; })
                                      .OnDone([&] { ++calls; });
    Step(kQuarter);
    // Destruction takes effect at the end of the next frame. That frame reaches 0.5 s, so the
    // survivor still gets the last step of its move and stays at 1.
    Rt().Destroy(doomed);
    RunFrames(8, kQuarter);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FALSE(doomedMove.IsActive());
    // The counter is shared by the call and the done callback, so zero means neither of them ran.
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(X(survivor), 1.0f);
}

TEST_F(SequenceTest, ANestedTweenIsDrivenOnlyByItsSequence) {
    engine::Transform& target = NewTransform();
    const tw::Tween move = LinearMoveX(target, 1.0f, 1.0f);
    // From here on the sequence owns the move's time. The three calls below go through the move's
    // own handle and have no effect on it.
    const tw::Sequence sequence = tw::MakeSequence(Rt()).Then(move);
    move.Kill();
    move.Pause();
    move.WithDelay(5.0f);
    Step(kQuarter);
    EXPECT_TRUE(move.IsActive());
    // A nested tween is active but does not count as playing, because it is not advanced on its
    // own.
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_FLOAT_EQ(X(target), 0.25f);

    sequence.Kill();
    // Killing the sequence ends its children with it and leaves the target where it was.
    EXPECT_FALSE(move.IsActive());
    Step(kQuarter);
    EXPECT_FLOAT_EQ(X(target), 0.25f);
}

TEST_F(SequenceTest, SequencesNestAndEndlessLoopsInsideCountOnce) {
    engine::Transform& target = NewTransform();
    const tw::Sequence inner = tw::MakeSequence(Rt())
                                   .Then(LinearMoveX(target, 1.0f, 0.5f))
                                   .Then(LinearMoveX(target, 0.0f, 0.5f))
                                   .WithLoops(3);
    int done = 0;
    // The last child loops without end, which would leave this sequence no end to reach. It counts
    // as a single pass here, so the done callback can run.
    tw::MakeSequence(Rt())
        .Then(inner)
        .Then(LinearMoveX(target, 2.0f, 0.5f).WithLoops(tw::kEndlessLoops))
        .OnDone([&] { ++done; });
    RunFrames(2, kQuarter);
    EXPECT_FLOAT_EQ(X(target), 1.0f);
    RunFrames(2, kQuarter);
    EXPECT_FLOAT_EQ(X(target), 0.0f);
    RunFrames(2, kQuarter);
    EXPECT_FLOAT_EQ(X(target), 2.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(SequenceTest, MistakesInBuildingAreReportedAndChangeNothing) {
    engine::Transform& target = NewTransform();
    const tw::Tween started = LinearMoveX(target, 1.0f, 1.0f);
    const tw::Sequence running = tw::MakeSequence(Rt()).Then(LinearMoveX(target, 2.0f, 1.0f));
    // This step starts both the single tween and the sequence. The scale tween is made after it,
    // so when that one is refused the cause is the running sequence and not the tween.
    Step(kQuarter);
    const tw::Tween fresh = tw::ScaleTo(target, 2.0f, 1.0f);
    const tw::Sequence other = tw::MakeSequence(Rt());

    // The five refusals in order: a tween that has already started, then a tween, a gap and a call
    // added to a running sequence, and last a sequence added to itself.
    other.Then(started);
    running.Then(fresh);
    running.Gap(1.0f);
    running.ThenCall([] {});
    other.Then(other);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Tween: "), 5);
    // A refused tween is not taken over or dropped; it goes on playing by itself.
    EXPECT_TRUE(started.IsPlaying());
    EXPECT_TRUE(fresh.IsPlaying());
}

// User code run by a sequence's own playback (a setter during its first move, or one run by a
// rewind that a callback asked for) tries to add to the sequence: refused, and the playback
// goes on over the children it had.
struct GrowCase {
    const char* name;
    // Which write of the first child's setter adds to the sequence.
    int growAtWrite;
    // Whether a callback at 0.5 s rewinds the sequence.
    bool rewindAtHalf;
};

class SequenceGrowTest : public tween_testing::TweenFixture,
                         public ::testing::WithParamInterface<GrowCase> {};

TEST_P(SequenceGrowTest, ChildrenAddedFromInsideThePlaybackAreRefused) {
    const GrowCase& c = GetParam();
    tw::Sequence sequence = tw::MakeSequence(Rt());
    int writes = 0;
    int addedRan = 0;
    int attempts = 0;
    const tw::Tween first = tw::FloatFromTo(Rt(), 0.0f, 1.0f, 0.25f, [&](float) {
        // Counting the writes limits the attempts to one chosen write. If they were accepted, the
        // list of children would change while the playback is going through it.
        if (++writes == c.growAtWrite) {
            for (int i = 0; i < 8; ++i) {
                ++attempts;
                sequence.ThenCall([&] { ++addedRan; });
            }
        }
    });
    sequence.Then(first).Then(tw::FloatFromTo(Rt(), 0.0f, 1.0f, 0.25f, [](float) {}));
    bool rewound = false;
    if (c.rewindAtHalf) {
        sequence.CallAt(0.5f, [&] {
            // The flag lets the callback rewind just once. Without it each pass would reach 0.5 s
            // and go back to zero, and the sequence could not end.
            if (!std::exchange(rewound, true)) {
                sequence.Rewind();
            }
        });
    }
    RunFrames(8, kQuarter);
    EXPECT_EQ(attempts, 8);
    // Each attempt logs one error of its own, so the count also shows that nothing else
    // complained.
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Tween: "), 8);
    EXPECT_EQ(addedRan, 0);
    EXPECT_FALSE(sequence.IsActive()) << "the sequence played to its end";
}

INSTANTIATE_TEST_SUITE_P(Playback, SequenceGrowTest,
                         ::testing::Values(GrowCase{"DuringTheFirstMove", 1, false},
                                           // Writes: its end at 0.25 s, its start put back by the
                                           // rewind, its first move after the rewind.
                                           GrowCase{"AfterARewind", 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Endless loops of a tiny duration pass 2^31 loops quickly; the loop count must stay right
// for a yoyo's direction.
TEST_F(SequenceTest, AnEndlessYoyoSequenceKeepsItsDirectionPastTwoBillionLoops) {
    // Powers of two keep the loop arithmetic exact in floats: a step of 2^-8 s divided by loops of
    // 2^-40 s is exactly 2^32 loops.
    const float tiny = std::ldexp(1.0f, -40);
    // The start lies outside the range 0 to 1, so a setter that was not called cannot pass for a
    // result.
    float value = -1.0f;
    tw::MakeSequence(Rt())
        .Then(tw::FloatFromTo(Rt(), 0.0f, 1.0f, tiny, [&](float v) { value = v; })
                  .WithEase(Ease::Linear))
        .WithLoops(tw::kEndlessLoops, LoopMode::Yoyo);
    // 2^32 loops, then a quarter into the second loop after them, which runs backwards.
    Step(std::ldexp(1.0f, -8));
    Step(1.25f * tiny);
    // An even number of loops is behind, so the next one runs forwards and uses up one duration.
    // The remaining quarter runs back from 1, giving 0.75.
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(SequenceTest, ACallbackThatKillsItsSequenceStopsTheRest) {
    engine::Transform& target = NewTransform();
    int later = 0;
    // The handle is declared before the chain so that the lambda can capture it by reference. The
    // call runs in a later frame, when the handle has been assigned.
    tw::Sequence sequence;
    // All three children start at time zero. The kill in the first has to stop the two others
    // although they are due in the same update.
    sequence = tw::MakeSequence(Rt())
                   .ThenCall([&] { sequence.Kill(); })
                   .With(LinearMoveX(target, 1.0f, 1.0f))
                   .CallAt(0.0f, [&] { ++later; });
    RunFrames(4, kQuarter);
    EXPECT_EQ(later, 0);
    EXPECT_FLOAT_EQ(X(target), 0.0f);
    EXPECT_FALSE(sequence.IsActive());
}

}  // namespace
