#pragma once

#include "app/look/color_scheme_settings.h"

namespace engine {
class Light;
class RenderSettings;
}  // namespace engine

// Reading and writing the four groups of a scene's look. The light's parts are left out when
// there is no light.

LightSettings CaptureLight(const engine::Light& light);
EnvironmentLightSettings CaptureEnvironment(const engine::RenderSettings& scene);
ShadowsSettings CaptureShadows(const engine::Light* light, const engine::RenderSettings& scene);
FogSettings CaptureFog(const engine::RenderSettings& scene);

// The light's rotation from the Euler angles, its colour, intensity and bounce intensity.
void ApplyLight(engine::Light& light, const LightSettings& settings);
// The skybox material and the ambient intensity.
void ApplyEnvironment(engine::RenderSettings& scene, const EnvironmentLightSettings& settings);
// The baked shadows' colour, and the light's shadow strength and kind.
void ApplyShadows(engine::Light* light, engine::RenderSettings& scene,
                  const ShadowsSettings& settings);
// Fog on or off, its colour, density, mode, start and end.
void ApplyFog(engine::RenderSettings& scene, const FogSettings& settings);
