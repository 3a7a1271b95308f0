/*
 * Turns floats into short display text and back, and switches a material between four rendering
 * setups. Two tables drive the work: the formatter walks a scale of powers of 1000 to find a
 * divisor and suffix, and the mode switch copies one row of settings into the material. Digits are
 * written and read by the invariant_number functions, so results do not depend on the machine's
 * locale. No state is kept between calls.
 */
#include "common/misc/utils.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/misc/invariant_number.h"
#include "engine/graphics/material.h"
#include "engine/graphics/shader_property.h"

namespace Tarnwick::Common::Misc {

namespace {

// One step of the suffix scale: a value from `power` up to the next entry's power is divided by
// `power`. Entries must stay in ascending order, because the search stops at the first power above
// the value.
struct MagnitudeBand {
    float power;
    std::string_view suffix;
};

// 1000^7 and 1000^8 share "sp".
constexpr std::array<MagnitudeBand, 12> kBands = {{{1e3f, "k"},
                                                   {1e6f, "m"},
                                                   {1e9f, "b"},
                                                   {1e12f, "tr"},
                                                   {1e15f, "qa"},
                                                   {1e18f, "qu"},
                                                   {1e21f, "sp"},
                                                   {1e24f, "sp"},
                                                   {1e27f, "ot"},
                                                   {1e30f, "nn"},
                                                   {1e33f, "dc"},
                                                   {1e36f, "ud"}}};

}  // namespace

std::string Utils::FormatFloat(float value) {
    // NaN fails every comparison below, so without this test it would fall through to the "k"
    // band.
    if (std::isnan(value)) {
        return "";
    }
    // Negative values of whatever size also take this branch, so they carry no suffix.
    if (value < 100.0f) {
        return common::FormatDecimal(value, 0, 1);
    }
    if (value < 1000.0f) {
        return common::FormatDecimal(value, 0, 0);
    }
    // The value is at least 1000 here, so "k" is the lowest possible band; the size check leaves
    // anything past the last power, infinity included, in the last band. Rounding comes after the
    // choice: 2500 stays in "k", becomes 2.5 and prints as "3k".
    std::size_t band = 0;
    while (band + 1 < kBands.size() && value >= kBands[band + 1].power) {
        ++band;
    }
    return common::FormatDecimal(value / kBands[band].power, 0, 0) +
           std::string(kBands[band].suffix);
}

float Utils::StringToFloat(std::string_view value) {
    std::string text(value);
    // ParseFloat knows only '.' as the separator.
    std::replace(text.begin(), text.end(), ',', '.');
    // The sign may also follow the number ("3.25-"), though not both lead and follow it.
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    const std::size_t start = text.find_first_not_of(kBlanks);
    const std::size_t end = text.find_last_not_of(kBlanks);
    const auto isSign = [](char c) { return c == '-' || c == '+'; };
    // Blank text, a lone sign, no trailing sign or a sign at both ends: ParseFloat gets the whole
    // text and decides.
    if (start == std::string::npos || end == start || !isSign(text[end]) || isSign(text[start])) {
        return common::ParseFloat(text);
    }
    // For " 3,25-", start is 1 and end is 5, so "3.25" is parsed and then negated.
    const float magnitude = common::ParseFloat(std::string_view(text).substr(start, end - start));
    return text[end] == '-' ? -magnitude : magnitude;
}

namespace {

struct RenderModeSettings {
    int srcBlend;
    int dstBlend;
    int zWrite;
    bool alphaTest;
    bool alphaBlend;
    bool alphaPremultiply;
    int renderQueue;
};

// Indexed by Utils::BlendMode.
constexpr std::array<RenderModeSettings, 4> kRenderModes = {{
    {1, 0, 1, false, false, false, -1},
    {1, 0, 1, true, false, false, 2450},
    {5, 10, 0, false, true, false, 3000},
    {1, 10, 0, false, false, true, 3000},
}};

// Switches off as well as on, so a keyword enabled by an earlier mode does not linger beside the
// new one.
void SetKeyword(engine::Material& material, std::string_view keyword, bool on) {
    if (on) {
        material.EnableKeyword(keyword);
    } else {
        material.DisableKeyword(keyword);
    }
}

}  // namespace

void Utils::ChangeRenderMode(engine::Material& material, BlendMode mode) {
    // A negative mode turns into a huge index, so one comparison rejects both ends.
    const auto index = static_cast<std::size_t>(mode);
    if (index >= kRenderModes.size()) {
        return;
    }
    const RenderModeSettings& settings = kRenderModes[index];
    material.SetInt(engine::shader_property::kSrcBlend, settings.srcBlend);
    material.SetInt(engine::shader_property::kDstBlend, settings.dstBlend);
    material.SetInt(engine::shader_property::kZWrite, settings.zWrite);
    SetKeyword(material, "_ALPHATEST_ON", settings.alphaTest);
    SetKeyword(material, "_ALPHABLEND_ON", settings.alphaBlend);
    SetKeyword(material, "_ALPHAPREMULTIPLY_ON", settings.alphaPremultiply);
    material.SetRenderQueue(settings.renderQueue);
}

}  // namespace Tarnwick::Common::Misc
