/*
 * Draws small 3D scenes and checks the colour of chosen pixels in the finished frame. The tests
 * start from a shared scene of a camera, a sun and a red box, change lights, fog, blending,
 * cameras or layers, then draw and compare. Frames come back through DrawAndRead, or as a saved
 * PNG in the screenshot test. The camera shows a world unit as 96 pixels with the origin at (270,
 * 480), so the expected points follow by arithmetic.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include "engine/camera/camera.h"
#include "engine/core/scene_object.h"
#include "engine/graphics/asset_store.h"
#include "engine/graphics/blend_factor.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/light.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/render_texture.h"
#include "engine/graphics/shader_property.h"
#include "tests/engine/render/render_test_support.h"

namespace {

namespace property = engine::shader_property;
using testing_support::Pixels;

// The fixture's main camera, a white sun shining the same way with no ambient light, so a face
// turned to the camera shows its base colour exactly, and a 2 x 2 red box in the middle.
class SceneRenderingTest : public testing_support::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        camera_ = &MakeMainCamera();

        Rt().CreateObject("Sun").AddComponent<engine::Light>();
        Rt().Service<engine::RenderSettings>().SetAmbientLight(engine::Color::Black());

        // Owned by the Runtime, which goes before the fixture's members do.
        red_ = &Rt().Service<engine::AssetStore>().Make<engine::Material>("Red");
        red_->SetColor(property::kBaseColor, {1, 0, 0, 1});
        box_ = &AddShape("Box", engine::PrimitiveShape::Box, {0, 0, 0}, {2, 2, 1}, *red_);
    }

    // The renderer is handed the material's address, so a material local to a test has to stay
    // alive while frames with that shape are drawn.
    engine::MeshRenderer& AddShape(const char* name, engine::PrimitiveShape shape,
                                   glm::vec3 position, glm::vec3 scale,
                                   engine::Material& material) {
        engine::SceneObject& object = Rt().CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale(scale);
        auto& renderer = object.AddComponent<engine::MeshRenderer>(shape);
        renderer.SetSharedMaterial(&material);
        return renderer;
    }

    engine::Camera* camera_ = nullptr;
    engine::MeshRenderer* box_ = nullptr;
    engine::Material* red_ = nullptr;
};

TEST_F(SceneRenderingTest, ScreenshotShowsTheSceneAsDrawn) {
    SKIP_WITHOUT_GL();
    engine::Material glow("Glow");
    // With a black base the sun adds nothing, so the emission gives pure green however the curved
    // surface faces the light.
    glow.SetColor(property::kBaseColor, {0, 0, 0, 1});
    glow.SetColor(property::kEmissionColor, {0, 1, 0, 1});
    AddShape("Ball", engine::PrimitiveShape::Sphere, {0, 3, 0}, {1, 1, 1}, glow);
    AddShape("Pillar", engine::PrimitiveShape::Capsule, {-2, -3, 0}, {1, 1, 1}, glow);
    AddShape("Drum", engine::PrimitiveShape::Cylinder, {2, -3, 0}, {1, 1, 1}, glow);

    const auto path = DataDir() / "scene.png";
    System().RequestScreenshot(path);
    Step();
    EXPECT_EQ(CountLogged(engine::LogType::Log, "Screenshot saved"), 1);
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, whatever format
    // the PNG loaded as.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    Pixels shot{rgba->w, rgba->h, {}};
    for (int row = 0; row < rgba->h; ++row) {
        // The pitch can be more than the width times four, so rows are copied singly and any
        // padding at their end is left behind.
        const auto* line = static_cast<const unsigned char*>(rgba->pixels) + row * rgba->pitch;
        shot.rgba.insert(shot.rgba.end(), line, line + rgba->w * 4);
    }
    // Freed before the size checks, because a failing ASSERT returns from the test at once.
    SDL_FreeSurface(rgba);
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);

    // The box covers 270 +- 96 by 480 +- 96; the clear colour shows around it.
    ExpectColor(shot.AtScreenPoint(270, 480), {255, 0, 0});
    ExpectColor(shot.AtScreenPoint(180, 390), {255, 0, 0});
    ExpectColor(shot.AtScreenPoint(160, 480), {0, 0, 102});
    ExpectColor(shot.AtScreenPoint(5, 950), {0, 0, 102});
    // Each emissive shape, where the camera projects its centre.
    for (glm::vec3 centre : {glm::vec3(0, 3, 0), glm::vec3(-2, -3, 0), glm::vec3(2, -3, 0)}) {
        const glm::vec3 at = camera_->WorldToScreenPoint(centre);
        ExpectColor(shot.AtScreenPoint(static_cast<int>(at.x), static_cast<int>(at.y)),
                    {0, 255, 0});
    }
}

TEST_F(SceneRenderingTest, LightAndAmbientShadeTheSurface) {
    SKIP_WITHOUT_GL();
    auto& settings = Rt().Service<engine::RenderSettings>();
    settings.SetAmbientLight({0.2f, 0.2f, 0.2f, 1});
    settings.SetAmbientIntensity(1.0f);
    // Turned 60 degrees about Y, the sun lights the face half as much: 0.2 + 0.5.
    engine::SceneObject& sun = Rt().CreateObject("Low sun");
    sun.GetTransform().SetEulerAngles({0, 60, 0});
    // Naming this light the sun takes the fixture's sun out of the sum: 0.7 x 255 gives 179, where
    // both together would saturate at 255.
    settings.SetSun(&sun.AddComponent<engine::Light>());
    ExpectColor(DrawAndRead().AtScreenPoint(270, 480), {179, 0, 0}, 3);

    // With no sun named and the low one switched off, the fixture's light counts again: 1.0 plus
    // 0.2 ambient is clamped to 255.
    settings.SetSun(nullptr);
    sun.SetActive(false);
    ExpectColor(DrawAndRead().AtScreenPoint(270, 480), {255, 0, 0}, 3);
}

struct FogCase {
    const char* name;
    engine::FogMode mode;
    float density;
    float start;
    float end;
    glm::ivec3 expected;
};

// The box's face is 9.5 units from the camera.
TEST_F(SceneRenderingTest, FogBlendsTowardsItsColourByDistance) {
    SKIP_WITHOUT_GL();
    // Linear fog leaves (end - distance) / (end - start) of the red, here (14.5 - 9.5) / 10 = 0.5.
    // Exponential fog leaves exp(-density x distance), and exp(-0.0729 x 9.5) is also 0.5, so both
    // give 128 of each colour. A density of 5 leaves practically no red, and squared fog at
    // density 0 leaves all of it.
    const FogCase cases[] = {
        {"linear, past the end", engine::FogMode::Linear, 0, 0, 5, {0, 255, 0}},
        {"linear, halfway", engine::FogMode::Linear, 0, 4.5f, 14.5f, {128, 128, 0}},
        {"exponential, dense", engine::FogMode::Exponential, 5, 0, 0, {0, 255, 0}},
        {"exponential, thin", engine::FogMode::Exponential, 0.0729f, 0, 0, {128, 128, 0}},
        {"squared, dense", engine::FogMode::ExponentialSquared, 5, 0, 0, {0, 255, 0}},
        {"squared, none", engine::FogMode::ExponentialSquared, 0, 0, 0, {255, 0, 0}},
    };
    auto& settings = Rt().Service<engine::RenderSettings>();
    settings.SetFog(true);
    settings.SetFogColor({0, 1, 0, 1});
    for (const FogCase& c : cases) {
        SCOPED_TRACE(c.name);
        settings.SetFogMode(c.mode);
        settings.SetFogDensity(c.density);
        settings.SetFogStartDistance(c.start);
        settings.SetFogEndDistance(c.end);
        ExpectColor(DrawAndRead().AtScreenPoint(270, 480), c.expected, 3);
    }
    settings.SetFog(false);
    ExpectColor(DrawAndRead().AtScreenPoint(270, 480), {255, 0, 0});
}

TEST_F(SceneRenderingTest, BlendModesAndPerRendererColours) {
    SKIP_WITHOUT_GL();
    // Half-transparent blue in front of the red box, faded over it.
    engine::Material veil("Veil");
    veil.SetColor(property::kBaseColor, {0, 0, 1, 0.5f});
    veil.SetInt(property::kSrcBlend, static_cast<int>(engine::BlendFactor::SrcAlpha));
    veil.SetInt(property::kDstBlend, static_cast<int>(engine::BlendFactor::OneMinusSrcAlpha));
    veil.SetInt(property::kZWrite, 0);
    // The transparent queue comes after the opaque box, so the red is already there for the veil
    // to blend with.
    veil.SetRenderQueue(engine::render_queue::kTransparent);
    // The veil spans x 0 to 2, pixels 270 to 462, in front of the box's face at z -0.5: 300 is
    // veiled, 200 is bare box.
    AddShape("Veil", engine::PrimitiveShape::Box, {1, 0, -1}, {2, 2, 0.1f}, veil);
    Pixels pixels = DrawAndRead();
    ExpectColor(pixels.AtScreenPoint(300, 480), {128, 0, 128}, 3);
    ExpectColor(pixels.AtScreenPoint(200, 480), {255, 0, 0});

    // An alpha test below its cut-off drops the surface: the box behind shows through.
    veil.SetInt(property::kSrcBlend, 1);
    veil.SetInt(property::kDstBlend, 0);
    veil.EnableKeyword("_ALPHATEST_ON");
    veil.SetFloat(property::kCutoff, 0.6f);
    ExpectColor(DrawAndRead().AtScreenPoint(300, 480), {255, 0, 0});

    // One renderer's own colour leaves the shared material and other renderers alone.
    engine::MeshRenderer& twin =
        AddShape("Twin", engine::PrimitiveShape::Box, {0, 3.5f, 0}, {1, 1, 1}, *red_);
    // The block overrides the base colour for this renderer alone; setting yellow on red_ would
    // turn the box yellow too, since both share it.
    engine::MaterialPropertyBlock block;
    block.SetColor(property::kBaseColor, {1, 1, 0, 1});
    twin.SetPropertyBlock(block);
    pixels = DrawAndRead();
    ExpectColor(pixels.AtScreenPoint(270, 480 + 336), {255, 255, 0});
    ExpectColor(pixels.AtScreenPoint(200, 480), {255, 0, 0});
    // A mirrored object is drawn too, not culled as a back face.
    twin.GetTransform().SetLocalScale({-1, 1, 1});
    // A scale of -1 in x reverses the winding of the triangles, so culling has to allow for the
    // sign of the scale.
    ExpectColor(DrawAndRead().AtScreenPoint(270, 480 + 336), {255, 255, 0});
}

TEST_F(SceneRenderingTest, RenderTextureIsDrawnAndBlitToTheScreen) {
    SKIP_WITHOUT_GL();
    // A quarter of the window each way, so the aspect ratio is kept and a texel fills 4 x 4 screen
    // pixels; point filtering keeps neighbouring colours unmixed.
    engine::RenderTexture target(135, 240, 24, "Main Camera RT");
    target.SetFilter(engine::TextureFilter::Point);
    camera_->SetTargetTexture(&target);
    // With the camera drawing off screen and nothing copying, the screen stays black.
    ExpectColor(DrawAndRead().AtScreenPoint(270, 480), {0, 0, 0});

    engine::SceneObject& effects = Rt().CreateObject("Effects");
    auto& copier = effects.AddComponent<engine::Camera>();
    // Depth 1 puts this camera after the main one, so the texture is filled before it is copied.
    // Drawing no layer and clearing nothing leaves the copied picture as it is.
    copier.SetDepth(1);
    copier.SetCullingMask(0);
    copier.SetClearFlags(engine::CameraClearFlags::Nothing);
    copier.BeforeRender.Connect([&] { Rt().Service<engine::Graphics>().Blit(target); });
    const Pixels pixels = DrawAndRead();
    ExpectColor(pixels.AtScreenPoint(270, 480), {255, 0, 0});
    ExpectColor(pixels.AtScreenPoint(5, 5), {0, 0, 102});
    EXPECT_TRUE(target.IsCreated());

    // A released texture is made again on its next use.
    target.Release();
    ExpectColor(DrawAndRead().AtScreenPoint(270, 480), {255, 0, 0});
}

// A handler may switch cameras off or destroy them outright; what is gone is not drawn.
TEST_F(SceneRenderingTest, PreRenderHandlersMayDisableOrDestroyCameras) {
    SKIP_WITHOUT_GL();
    engine::SceneObject& overlayObject = Rt().CreateObject("Overlay");
    auto& overlay = overlayObject.AddComponent<engine::Camera>();
    overlay.SetDepth(1);
    overlay.SetClearFlags(engine::CameraClearFlags::SolidColor);
    overlay.SetBackgroundColor({1, 1, 1, 1});
    int calls = 0;
    const engine::Ref<engine::SceneObject> overlayRef(overlayObject);
    camera_->BeforeRender.Connect([&] {
        // Only the first call acts. The handler runs again once the camera is back on, when
        // overlayRef is empty and must not be dereferenced.
        if (calls++ == 0) {
            Rt().DestroyImmediate(*overlayRef);
            camera_->SetEnabled(false);
        }
    });
    // Neither camera drew: the screen keeps the black of the frame's start.
    ExpectColor(DrawAndRead().AtScreenPoint(270, 480), {0, 0, 0});
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(overlayRef);
    camera_->SetEnabled(true);
    ExpectColor(DrawAndRead().AtScreenPoint(270, 480), {255, 0, 0});
}

TEST_F(SceneRenderingTest, CullingMaskLeavesOtherLayersOut) {
    SKIP_WITHOUT_GL();
    box_->Owner().SetLayer(5);
    // Each layer is one bit of the mask. Every bit but bit 5 is set, so the box is skipped on
    // layer 5 and drawn on layer 0.
    camera_->SetCullingMask(~(1u << 5));
    ExpectColor(DrawAndRead().AtScreenPoint(270, 480), {0, 0, 102});
    box_->Owner().SetLayer(0);
    ExpectColor(DrawAndRead().AtScreenPoint(270, 480), {255, 0, 0});
}

TEST_F(SceneRenderingTest, ScreenshotThatCannotBeWrittenIsReported) {
    SKIP_WITHOUT_GL();
    System().RequestScreenshot(DataDir() / "missing-folder" / "shot.png");
    Step();
    EXPECT_EQ(CountLogged(engine::LogType::Error, "not saved"), 1);
    // A second frame shows that a failed request is dropped, not tried again: the count stays at
    // 1.
    Step();
    EXPECT_EQ(CountLogged(engine::LogType::Error, "not saved"), 1);
}

}  // namespace
