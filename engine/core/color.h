#pragma once

#include <glm/vec4.hpp>

namespace engine {

// A linear RGBA colour with components in [0, 1] (not clamped).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    glm::vec4 ToVec4() const { return {r, g, b, a}; }
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

// Hue, saturation and value, each in [0, 1]; a hue of 1 is the same as 0. The value of an
// over-bright colour (a component above 1) is above 1 too.
struct Hsv {
    float h = 0.0f;
    float s = 0.0f;
    float v = 0.0f;
    friend constexpr bool operator==(const Hsv&, const Hsv&) = default;
};

// The hue, saturation and value of the colour's red, green and blue; alpha is not part of it.
// A grey has hue and saturation 0.
Hsv RgbToHsv(const Color& color);
// The colour of the given hue (wrapped into [0, 1)), saturation (clamped to [0, 1]) and value
// (at least 0), with the given alpha. A non-finite input counts as 0.
Color HsvToRgb(const Hsv& hsv, float alpha = 1.0f);

// Component-wise linear interpolation, t not clamped.
constexpr Color Lerp(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

}  // namespace engine
