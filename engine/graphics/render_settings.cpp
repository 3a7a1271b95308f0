/*
 * Holds the scene-wide look and guards its numbers: each numeric setter stores a value only when
 * AcceptNumber passes it, so a refused one leaves the former value in force. The sky and sun are
 * held through Ref and looked up on each call.
 */
#include "engine/graphics/render_settings.h"

#include "engine/core/number_check.h"
#include "engine/core/runtime.h"
#include "engine/graphics/light.h"
#include "engine/graphics/material.h"

namespace engine {

namespace {
constexpr NumberOwner kOwner{"RenderSettings", ""};
}  // namespace

// Only a reference to the runtime's logger is kept, so it must outlive these settings.
RenderSettings::RenderSettings(Runtime& runtime) : log_(runtime.Log()) {}

Material* RenderSettings::Skybox() const {
    return skybox_.Get();
}

void RenderSettings::SetSkybox(Material* material) {
    skybox_ = material;
}

Light* RenderSettings::Sun() const {
    return sun_.Get();
}

void RenderSettings::SetSun(Light* light) {
    sun_ = light;
}

void RenderSettings::SetAmbientIntensity(float intensity) {
    if (AcceptNumber(log_, kOwner, "ambient intensity", intensity, NumberRange::AtLeast(0.0f))) {
        ambientIntensity_ = intensity;
    }
}

void RenderSettings::SetFogDensity(float density) {
    if (AcceptNumber(log_, kOwner, "fog density", density, NumberRange::AtLeast(0.0f))) {
        fogDensity_ = density;
    }
}

void RenderSettings::SetFogStartDistance(float distance) {
    if (AcceptNumber(log_, kOwner, "fog start distance", distance, NumberRange::AtLeast(0.0f))) {
        fogStart_ = distance;
    }
}

// Checked on its own, not against the start, so a move from 0 and 300 to 400 and 500 can set
// either distance first.
void RenderSettings::SetFogEndDistance(float distance) {
    if (AcceptNumber(log_, kOwner, "fog end distance", distance, NumberRange::AtLeast(0.0f))) {
        fogEnd_ = distance;
    }
}

}  // namespace engine
