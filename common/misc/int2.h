#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "common/misc/array2d.h"

namespace Tarnwick::Common {

// A pair of signed 32-bit integers. Arithmetic wraps around on overflow instead of failing, and
// dividing by a zero component gives 0 in that component, so no operation can fail.
struct Int2 {
    std::int32_t x = 0;
    std::int32_t y = 0;

    static const Int2 zero;
    static const Int2 right;
    static const Int2 up;
    static const Int2 one;

    constexpr Int2() = default;
    constexpr Int2(std::int32_t x, std::int32_t y) : x(x), y(y) {}

    // (random integer in [0, x), random integer in [0, y)) from the engine's generator, x first.
    Int2 GetRandom() const;
    Int2 Abs() const {
        return {Wrap(x < 0 ? -std::int64_t{x} : x), Wrap(y < 0 ? -std::int64_t{y} : y)};
    }
    std::int32_t GetAmount() const { return Wrap(std::int64_t{x} * y); }

    bool CheckIfInBounds(Int2 bounds) const {
        return x >= 0 && x < bounds.x && y >= 0 && y < bounds.y;
    }
    template <class T>
    bool CheckIfInBounds(const common::Array2D<T>& bounds) const {
        return CheckIfInBounds(Int2(bounds.GetLength(0), bounds.GetLength(1)));
    }

    Int2 operator-() const { return {Wrap(-std::int64_t{x}), Wrap(-std::int64_t{y})}; }
    friend Int2 operator+(Int2 a, Int2 b) {
        return {Wrap(std::int64_t{a.x} + b.x), Wrap(std::int64_t{a.y} + b.y)};
    }
    friend Int2 operator-(Int2 a, Int2 b) {
        return {Wrap(std::int64_t{a.x} - b.x), Wrap(std::int64_t{a.y} - b.y)};
    }
    friend Int2 operator*(Int2 a, Int2 b) {
        return {Wrap(std::int64_t{a.x} * b.x), Wrap(std::int64_t{a.y} * b.y)};
    }
    friend Int2 operator/(Int2 a, Int2 b) { return {Divide(a.x, b.x), Divide(a.y, b.y)}; }
    friend Int2 operator*(Int2 a, std::int32_t b) {
        return {Wrap(std::int64_t{a.x} * b), Wrap(std::int64_t{a.y} * b)};
    }
    friend glm::vec2 operator*(Int2 a, glm::vec2 b) {
        return {static_cast<float>(a.x) * b.x, static_cast<float>(a.y) * b.y};
    }
    friend bool operator==(Int2 a, Int2 b) = default;

    operator glm::vec2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    operator glm::vec3() const { return {static_cast<float>(x), static_cast<float>(y), 0.0f}; }

    // Rich text: x in red, y in green.
    std::string ToString() const;
    // "(x:y)"
    std::string ToStringRaw() const;

private:
    static constexpr std::int32_t Wrap(std::int64_t value) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }
    // Truncates toward zero; 0 for a zero divisor.
    static constexpr std::int32_t Divide(std::int32_t a, std::int32_t b) {
        return b == 0 ? 0 : Wrap(std::int64_t{a} / b);
    }
};

inline constexpr Int2 Int2::zero{0, 0};
inline constexpr Int2 Int2::right{1, 0};
inline constexpr Int2 Int2::up{0, 1};
inline constexpr Int2 Int2::one{1, 1};

}  // namespace Tarnwick::Common
