#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/graphics/render_registry.h"

namespace engine {

enum class LightShadows { None, Hard, Soft };

// A directional light: it shines along its object's forward axis with its colour times its
// intensity. The renderer lights the scene with the sun of RenderSettings, else with the first
// active light.
class Light : public Behaviour {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float Intensity() const { return intensity_; }
    // Negative or not finite values are refused with an error line (as for the setters below).
    void SetIntensity(float intensity);
    // How strongly the light counts towards indirect (bounced) light.
    float BounceIntensity() const { return bounceIntensity_; }
    void SetBounceIntensity(float intensity);
    LightShadows Shadows() const { return shadows_; }
    void SetShadows(LightShadows shadows) { shadows_ = shadows; }
    // In [0, 1]; values outside are refused.
    float ShadowStrength() const { return shadowStrength_; }
    void SetShadowStrength(float strength);

protected:
    void OnObjectEnabled() override;
    void OnObjectDisabled() override;

private:
    friend class RenderRegistry;

    Color color_ = Color::White();
    float intensity_ = 1.0f;
    float bounceIntensity_ = 1.0f;
    LightShadows shadows_ = LightShadows::Soft;
    float shadowStrength_ = 1.0f;
    RegistrySlot registrySlot_;
};

}  // namespace engine
