#pragma once

#include "engine/core/color.h"
#include "engine/core/ref.h"

namespace engine {

class Light;
class Logger;
class Material;
class Runtime;

enum class FogMode { Linear, Exponential, ExponentialSquared };

// The scene's look that no single object carries: ambient light, fog, the sky and the sun. One
// per Runtime (Runtime::Service<RenderSettings>()); the renderer reads it every frame.
//
// Fog blends a surface towards the fog colour by its distance d from the camera; the part of the
// surface's own colour that remains is (end - d) / (end - start) for Linear, exp(-density * d)
// for Exponential and exp(-(density * d)^2) for ExponentialSquared, clamped to [0, 1].
class RenderSettings {
public:
    explicit RenderSettings(Runtime& runtime);

    // The light every surface receives from all sides: colour times intensity.
    Color AmbientLight() const { return ambientLight_; }
    void SetAmbientLight(Color color) { ambientLight_ = color; }
    float AmbientIntensity() const { return ambientIntensity_; }
    void SetAmbientIntensity(float intensity);

    bool Fog() const { return fog_; }
    void SetFog(bool enabled) { fog_ = enabled; }
    Color FogColor() const { return fogColor_; }
    void SetFogColor(Color color) { fogColor_ = color; }
    FogMode GetFogMode() const { return fogMode_; }
    void SetFogMode(FogMode mode) { fogMode_ = mode; }
    float FogDensity() const { return fogDensity_; }
    void SetFogDensity(float density);
    float FogStartDistance() const { return fogStart_; }
    void SetFogStartDistance(float distance);
    float FogEndDistance() const { return fogEnd_; }
    void SetFogEndDistance(float distance);

    // The skybox material; a camera that clears to the skybox fills the background with its
    // "_Color" (its base colour when it has none), else with its own background colour.
    Material* Skybox() const;
    void SetSkybox(Material* material);
    // The colour of shadows in baked lighting; kept for the look, not drawn.
    Color SubtractiveShadowColor() const { return shadowColor_; }
    void SetSubtractiveShadowColor(Color color) { shadowColor_ = color; }

    // The directional light that lights the scene; when none is set, the first active light.
    Light* Sun() const;
    void SetSun(Light* light);

    // Lighting is evaluated anew every frame, so there is nothing to recompute; the call is
    // counted so callers can be checked.
    void RefreshEnvironmentLighting() { ++environmentRefreshes_; }
    int EnvironmentRefreshes() const { return environmentRefreshes_; }

private:
    Logger& log_;
    Color ambientLight_{0.212f, 0.227f, 0.259f, 1.0f};
    float ambientIntensity_ = 1.0f;
    bool fog_ = false;
    Color fogColor_{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode_ = FogMode::ExponentialSquared;
    float fogDensity_ = 0.01f;
    float fogStart_ = 0.0f;
    float fogEnd_ = 300.0f;
    Ref<Material> skybox_;
    Color shadowColor_{0.42f, 0.478f, 0.627f, 1.0f};
    Ref<Light> sun_;
    int environmentRefreshes_ = 0;
};

}  // namespace engine
