/*
 * Checks the state that describes how a scene looks: which renderers and lights are listed, which
 * numbers the settings accept, and when a render texture counts as created. The registry has to
 * follow activation, enabling, copying and destruction without being told by the test. Setters
 * given a bad number keep the old value and log one error, so the tests compare both the values
 * and the number of logged lines.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/scene_object.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/render_registry.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/render_texture.h"
#include "tests/support/runtime_fixture.h"

namespace {

using SceneLookTest = testing_support::RuntimeFixture;
using ::testing::UnorderedElementsAre;

TEST_F(SceneLookTest, OnlyActiveEnabledRenderersAndLightsAreListed) {
    auto& registry = Rt().Service<engine::RenderRegistry>();
    engine::SceneObject& a = Rt().CreateObject("A");
    engine::SceneObject& b = Rt().CreateObject("B");
    engine::SceneObject& c = Rt().CreateObject("C");
    auto& ra = a.AddComponent<engine::MeshRenderer>();
    auto& rb = b.AddComponent<engine::MeshRenderer>();
    auto& rc = c.AddComponent<engine::MeshRenderer>();
    auto& sun = c.AddComponent<engine::Light>();
    EXPECT_THAT(registry.Renderers(), UnorderedElementsAre(&ra, &rb, &rc));
    EXPECT_THAT(registry.Lights(), UnorderedElementsAre(&sun));

    // Two ways off the list: ra goes because its object is inactive, rb because the component
    // itself is disabled.
    a.SetActive(false);
    rb.SetEnabled(false);
    EXPECT_THAT(registry.Renderers(), UnorderedElementsAre(&rc));
    a.SetActive(true);
    Rt().Destroy(c);
    // Destroy is given a frame to take effect, unlike DestroyImmediate further down, whose result
    // is checked at once.
    Step();
    // Reactivating its object brought ra back, while rb is still disabled and rc went with its
    // object.
    EXPECT_THAT(registry.Renderers(), UnorderedElementsAre(&ra));
    EXPECT_TRUE(registry.Lights().empty());

    // A copy made from a template is listed on its own.
    engine::SceneObject& copy = Rt().Instantiate(a);
    EXPECT_EQ(registry.Renderers().size(), 2u);
    Rt().DestroyImmediate(copy);
    EXPECT_THAT(registry.Renderers(), UnorderedElementsAre(&ra));
}

TEST_F(SceneLookTest, BadNumbersAreRefusedAtTheDoor) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    auto& settings = Rt().Service<engine::RenderSettings>();
    settings.SetFogDensity(0.05f);
    settings.SetFogStartDistance(10.0f);
    settings.SetFogEndDistance(50.0f);
    for (float bad : {nan, inf, -1.0f}) {
        settings.SetFogDensity(bad);
        settings.SetFogStartDistance(bad);
        settings.SetFogEndDistance(bad);
        settings.SetAmbientIntensity(bad);
    }
    EXPECT_FLOAT_EQ(settings.FogDensity(), 0.05f);
    EXPECT_FLOAT_EQ(settings.FogStartDistance(), 10.0f);
    EXPECT_FLOAT_EQ(settings.FogEndDistance(), 50.0f);
    EXPECT_FLOAT_EQ(settings.AmbientIntensity(), 1.0f);
    // Three bad values through four setters give 12 lines, one for each refused call.
    EXPECT_EQ(CountLogged(engine::LogType::Error, "RenderSettings: refused"), 12);

    auto& light = Rt().CreateObject("Sun").AddComponent<engine::Light>();
    light.SetIntensity(nan);
    light.SetIntensity(-2.0f);
    light.SetShadowStrength(1.5f);
    light.SetBounceIntensity(inf);
    EXPECT_FLOAT_EQ(light.Intensity(), 1.0f);
    // A value clamped to 1 would read the same here, so the error count below is what shows that
    // 1.5 was reported.
    EXPECT_FLOAT_EQ(light.ShadowStrength(), 1.0f);
    EXPECT_FLOAT_EQ(light.BounceIntensity(), 1.0f);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Light on \"Sun\""), 4);

    engine::RenderTexture huge(100000, 10, 24, "Huge");
    engine::RenderTexture odd(64, 64, 13, "Odd");
    // The constructor does not fail on a bad size or depth: it falls back to a width of 1 and to
    // no depth bits, and logs an error for each.
    EXPECT_EQ(huge.Width(), 1);
    EXPECT_EQ(odd.DepthBits(), 0);
    odd.SetAntiAliasing(3);
    EXPECT_EQ(odd.AntiAliasing(), 1);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Render texture"), 3);
}

TEST_F(SceneLookTest, RenderTextureVersionMovesOnCreateAndRelease) {
    engine::RenderTexture texture(270, 480, 24, "Main Camera RT");
    EXPECT_FALSE(texture.IsCreated());
    const unsigned start = texture.Version();
    texture.Create();
    // A second Create on a created texture must not move the version, or the count below would be
    // start + 2.
    texture.Create();
    EXPECT_TRUE(texture.IsCreated());
    EXPECT_EQ(texture.Version(), start + 1);
    texture.Release();
    EXPECT_FALSE(texture.IsCreated());
    EXPECT_EQ(texture.Version(), start + 2);
}

}  // namespace
