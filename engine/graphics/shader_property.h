#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The identifier of a material property or keyword name ("_BaseColor"): a 32-bit FNV-1a hash of
// the name, the same in every run and every Runtime, so identifiers can be constants.
constexpr int ShaderPropertyId(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return static_cast<int>(hash);
}

// The properties the renderer reads from a material.
namespace shader_property {
inline constexpr int kBaseColor = ShaderPropertyId("_BaseColor");
inline constexpr int kColor = ShaderPropertyId("_Color");
inline constexpr int kEmissionColor = ShaderPropertyId("_EmissionColor");
inline constexpr int kCutoff = ShaderPropertyId("_Cutoff");
inline constexpr int kSrcBlend = ShaderPropertyId("_SrcBlend");
inline constexpr int kDstBlend = ShaderPropertyId("_DstBlend");
inline constexpr int kZWrite = ShaderPropertyId("_ZWrite");
// UI materials: 1 draws the graphic in grey, by luminance.
inline constexpr int kDesaturate = ShaderPropertyId("_Desaturate");
}  // namespace shader_property

}  // namespace engine
