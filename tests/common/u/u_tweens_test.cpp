/*
 * Plays the tweens that U::Tweens builds by running frames of fixed length and comparing
 * transforms at chosen moments, then checks the helpers that kill, complete or replace tweens and
 * dispose subscriptions. Expected values follow from the summed frame times, so changing a frame
 * count or length means working them out again. Most positions and scales are compared with a
 * tolerance because they are reached through float steps.
 */
#include <gtest/gtest.h>

#include "common/u/u.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/support/runtime_fixture.h"

namespace {

namespace tw = engine::tween;

class UTweensTest : public testing_support::RuntimeFixture {
protected:
    // The base class is constructed before the members, so the runtime already exists when the
    // reference is bound.
    UTweensTest() : object(Rt().CreateObject("Thing")) {}
    engine::SceneObject& object;
};

TEST_F(UTweensTest, EndlessTurnsAndSwings) {
    tw::Tween turn = U::Tweens::Rotate2(object, {0, 360, 0});
    // Ten frames of 0.25 s make 2.5 s. At one turn per second that is 900 degrees, which reads as
    // 180.
    RunFrames(10, 0.25f);
    EXPECT_TRUE(turn.IsActive()) << "endless";
    EXPECT_NEAR(object.GetTransform().EulerAngles().y, 180.0f, 1e-2f) << "linear, 2.5 turns";
    turn.Kill();

    engine::SceneObject& swinger = Rt().CreateObject("Swinger");
    swinger.GetTransform().SetLocalPosition({1, 2, 3});
    // The 2 is an offset and the 1 is the seconds for one way: x runs from 1 to 3 and back,
    // passing 2 at 0.5 s and again at 1.5 s, and is at 1 after 2 s.
    tw::Tween swing = U::Tweens::MoveX1(swinger, 2.0f, 1.0f);
    RunFrames(2, 0.25f);
    EXPECT_NEAR(swinger.GetTransform().LocalPosition().x, 2.0f, 1e-4f);
    RunFrames(4, 0.25f);
    EXPECT_NEAR(swinger.GetTransform().LocalPosition().x, 2.0f, 1e-4f) << "on its way back";
    RunFrames(2, 0.25f);
    EXPECT_NEAR(swinger.GetTransform().LocalPosition().x, 1.0f, 1e-4f) << "back at the start";
    EXPECT_EQ(swinger.GetTransform().LocalPosition().y, 2.0f);
    EXPECT_TRUE(swing.IsActive());
}

TEST_F(UTweensTest, JumpLandsThenSinksToGroundLevel) {
    object.GetTransform().SetLocalPosition({1, 5, 2});
    U::Tweens::Jump(object, 3.0f, 0.5f);
    RunFrames(2, 0.25f);
    EXPECT_NEAR(glm::distance(object.GetTransform().LocalPosition(), glm::vec3(1, 0, 2)), 0.0f,
                1e-4f);
    // The landing is over, yet the object is still drawn down: lifted to y = 4, it is back at 0
    // after 1.25 s.
    object.GetTransform().SetPosition({1, 4, 2});
    RunFrames(5, 0.25f);
    EXPECT_NEAR(object.GetTransform().Position().y, 0.0f, 1e-4f);
}

TEST_F(UTweensTest, PunchScaleEndsAtTheStartScale) {
    auto& rect = object.ReplaceTransform<engine::ui::RectTransform>();
    // A resting scale other than 1 shows that the punch returns to the scale it found and not to a
    // fixed one.
    rect.SetLocalScale(glm::vec3(2));
    tw::Tween punch = U::Tweens::DoPunchScale(rect, 0.5f, 0.5f);
    Step(0.1f);
    EXPECT_NE(rect.LocalScale(), glm::vec3(2));
    // With the first step this makes 0.85 s, past the punch's 0.5 s.
    RunFrames(3, 0.25f);
    EXPECT_FALSE(punch.IsActive());
    EXPECT_NEAR(rect.LocalScale().x, 2.0f, 1e-4f);

    // Punches in quick succession: each starts from the resting scale, not a swollen one.
    U::Tweens::DoPunchScale(rect, 0.5f, 0.5f);
    Step(0.1f);
    U::Tweens::DoPunchScale(rect, 0.5f, 0.5f);
    Step(0.1f);
    U::Tweens::DoPunchScale(rect, 0.5f, 0.5f);
    RunFrames(3, 0.25f);
    EXPECT_NEAR(rect.LocalScale().x, 2.0f, 1e-4f);
}

TEST_F(UTweensTest, TextPunchSwellsTheParentAndPunchesInARowLeaveItsScale) {
    object.ReplaceTransform<engine::ui::RectTransform>();
    engine::SceneObject& label = Rt().CreateObject("Label");
    label.ReplaceTransform<engine::ui::RectTransform>();
    label.SetParent(&object);
    // The parent is scaled after the label was attached, so the label's own local scale is still 1
    // and can be compared exactly below.
    object.GetTransform().SetLocalScale(glm::vec3(1.5f));
    auto& text = label.AddComponent<engine::ui::Text>();

    EXPECT_TRUE(U::Tweens::PunchTextScale(text).IsActive());
    Step(0.05f);
    EXPECT_GT(object.GetTransform().LocalScale().x, 1.5f) << "the parent swells";
    EXPECT_EQ(label.GetTransform().LocalScale(), glm::vec3(1)) << "the text itself does not";
    // A second punch while the first is swollen: it must not take the swollen scale as its own.
    U::Tweens::PunchTextScale(text);
    Step(0.05f);
    U::Tweens::PunchTextScale(text);
    RunFrames(4, 0.1f);
    EXPECT_NEAR(object.GetTransform().LocalScale().x, 1.5f, 1e-4f);

    engine::SceneObject& loose = Rt().CreateObject("Loose");
    loose.ReplaceTransform<engine::ui::RectTransform>();
    EXPECT_FALSE(U::Tweens::PunchTextScale(loose.AddComponent<engine::ui::Text>()).IsActive())
        << "nothing to punch without a parent";
}

TEST_F(UTweensTest, KillAndCompleteSkipEmptyAndEndedTweens) {
    int done = 0;
    // Each call starts a new one-second move of the same object, and the callbacks share one
    // counter, so done tells how many tweens were completed.
    auto make = [&] {
        return tw::MoveTo(object.GetTransform(), {5, 0, 0}, 1.0f).OnDone([&] { ++done; });
    };
    tw::Tween finished = make();
    finished.Complete();
    EXPECT_EQ(done, 1);
    tw::Tween killed = make();
    // The list mixes an empty handle, a finished tween and a running one; only the last has
    // anything to stop.
    U::Tweens::KillTweens({tw::TweenHandle(), finished, killed});
    EXPECT_FALSE(killed.IsActive());
    EXPECT_EQ(done, 1) << "killing does not complete";
    EXPECT_FALSE(U::IsActive(killed));

    tw::Tween completed = make();
    U::Tweens::CompleteTweens({completed, tw::TweenHandle()});
    EXPECT_EQ(done, 2);
    EXPECT_EQ(object.GetTransform().Position(), glm::vec3(5, 0, 0));

    tw::Sequence old = tw::MakeSequence(Rt());
    old.Then(make());
    tw::Sequence fresh = U::Tweens::RefreshSequence(old);
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    // An empty sequence has nothing to stop, and a new active one is still returned.
    EXPECT_TRUE(U::Tweens::RefreshSequence(tw::Sequence()).IsActive());
}

TEST_F(UTweensTest, KillDispDisposesInOrderAndSkipsEmpties) {
    std::vector<int> order;
    auto a = engine::rx::Disposable::Create([&] { order.push_back(1); });
    auto b = engine::rx::Disposable::Create([&] { order.push_back(2); });
    // Disposal follows the list and not the order of creation: b adds 2, the empty one is skipped,
    // a adds 1, and the second b adds nothing because it is already disposed.
    U::Disp::KillDisp({b, engine::rx::Disposable(), a, b});
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

}  // namespace
