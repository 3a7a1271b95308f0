#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "common/extensions/enum_traits.h"
#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/graphics/light.h"
#include "engine/graphics/render_settings.h"

namespace engine {
class Material;
}

template <>
struct common::EnumTraits<engine::LightShadows> {
    static constexpr std::array values{engine::LightShadows::None, engine::LightShadows::Hard,
                                       engine::LightShadows::Soft};
};
template <>
struct common::EnumTraits<engine::FogMode> {
    static constexpr std::array values{engine::FogMode::Linear, engine::FogMode::Exponential,
                                       engine::FogMode::ExponentialSquared};
};

// The four groups of a scene's look that a colour scheme sets, as plain records with the values
// of a new record.

// The directional light.
struct LightSettings {
    engine::Color LightColor = engine::Color::White();
    // Euler angles in degrees.
    glm::vec3 LightAngle{0.0f, 0.0f, 0.0f};
    float LightIntensity = 1.0f;
    // The light's bounce intensity.
    float LightIndirectMultiplier = 1.0f;
};

struct EnvironmentLightSettings {
    engine::Ref<engine::Material> SkyBoxMaterial;
    float AmbientIntensity = 1.0f;
};

struct ShadowsSettings {
    engine::LightShadows ShadowsType = engine::LightShadows::Soft;
    // The scene's shadow colour for baked lighting.
    engine::Color ShadowsColor{0.42f, 0.478f, 0.627f, 1.0f};
    float ShadowsStrength = 1.0f;
};

struct FogSettings {
    bool Fog = false;
    engine::Color FogColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::FogMode FogMode = engine::FogMode::ExponentialSquared;
    float FogDensity = 0.01f;
    float FogStart = 0.0f;
    float FogEnd = 300.0f;
};

// Colours and materials for tagged objects, matched by id.
struct ImageColorScheme {
    std::string _id = "New image id";
    engine::Color _color = engine::Color::White();
    const std::string& ID() const { return _id; }
    engine::Color Color() const { return _color; }
};

struct TextColorScheme {
    std::string _id = "New text id";
    engine::Color _color = engine::Color::White();
    const std::string& ID() const { return _id; }
    engine::Color Color() const { return _color; }
};

struct RendererColorScheme {
    std::string _id = "New renderer id";
    std::vector<engine::Ref<engine::Material>> _materials;
    const std::string& ID() const { return _id; }
    const std::vector<engine::Ref<engine::Material>>& Materials() const { return _materials; }
};
