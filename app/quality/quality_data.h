#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/extensions/enum_traits.h"

// The graphics quality levels; their names are those of the engine's quality levels and the keys
// of QualityConfig.
enum class Quality : std::int32_t { Low = 0, Medium = 1, High = 2, Ultra = 3 };
enum class GeneralDownsample : std::int32_t { Native = 0, Downsample2x2 = 1, Downsample4x4 = 2 };
// Sample counts.
enum class AntiAliasing : std::int32_t {
    None = 1,
    Multisampling2x = 2,
    Multisampling4x = 4,
    Multisampling8x = 8
};
// Frames per second.
enum class TargetFps : std::int32_t { Fps30 = 30, Fps60 = 60 };

template <>
struct common::EnumTraits<Quality> {
    static constexpr std::array values{Quality::Low, Quality::Medium, Quality::High,
                                       Quality::Ultra};
};
template <>
struct common::EnumTraits<GeneralDownsample> {
    static constexpr std::array values{GeneralDownsample::Native, GeneralDownsample::Downsample2x2,
                                       GeneralDownsample::Downsample4x4};
};
template <>
struct common::EnumTraits<AntiAliasing> {
    static constexpr std::array values{AntiAliasing::None, AntiAliasing::Multisampling2x,
                                       AntiAliasing::Multisampling4x,
                                       AntiAliasing::Multisampling8x};
};
template <>
struct common::EnumTraits<TargetFps> {
    static constexpr std::array values{TargetFps::Fps30, TargetFps::Fps60};
};

inline constexpr int kQualityCount = 4;

std::string_view QualityName(Quality quality);
// The level of that name, exactly as written; none for any other text.
std::optional<Quality> QualityNamed(std::string_view name);

// What one quality level renders like. The anti-aliasing is kept but applied nowhere: the render
// target takes the engine level's multisample count.
struct QualityData {
    ::GeneralDownsample GeneralDownsample = ::GeneralDownsample::Native;
    ::AntiAliasing GeneralAntiAliasing = ::AntiAliasing::None;
    ::TargetFps GeneralTargetFps = ::TargetFps::Fps30;
    bool PostProcessEnabled = true;
};
