/*
 * Guards a light's numeric settings and ties its place in the RenderRegistry to its object:
 * enabling adds it, disabling removes it. A setter stores a value only after AcceptNumber has
 * accepted it, so a refused one leaves the old setting in force.
 */
#include "engine/graphics/light.h"

#include "engine/core/number_check.h"
#include "engine/core/runtime.h"
#include "engine/graphics/render_registry.h"

namespace engine {

void Light::SetIntensity(float intensity) {
    if (AcceptNumber(*this, "intensity", intensity, NumberRange::AtLeast(0.0f))) {
        intensity_ = intensity;
    }
}

void Light::SetBounceIntensity(float intensity) {
    if (AcceptNumber(*this, "bounce intensity", intensity, NumberRange::AtLeast(0.0f))) {
        bounceIntensity_ = intensity;
    }
}

void Light::SetShadowStrength(float strength) {
    if (AcceptNumber(*this, "shadow strength", strength, NumberRange::Closed(0.0f, 1.0f))) {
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
