/*
 * Guards the scene's look settings: ambient intensity and the fog numbers pass one shared check,
 * and a refused number leaves the previous one in force. The sky material and the sun are held in
 * Ref members and handed out as plain pointers, with no check on what is set.
 */
#include "engine/graphics/render_settings.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/graphics/light.h"
#include "engine/graphics/material.h"

namespace engine {

RenderSettings::RenderSettings(Runtime& runtime) : log_(runtime.Log()) {}

bool RenderSettings::AcceptNonNegative(float value, const char* what) const {
    // Infinity would pass the sign test alone, so finiteness is tested as well. Zero is accepted.
    if (std::isfinite(value) && value >= 0.0f) {
        return true;
    }
    log_.Error(fmt::format("Render settings: {} {} refused, it must be finite and not negative",
                           what, value));
    return false;
}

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
    if (AcceptNonNegative(intensity, "ambient intensity")) {
        ambientIntensity_ = intensity;
    }
}

void RenderSettings::SetFogDensity(float density) {
    if (AcceptNonNegative(density, "fog density")) {
        fogDensity_ = density;
    }
}

void RenderSettings::SetFogStartDistance(float distance) {
    if (AcceptNonNegative(distance, "fog start distance")) {
        fogStart_ = distance;
    }
}

// Each fog distance is checked by itself and not against the other, so start and end can be set in
// either order.
void RenderSettings::SetFogEndDistance(float distance) {
    if (AcceptNonNegative(distance, "fog end distance")) {
        fogEnd_ = distance;
    }
}

}  // namespace engine
