#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/anim/animator.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "tests/support/runtime_fixture.h"

namespace {

using engine::anim::AnimationClip;
using engine::anim::AnimatorController;
using engine::anim::CurveProperty;
using engine::anim::ParameterType;
using engine::anim::TransformCurve;
using engine::tween::KeyframeCurve;

// A straight line from `a` at 0 to `b` at `length`.
KeyframeCurve Line(float a, float b, float length) {
    const float slope = (b - a) / length;
    return KeyframeCurve({{0.0f, a, slope, slope}, {length, b, slope, slope}});
}
KeyframeCurve Constant(float value) {
    return KeyframeCurve({{0.0f, value}});
}

// "Swing" (1 s, looping) turns Arm from 0 to 90 degrees about x and lifts it from y 1 to 2;
// "Rest" (once, 0.5 s) holds Arm at its rest pose and moves Body/Missing, which does not exist.
AnimatorController ArmController() {
    AnimationClip swing{"Swing", 1.0f, true, {}, {}};
    swing.curves.push_back({"Body/Arm", CurveProperty::LocalEulerAngles, Line(0.0f, 90.0f, 1.0f),
                            Constant(0.0f), Constant(0.0f)});
    swing.curves.push_back({"Body/Arm", CurveProperty::LocalPosition, Constant(0.0f),
                            Line(1.0f, 2.0f, 1.0f), Constant(0.0f)});
    AnimationClip rest{"Rest", 0.5f, false, {}, {}};
    rest.curves.push_back({"Body/Missing", CurveProperty::LocalPosition, Constant(5.0f),
                           Constant(5.0f), Constant(5.0f)});
    rest.curves.push_back({"Body/Arm", CurveProperty::LocalEulerAngles, Constant(0.0f),
                           Constant(0.0f), Constant(0.0f)});
    rest.curves.push_back(
        {"Body/Arm", CurveProperty::LocalPosition, Constant(0.0f), Constant(1.0f), Constant(0.0f)});
    AnimatorController controller;
    controller.states = {{"Swing", swing}, {"Rest", rest}};
    controller.parameters = {{"states", ParameterType::Int}};
    controller.transitions = {{"", "Rest", "states", 1.0f, engine::anim::Condition::Equals},
                              {"", "Swing", "states", 0.0f, engine::anim::Condition::Equals}};
    return controller;
}

// An animated root with Body/Arm below it; the animator is added before the children exist,
// as a template builder does.
engine::SceneObject& Build(engine::SceneObject& root) {
    root.AddComponent<engine::anim::Animator>().SetController(ArmController());
    root.CreateChild("Body").CreateChild("Arm");
    return root;
}

bool Near(glm::vec3 a, glm::vec3 b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-3f));
}

class TransformCurveTest : public testing_support::RuntimeFixture {};

TEST_F(TransformCurveTest, CurvesDriveLocalRotationAndPositionOfTheNamedTransform) {
    engine::SceneObject& root = Build(Rt().CreateObject("Unit"));
    engine::Transform& arm = root.Child(0).Child(0).GetTransform();
    struct Case {
        float degrees;
        float y;
    };
    // Frames of 0.25 s; looping, 1 s into the clip is the start of its second play.
    const Case cases[] = {
        {22.5f, 1.25f}, {45.0f, 1.5f}, {67.5f, 1.75f}, {0.0f, 1.0f}, {22.5f, 1.25f}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Step(0.25f);
        EXPECT_NEAR(arm.LocalEulerAngles().x, cases[i].degrees, 1e-2f) << "frame " << i;
        EXPECT_NEAR(arm.LocalPosition().y, cases[i].y, 1e-4f) << "frame " << i;
    }
}

TEST_F(TransformCurveTest, AnEqualsTransitionSwitchesClipsAndAMissingPathIsSkipped) {
    engine::SceneObject& root = Build(Rt().CreateObject("Unit"));
    auto& animator = *root.GetComponent<engine::anim::Animator>();
    engine::Transform& arm = root.Child(0).Child(0).GetTransform();
    RunFrames(2, 0.25f);
    ASSERT_NEAR(arm.LocalEulerAngles().x, 45.0f, 1e-2f);
    animator.SetInteger("states", 1);
    Step(0.1f);
    EXPECT_EQ(animator.CurrentStateInfo().shortNameHash, engine::anim::NameToHash("Rest"));
    EXPECT_TRUE(Near(arm.LocalEulerAngles(), {0, 0, 0}));
    EXPECT_TRUE(Near(arm.LocalPosition(), {0, 1, 0}));
    EXPECT_EQ(root.Child(0).ChildCount(), 1u);
    // Above 1 is not equal to 1: the state stays; 0 goes back to the swing from its start.
    animator.SetInteger("states", 2);
    Step(0.1f);
    EXPECT_EQ(animator.CurrentStateInfo().shortNameHash, engine::anim::NameToHash("Rest"));
    animator.SetInteger("states", 0);
    Step(0.25f);
    EXPECT_NEAR(arm.LocalEulerAngles().x, 22.5f, 1e-2f);
}

TEST_F(TransformCurveTest, EachCopyOfATemplateAnimatesItsOwnParts) {
    engine::Template unit("Unit");
    Build(unit.Root());
    engine::SceneObject& first = Rt().Instantiate(unit.Root());
    Step(0.25f);
    engine::SceneObject& second = Rt().Instantiate(unit.Root());
    Step(0.25f);
    EXPECT_NEAR(first.Child(0).Child(0).GetTransform().LocalEulerAngles().x, 45.0f, 1e-2f);
    EXPECT_NEAR(second.Child(0).Child(0).GetTransform().LocalEulerAngles().x, 22.5f, 1e-2f);
    EXPECT_TRUE(Near(unit.Root().Child(0).Child(0).GetTransform().LocalEulerAngles(), {0, 0, 0}));
}

}  // namespace
