// The fixed identifiers of U work with the engine's animator and materials.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/u/u.h"
#include "engine/anim/animator.h"
#include "engine/graphics/material.h"
#include "tests/support/runtime_fixture.h"

namespace {

using engine::anim::ParameterType;
using UIdentifiersTest = testing_support::RuntimeFixture;

TEST_F(UIdentifiersTest, AnimatorIdentifiersFindTheStatesOfTheirNames) {
    auto& animator = Rt().CreateObject("Unit").AddComponent<engine::anim::Animator>();
    engine::anim::AnimatorController controller;
    // The state names start in lower case, yet they must also match identifiers such as
    // CashedProperties::Run, because lookup depends on the text behind an identifier and not on
    // its C++ name.
    for (const char* name : {"idle", "run", "victory", "bossDeath", "atkMeleeBlend"}) {
        controller.states.push_back({name, {name, 1.0f, true, {}}});
    }
    animator.SetController(controller);
    for (int id :
         {U::Anim::idle, U::Anim::run, U::CashedProperties::Run, U::CashedProperties::Victory,
          U::CashedProperties::BossDeath, U::Anim::atkMeleeBlend}) {
        EXPECT_TRUE(animator.HasState(0, id)) << id;
    }
    // The controller has no state for this identifier, so the lookup must fail; this shows that
    // HasState does not accept just any number.
    EXPECT_FALSE(animator.HasState(0, U::Anim::dieBlend));
    EXPECT_EQ(U::Anim::run, U::CashedProperties::Run);
    EXPECT_NE(U::Anim::atkMeleeBlend, U::Anim::atkRangeBlend);
}

TEST_F(UIdentifiersTest, ShaderIdentifiersAreThePropertiesTheRendererReads) {
    engine::Material material("Unit");
    // Colours are written through the identifiers of U and read back through the engine's own. Red
    // and blue differ, so swapped identifiers would fail as well as wrong ones.
    material.SetColor(U::ShaderInt::BaseColor, {1, 0, 0, 1});
    material.SetColor(U::ShaderInt::EmissionColor, {0, 0, 1, 1});
    EXPECT_EQ(material.GetColor(engine::shader_property::kBaseColor), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(material.GetColor(engine::shader_property::kEmissionColor),
              engine::Color(0, 0, 1, 1));
    EXPECT_EQ(U::ShaderInt::Color, engine::shader_property::kColor);
}

TEST_F(UIdentifiersTest, AnimationOffsetIsARandomShareOfUpTo70Percent) {
    auto& animator = Rt().CreateObject("Unit").AddComponent<engine::anim::Animator>();
    engine::anim::AnimatorController controller;
    // SetAnimOffset writes to a float parameter named "offset", so the controller has to declare
    // it before the calls.
    controller.parameters = {{"offset", ParameterType::Float}};
    animator.SetController(controller);
    // A fixed seed makes every run draw the same 200 offsets, so the spread checks below cannot
    // fail by chance.
    Rt().Rand().Seed(7);
    // The starting values lie outside or at the far end of the range, so the first draw replaces
    // lowest and later draws widen the span.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        U::Anim::SetAnimOffset(animator);
        lowest = std::min(lowest, animator.GetFloat("offset"));
        highest = std::max(highest, animator.GetFloat("offset"));
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 0.7f);
    // The bounds alone would accept a constant offset. Reaching below 0.1 and above 0.6 shows that
    // the draws cover nearly the whole range from 0 to 0.7.
    EXPECT_LT(lowest, 0.1f) << "spread over the range";
    EXPECT_GT(highest, 0.6f);
    EXPECT_EQ(CountLogged(engine::LogType::Error, ""), 0);
}

}  // namespace
