/*
 * Draws particles through the main camera and checks single pixels of the result for shape, colour
 * and fading. Each test creates its particle with one helper, steps time if needed, then reads the
 * frame back; without GL the tests are skipped.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/fx/particle_system.h"
#include "tests/engine/render/render_test_support.h"

namespace {

using testing_support::Pixels;

class ParticleRenderingTest : public testing_support::RenderFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, before a camera is made in its runtime.
        RenderFixture::SetUp();
        MakeMainCamera();
    }

    // A burst of motionless particles of `size` and `color` at `position`, living `life` s.
    engine::fx::ParticleSystem& MakeSparks(glm::vec3 position, float size, engine::Color color,
                                           float life = 10.0f) {
        engine::SceneObject& object = Rt().CreateObject("Sparks");
        // The object stays inactive until every setting and the burst are in place, so the system
        // does not start half configured.
        object.SetActive(false);
        object.GetTransform().SetPosition(position);
        auto& system = object.AddComponent<engine::fx::ParticleSystem>();
        system.main.startSpeed = 0.0f;
        system.main.startSize = size;
        system.main.startLifetime = life;
        system.main.startColor = color;
        system.bursts = {{0.0f, 1}};
        object.SetActive(true);
        return system;
    }
};

TEST_F(ParticleRenderingTest, AParticleIsARoundQuadFacingTheCameraInItsColour) {
    SKIP_WITHOUT_GL();
    // 2 units across at (1, -1): 192 pixels wide around (270 + 96, 480 - 96).
    MakeSparks({1, -1, 0}, 2.0f, {1, 0, 0, 1});
    const Pixels pixels = DrawAndRead();
    // The first two points lie 0 and 30 pixels from the centre, inside the 96 pixel radius. The
    // third is 90 off both ways, about 127 away: within the quad but outside the circle.
    ExpectColor(pixels.AtScreenPoint(366, 384), {255, 0, 0});
    ExpectColor(pixels.AtScreenPoint(366 + 30, 384), {255, 0, 0});
    // Round: the quad's corner is left clear.
    ExpectColor(pixels.AtScreenPoint(366 + 90, 384 + 90), {0, 0, 102});
    ExpectColor(pixels.AtScreenPoint(100, 800), {0, 0, 102});
}

TEST_F(ParticleRenderingTest, ParticlesFadeOutAtTheEndOfTheirLifeAndGoWithIt) {
    SKIP_WITHOUT_GL();
    engine::fx::ParticleSystem& sparks = MakeSparks({0, 0, 0}, 2.0f, {0, 1, 0, 1}, 0.3f);
    Step(0.25f);
    Step(0.23f);
    const Pixels fading = DrawAndRead();
    const int green = fading.AtScreenPoint(270, 480).g;
    // The background has no green, so what is read here comes from the particle alone: 0 would
    // mean gone and 255 fully opaque.
    EXPECT_GT(green, 20);
    EXPECT_LT(green, 200) << "in the last third of its life it is partly see-through";
    Step(0.1f);
    EXPECT_TRUE(sparks.Particles().empty());
    ExpectColor(DrawAndRead().AtScreenPoint(270, 480), {0, 0, 102});
}

}  // namespace
