/*
 * Checks materials on their own and as renderers use them. Values are stored under property ids,
 * and a refused value leaves the old one in place and logs an error. A renderer starts out
 * pointing at a shared material and swaps in its own copy when asked for one it may change; that
 * copy is counted by the asset store until a sweep. Property blocks are copied to and from a
 * renderer by the caller.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/scene_object.h"
#include "engine/graphics/asset_store.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/shader_property.h"
#include "tests/support/runtime_fixture.h"

namespace {

using MaterialTest = testing_support::RuntimeFixture;
namespace property = engine::shader_property;

TEST_F(MaterialTest, PropertiesAreFoundByNameAndAbsentOnesReadAsZero) {
    engine::Material material("Unit");
    EXPECT_EQ(engine::ShaderPropertyId("_BaseColor"), property::kBaseColor);
    EXPECT_FALSE(material.HasProperty(property::kBaseColor));
    EXPECT_EQ(material.GetColor(property::kBaseColor), engine::Color::Clear());

    material.SetColor(property::kBaseColor, {1, 0, 0, 1});
    material.SetFloat(property::kCutoff, 0.25f);
    material.SetInt(property::kZWrite, 0);
    EXPECT_EQ(material.GetColor(property::kBaseColor), engine::Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(material.GetFloat(property::kCutoff), 0.25f);
    EXPECT_EQ(material.GetInt(property::kZWrite), 0);
    // A stored 0 reads the same as an absent property, so only HasProperty tells them apart.
    EXPECT_TRUE(material.HasProperty(property::kZWrite));

    material.EnableKeyword("_ALPHATEST_ON");
    // Enabling twice and disabling once leaves the keyword off: it is a switch, not a counter.
    material.EnableKeyword("_ALPHATEST_ON");
    EXPECT_TRUE(material.IsKeywordEnabled("_ALPHATEST_ON"));
    material.DisableKeyword("_ALPHATEST_ON");
    EXPECT_FALSE(material.IsKeywordEnabled("_ALPHATEST_ON"));
}

TEST_F(MaterialTest, BadValuesAreRefusedWithAnErrorAndChangeNothing) {
    engine::Material material("Unit");
    material.SetFloat(property::kCutoff, 0.5f);
    material.SetFloat(property::kCutoff, std::numeric_limits<float>::quiet_NaN());
    material.SetFloat(property::kCutoff, std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(material.GetFloat(property::kCutoff), 0.5f);
    material.SetRenderQueue(-2);
    material.SetRenderQueue(5001);
    EXPECT_EQ(material.RenderQueue(), 2000);
    // One error for each refused call: NaN, infinity, and the two queue values outside the range.
    // The queue still reads 2000, its value before any call.
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Material \"Unit\""), 4);
}

TEST_F(MaterialTest, RendererCopiesItsMaterialOnceAndLeavesTheSharedOneAlone) {
    engine::Material shared("Unit");
    shared.SetColor(property::kBaseColor, {0, 1, 0, 1});
    engine::SceneObject& a = Rt().CreateObject("A");
    engine::SceneObject& b = Rt().CreateObject("B");
    auto& first = a.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Sphere);
    auto& second = b.AddComponent<engine::MeshRenderer>();
    first.SetSharedMaterial(&shared);
    second.SetSharedMaterial(&shared);

    // The first call makes the copy and puts it in the renderer's slot; later calls return that
    // same pointer. Changing it must not reach `shared` or the second renderer.
    engine::Material* own = first.GetMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &shared);
    EXPECT_EQ(own->Name(), "Unit (Instance)");
    EXPECT_EQ(first.GetMaterial(), own);
    EXPECT_EQ(first.SharedMaterial(), own);
    own->SetColor(property::kBaseColor, {1, 0, 0, 1});
    EXPECT_EQ(shared.GetColor(property::kBaseColor), engine::Color(0, 1, 0, 1));
    EXPECT_EQ(second.SharedMaterial(), &shared);

    // Destroying the copy empties the renderer's slot; the store frees it at its next sweep.
    const std::size_t before = Rt().Service<engine::AssetStore>().Count();
    // The slot reads null straight away, but the count drops only after Sweep, so `before` has to
    // be taken while the copy still exists.
    Rt().DestroyImmediate(*own);
    EXPECT_EQ(first.SharedMaterial(), nullptr);
    Rt().Service<engine::AssetStore>().Sweep();
    EXPECT_EQ(Rt().Service<engine::AssetStore>().Count(), before - 1);
    // With an empty slot there is nothing to copy, so the call returns null and does not bring
    // back the shared material.
    EXPECT_EQ(first.GetMaterial(), nullptr);
}

TEST_F(MaterialTest, PropertyBlockOverridesOneRendererOnly) {
    engine::SceneObject& unit = Rt().CreateObject("Unit");
    auto& renderer = unit.AddComponent<engine::MeshRenderer>();
    engine::MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    EXPECT_TRUE(block.IsEmpty());
    block.SetColor(property::kBaseColor, {1, 1, 0, 1});
    block.SetColor(property::kEmissionColor, {0.5f, 0, 0, 1});
    // Setting the same property again replaces the earlier value, so the read-back below expects
    // the second colour.
    block.SetColor(property::kBaseColor, {1, 0, 1, 1});
    renderer.SetPropertyBlock(block);

    engine::MaterialPropertyBlock readBack;
    renderer.GetPropertyBlock(readBack);
    EXPECT_EQ(readBack.GetColor(property::kBaseColor), engine::Color(1, 0, 1, 1));
    EXPECT_EQ(readBack.GetColor(property::kEmissionColor), engine::Color(0.5f, 0, 0, 1));
    // An optional is returned here, so a colour that was not set can be told from one set to zero.
    EXPECT_FALSE(readBack.FindColor(property::kColor).has_value());
}

}  // namespace
