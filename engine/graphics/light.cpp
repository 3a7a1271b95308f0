/*
 * Checks a light's numeric settings and ties its enabled state to the RenderRegistry. The setters
 * here store a value once Accept has passed it; a refused one is logged and the previous value
 * stays.
 */
#include "engine/graphics/light.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/core/runtime.h"
#include "engine/graphics/render_registry.h"

namespace engine {

bool Light::Accept(float value, float max, const char* what) const {
    // Both ends count as inside: a shadow strength of 0 or 1 passes, 1.01 does not.
    if (std::isfinite(value) && value >= 0.0f && value <= max) {
        return true;
    }
    // Setters without a real upper limit pass the largest float, which would be noise in the
    // message, so the wording changes.
    const std::string range = max < std::numeric_limits<float>::max()
                                  ? fmt::format("lie in [0, {}]", max)
                                  : std::string("be finite and not negative");
    OwningRuntime().Log().Error(
        fmt::format("Light \"{}\": {} {} refused, it must {}", Name(), what, value, range));
    return false;
}

void Light::SetIntensity(float intensity) {
    if (Accept(intensity, std::numeric_limits<float>::max(), "intensity")) {
        intensity_ = intensity;
    }
}

void Light::SetBounceIntensity(float intensity) {
    if (Accept(intensity, std::numeric_limits<float>::max(), "bounce intensity")) {
        bounceIntensity_ = intensity;
    }
}

void Light::SetShadowStrength(float strength) {
    if (Accept(strength, 1.0f, "shadow strength")) {
        shadowStrength_ = strength;
    }
}

void Light::OnObjectEnabled() {
    OwningRuntime().Service<RenderRegistry>().Add(*this);
}

void Light::OnObjectDisabled() {
    OwningRuntime().Service<RenderRegistry>().Remove(*this);
}

}  // namespace engine
