/*
 * Copies a scene's look between the engine objects and plain settings structs, in both directions.
 * Each Capture function has an Apply function that writes back the same properties, so applying a
 * captured struct restores what was read. A property added to one side must be added to the other,
 * or a restored scene keeps the last scheme's value for it. No state is kept between calls.
 */
#include "app/look/scene_look.h"

#include "engine/core/transform.h"
#include "engine/graphics/light.h"
#include "engine/graphics/material.h"
#include "engine/graphics/render_settings.h"

LightSettings CaptureLight(const engine::Light& light) {
    LightSettings settings;
    settings.LightAngle = light.GetTransform().EulerAngles();
    settings.LightColor = light.GetColor();
    settings.LightIntensity = light.Intensity();
    settings.LightIndirectMultiplier = light.BounceIntensity();
    return settings;
}

EnvironmentLightSettings CaptureEnvironment(const engine::RenderSettings& scene) {
    EnvironmentLightSettings settings;
    settings.SkyBoxMaterial = scene.Skybox();
    settings.AmbientIntensity = scene.AmbientIntensity();
    return settings;
}

// Takes a pointer where CaptureLight takes a reference, because the shadow colour belongs to the
// scene and is worth reading without a light. The strength and type then keep the defaults of
// ShadowsSettings.
ShadowsSettings CaptureShadows(const engine::Light* light, const engine::RenderSettings& scene) {
    ShadowsSettings settings;
    settings.ShadowsColor = scene.SubtractiveShadowColor();
    if (light != nullptr) {
        settings.ShadowsStrength = light->ShadowStrength();
        settings.ShadowsType = light->Shadows();
    }
    return settings;
}

FogSettings CaptureFog(const engine::RenderSettings& scene) {
    FogSettings settings;
    settings.Fog = scene.Fog();
    settings.FogColor = scene.FogColor();
    settings.FogDensity = scene.FogDensity();
    settings.FogMode = scene.GetFogMode();
    settings.FogStart = scene.FogStartDistance();
    settings.FogEnd = scene.FogEndDistance();
    return settings;
}

void ApplyLight(engine::Light& light, const LightSettings& settings) {
    light.GetTransform().SetEulerAngles(settings.LightAngle);
    light.SetColor(settings.LightColor);
    light.SetIntensity(settings.LightIntensity);
    light.SetBounceIntensity(settings.LightIndirectMultiplier);
}

void ApplyEnvironment(engine::RenderSettings& scene, const EnvironmentLightSettings& settings) {
    scene.SetSkybox(settings.SkyBoxMaterial.Get());
    scene.SetAmbientIntensity(settings.AmbientIntensity);
}

// Mirrors CaptureShadows: without a light the scene's shadow colour is still written, and the
// strength and type are skipped.
void ApplyShadows(engine::Light* light, engine::RenderSettings& scene,
                  const ShadowsSettings& settings) {
    scene.SetSubtractiveShadowColor(settings.ShadowsColor);
    if (light != nullptr) {
        light->SetShadowStrength(settings.ShadowsStrength);
        light->SetShadows(settings.ShadowsType);
    }
}

void ApplyFog(engine::RenderSettings& scene, const FogSettings& settings) {
    // The remaining values are written even when fog is switched off, so no value of an earlier
    // look is left behind for a later switch-on.
    scene.SetFog(settings.Fog);
    scene.SetFogColor(settings.FogColor);
    scene.SetFogDensity(settings.FogDensity);
    scene.SetFogMode(settings.FogMode);
    scene.SetFogStartDistance(settings.FogStart);
    scene.SetFogEndDistance(settings.FogEnd);
}
