// What each kind of tween writes, from its start value to its end value.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/engine/tween/tween_test_support.h"

namespace {

using engine::tween::Axis;
using engine::tween::Ease;
using engine::tween::LoopMode;
using engine::tween::RotationPath;
using tween_testing::kQuarter;
using tween_testing::Near;
namespace tw = engine::tween;

using TweenValuesTest = tween_testing::TweenFixture;

TEST_F(TweenValuesTest, WorldAndLocalMovesMeetTheirTargetsInTheirOwnSpaces) {
    engine::SceneObject& parent = Rt().CreateObject("Parent");
    // The parent's offset makes world and local coordinates differ by 10 in x, so a tween that
    // wrote in the wrong space would miss its target.
    parent.GetTransform().SetPosition({10, 0, 0});
    engine::Transform& world = parent.CreateChild("World").GetTransform();
    engine::Transform& local = parent.CreateChild("Local").GetTransform();

    tw::MoveTo(world, {20, 0, 0}, 1.0f).WithEase(Ease::Linear);
    tw::MoveLocalTo(local, {0, 4, 0}, 1.0f).WithEase(Ease::Linear);
    RunFrames(2, kQuarter);
    // Halfway, the world move is between 10, where the child starts because of its parent, and 20.
    // The local move is between 0 and 4 in the parent's space.
    EXPECT_TRUE(Near(world.Position(), {15, 0, 0}));
    EXPECT_TRUE(Near(local.LocalPosition(), {0, 2, 0}));

    RunFrames(2, kQuarter);
    EXPECT_TRUE(Near(world.Position(), {20, 0, 0}));
    // World x = 20 less the parent's 10 leaves a local x of 10.
    EXPECT_TRUE(Near(world.LocalPosition(), {10, 0, 0}));
    EXPECT_TRUE(Near(local.Position(), {10, 4, 0}));
}

TEST_F(TweenValuesTest, TheDefaultEaseIsOutQuad) {
    engine::Transform& target = NewTransform();
    tw::MoveLocalTo(target, {1, 0, 0}, 1.0f);
    RunFrames(2, kQuarter);
    // A quadratic ease-out at half time gives 1 - (1 - 0.5)^2 = 0.75, where a linear one would
    // give 0.5.
    EXPECT_NEAR(target.LocalPosition().x, 0.75f, 1e-5f);
    EXPECT_EQ(tw::kDefaultEase, Ease::OutQuad);
}

TEST_F(TweenValuesTest, AnAxisMoveLeavesTheOtherAxesToOtherCode) {
    engine::SceneObject& parent = Rt().CreateObject("Parent");
    // With the parent at y = 1, the world target y = 0 means a local y of -1, so the world axis
    // move has to convert between spaces.
    parent.GetTransform().SetPosition({0, 1, 0});
    engine::Transform& local = parent.CreateChild("Local").GetTransform();
    engine::Transform& world = parent.CreateChild("World").GetTransform();

    tw::MoveLocalAxisTo(local, Axis::Y, 5.0f, 1.0f).WithEase(Ease::Linear);
    tw::MoveAxisTo(world, Axis::Y, 0.0f, 1.0f).WithEase(Ease::Linear);
    // Before each step, other code sets the two free axes and hands back the y that the tween
    // wrote last. A tween that wrote a whole position remembered from its start would undo x and
    // z, and the final 4 and 7 would be lost.
    for (int frame = 1; frame <= 4; ++frame) {
        local.SetLocalPosition({static_cast<float>(frame), local.LocalPosition().y, 7.0f});
        world.SetLocalPosition({3.0f, world.LocalPosition().y, static_cast<float>(frame)});
        Step(kQuarter);
    }
    EXPECT_TRUE(Near(local.LocalPosition(), {4, 5, 7}));
    EXPECT_TRUE(Near(world.Position(), {3, 0, 4}));
}

TEST_F(TweenValuesTest, AnchoredMovesAndRelativeMoves) {
    engine::SceneObject& panel = Rt().CreateObject("Panel");
    auto& rect = panel.ReplaceTransform<engine::ui::RectTransform>();
    // The tween starts from this anchored position: halfway to (110, -90) is (60, -40).
    rect.SetAnchoredPosition({10, 10});
    engine::Transform& ragdoll = NewTransform("Ragdoll");
    ragdoll.SetPosition({1, 3, 0});

    tw::MoveAnchoredTo(rect, {110, -90}, 1.0f).WithEase(Ease::Linear);
    // Relative makes -2 a distance from the start, not a target: y goes from 3 to 1. It keeps the
    // default ease, so this move is checked at its end, where the shape of the ease no longer
    // matters.
    tw::MoveAxisTo(ragdoll, Axis::Y, -2.0f, 1.0f).Relative();
    RunFrames(2, kQuarter);
    EXPECT_TRUE(Near(rect.AnchoredPosition(), {60, -40}));

    RunFrames(2, kQuarter);
    EXPECT_TRUE(Near(rect.AnchoredPosition(), {110, -90}));
    EXPECT_TRUE(Near(ragdoll.Position(), {1, 1, 0}));
}

// Where +Z points after turning `degrees` about +Y.
glm::vec3 ForwardAtYaw(float degrees) {
    const float radians = glm::radians(degrees);
    return {std::sin(radians), 0.0f, std::cos(radians)};
}

TEST_F(TweenValuesTest, AShortestRotationTurnsTheShortWayRound) {
    engine::Transform& target = NewTransform();
    // 270 degrees is the same heading as -90, which is the shorter turn from 0. Halfway the target
    // therefore faces -45 degrees; the long way would have it at 135.
    tw::RotateTo(target, glm::vec3(0, 270, 0), 1.0f).WithEase(Ease::Linear);
    RunFrames(2, kQuarter);
    EXPECT_TRUE(Near(target.Forward(), ForwardAtYaw(-45.0f)));
    RunFrames(2, kQuarter);
    EXPECT_TRUE(Near(target.Forward(), ForwardAtYaw(270.0f)));
}

TEST_F(TweenValuesTest, ALiteralRotationTurnsBeyond360Degrees) {
    engine::Transform& target = NewTransform();
    // Two full turns end facing where they began, so the final heading alone could not show that
    // any turning took place. The steps on the way do.
    tw::RotateLocalTo(target, glm::vec3(0, 720, 0), 1.0f, RotationPath::Literal)
        .WithEase(Ease::Linear);
    // Every eighth of the time the turn is 90 degrees further on: it never takes a short way.
    for (int eighth = 1; eighth <= 8; ++eighth) {
        Step(0.125f);
        EXPECT_TRUE(Near(target.Forward(), ForwardAtYaw(90.0f * eighth))) << eighth;
    }
}

TEST_F(TweenValuesTest, ARelativeLiteralSpinLoopsWithoutEnd) {
    engine::Transform& chakram = NewTransform();
    chakram.SetLocalEulerAngles({0, 30, 0});
    // The relative end is 30 - 360 degrees. An eighth of a second is a quarter of the 0.5 s loop,
    // so the first step turns by -90 from 30. A shortest path would see a full turn as no turn at
    // all.
    tw::RotateLocalTo(chakram, glm::vec3(0, -360, 0), 0.5f, RotationPath::Literal)
        .Relative()
        .WithEase(Ease::Linear)
        .WithLoops(tw::kEndlessLoops, LoopMode::Restart);
    Step(0.125f);
    EXPECT_TRUE(Near(chakram.Forward(), ForwardAtYaw(30.0f - 90.0f)));
    // Eight more eighths are one second, two whole loops, so the chakram is back at the same point
    // of its turn. Restarting a full turn makes no visible jump.
    RunFrames(8, 0.125f);
    EXPECT_TRUE(Near(chakram.Forward(), ForwardAtYaw(30.0f - 90.0f)));
    EXPECT_EQ(Tweens().ActiveCount(), 1u);
}

TEST_F(TweenValuesTest, ScalesAndColours) {
    engine::Transform& target = NewTransform();
    engine::SceneObject& card = Rt().CreateObject("Card");
    auto& group = card.AddComponent<engine::ui::CanvasGroup>();
    auto& image = card.AddComponent<engine::ui::Graphic>();
    // The label keeps the colour a new graphic has. The halfway value checked below, (0.5, 0.5, 1,
    // 0.5) on the way to (0, 0, 1, 0), follows from opaque white.
    auto& label = card.AddComponent<engine::ui::Graphic>();
    image.SetColor({1, 0, 0, 1});

    // One number scales all three axes: halfway from 1 to 3 is 2 on each.
    tw::ScaleTo(target, 3.0f, 1.0f).WithEase(Ease::Linear);
    tw::FadeTo(group, 0.0f, 1.0f).WithEase(Ease::Linear);
    tw::FadeTo(image, 0.5f, 1.0f).WithEase(Ease::Linear);
    tw::ColorTo(label, {0, 0, 1, 0}, 1.0f).WithEase(Ease::Linear);
    RunFrames(2, kQuarter);
    EXPECT_TRUE(Near(target.LocalScale(), {2, 2, 2}));
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
    // A fade changes alpha and leaves red, green and blue alone: halfway from 1 to 0.5 is 0.75.
    // Exact comparison works because these fractions are exact in binary.
    EXPECT_EQ(image.GetColor(), (engine::Color{1, 0, 0, 0.75f}));
    EXPECT_EQ(label.GetColor(), (engine::Color{0.5f, 0.5f, 1, 0.5f}));

    RunFrames(2, kQuarter);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    EXPECT_EQ(image.GetColor(), (engine::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(label.GetColor(), (engine::Color{0, 0, 1, 0}));
}

// The two shape parameters passed to the punch. An elasticity of 0 selects the branch of the test
// that allows no swing below the start.
struct PunchCase {
    int vibrato;
    float elasticity;
};

class PunchTest : public tween_testing::TweenFixture,
                  public ::testing::WithParamInterface<PunchCase> {};

TEST_P(PunchTest, APunchSwingsAroundTheStartAndReturnsToIt) {
    const PunchCase& c = GetParam();
    engine::Transform& target = NewTransform();
    target.SetLocalScale({2, 2, 2});
    tw::PunchScale(target, {1, 1, 1}, 1.0f, c.vibrato, c.elasticity).WithEase(Ease::Linear);
    // Both extremes begin at the start scale, so a punch that stays on one side leaves the other
    // extreme at exactly 2.
    float lowest = 2.0f;
    float highest = 2.0f;
    for (int frame = 0; frame < 100; ++frame) {
        // 0.01 has no exact binary form, so a hundred such steps may add up to slightly less than
        // the duration. The two frames after the loop carry the tween past its end before the
        // tight final check.
        Step(0.01f);
        lowest = std::min(lowest, target.LocalScale().x);
        highest = std::max(highest, target.LocalScale().x);
    }
    RunFrames(2, 0.01f);
    EXPECT_TRUE(Near(target.LocalScale(), {2, 2, 2}, 1e-6f));
    // The start is 2 and the punch 1, so no swing may go above 3, yet the strongest has to exceed
    // 2.4.
    EXPECT_GT(highest, 2.4f);
    EXPECT_LE(highest, 3.0f);
    if (c.elasticity == 0.0f) {
        EXPECT_GE(lowest, 2.0f);
    } else {
        // The required undershoot grows with elasticity: at 0.5 the scale must fall below 1.95, at
        // 1 below 1.9.
        EXPECT_LT(lowest, 2.0f - 0.1f * c.elasticity);
    }
}

INSTANTIATE_TEST_SUITE_P(VibratoAndElasticity, PunchTest,
                         ::testing::Values(PunchCase{1, 1.0f}, PunchCase{10, 1.0f},
                                           PunchCase{3, 0.0f}, PunchCase{2, 0.5f}));

// A component of a module the tween library knows nothing of, with the access table that
// module would provide.
class Gauge : public engine::Component {
public:
    glm::vec2 level{0.0f};
};

// A getter and a setter without captures, so the table holds no state and the object comes in with
// each call. Values travel as four floats whatever the property's real width. The casts are
// unchecked, so the table may be used with a Gauge and nothing else.
const engine::PropertyAccess kGaugeLevel{
    [](const engine::Object& target) {
        // The two components a level does not have are filled with 0, and the setter drops them
        // again.
        return glm::vec4(static_cast<const Gauge&>(target).level, 0.0f, 0.0f);
    },
    [](engine::Object& target, glm::vec4 value) {
        static_cast<Gauge&>(target).level = {value.x, value.y};
    }};

TEST_F(TweenValuesTest, APropertyDescribedByAnotherModuleIsAnimatedAndEndsWithItsTarget) {
    engine::SceneObject& object = Rt().CreateObject("Gauge");
    Gauge& gauge = object.AddComponent<Gauge>();
    gauge.level = {2, 2};
    const tw::Tween tween =
        tw::PropertyTo(gauge, kGaugeLevel, {4, 0, 0, 0}, 1.0f).Relative().WithEase(Ease::Linear);
    RunFrames(2, kQuarter);
    EXPECT_TRUE(Near(gauge.level, {4, 2}));
    // The target goes away with half the tween left. The frames that follow must end the tween
    // rather than write through it, and the gauge reference must not be used from here on.
    Rt().Destroy(gauge);
    RunFrames(2, kQuarter);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenValuesTest, AJumpHopsAboveTheWayAndLandsOnTheEnd) {
    engine::Transform& target = NewTransform();
    target.SetLocalPosition({0, 1, 0});
    // The arguments after the end point are a jump power of 2, two hops and a duration of 1 s, so
    // each hop takes half a second.
    tw::JumpLocalTo(target, {4, 0, 2}, 2.0f, 2, 1.0f).WithEase(Ease::Linear);
    Step(kQuarter);
    // The top of the first hop: a quarter of the way plus the jump power.
    EXPECT_TRUE(Near(target.LocalPosition(), {1, 0.75f + 2.0f, 0.5f}));
    Step(kQuarter);
    // Between the hops the height is that of the straight line from y = 1 to y = 0, which is 0.5
    // at half time.
    EXPECT_TRUE(Near(target.LocalPosition(), {2, 0.5f, 1}));
    RunFrames(2, kQuarter);
    EXPECT_TRUE(Near(target.LocalPosition(), {4, 0, 2}, 1e-6f));
}

TEST_F(TweenValuesTest, AFloatTweenReadsItsStartWhenItStarts) {
    float value = 2.0f;
    int reads = 0;
    // The comma expression counts the call and then returns the value, so reads shows how often
    // the tween asks for its start.
    tw::FloatTo(
        Rt(), [&] { return ++reads, value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
        .WithEase(Ease::Linear)
        .WithDelay(0.5f);
    // The value changes during the delay. A start read at creation would be 2 and give 6 at half
    // time, while a start read after the delay gives (6 + 10) / 2 = 8.
    value = 6.0f;
    RunFrames(2, kQuarter);
    // Two quarters use up the delay exactly. The start is read in that frame, and the value is
    // still 6.
    EXPECT_EQ(reads, 1);
    EXPECT_FLOAT_EQ(value, 6.0f);
    RunFrames(2, kQuarter);
    EXPECT_FLOAT_EQ(value, 8.0f);
    RunFrames(2, kQuarter);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(reads, 1);

    std::vector<float> written;
    tw::FloatFromTo(Rt(), 1.0f, 0.0f, 0.5f, [&](float v) {
        written.push_back(v);
    }).WithEase(Ease::Linear);
    RunFrames(3, kQuarter);
    // Each frame writes once: 0.5 at half time, then the end value. The start value 1 is not
    // written beforehand, and the third frame, after the end, adds nothing.
    EXPECT_EQ(written, (std::vector<float>{0.5f, 0.0f}));
}

}  // namespace
