#pragma once

#include <cstdint>

namespace engine::tween {

// A slot of the tween pool and the generation the slot had when the tween was made; a tween
// that has ended moves its slot's generation on, so every id taken before reads as ended.
struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    friend constexpr bool operator==(const TweenId&, const TweenId&) = default;
};

// How a tween with more than one loop plays its later loops.
enum class LoopMode : std::uint8_t {
    // Each loop starts again from the start value.
    Restart,
    // Every other loop runs backwards, from the end value to the start value.
    Yoyo,
    // Each loop starts where the last one ended and moves by the same amount again.
    Incremental,
};

// A loop count that never ends.
inline constexpr int kEndlessLoops = -1;

enum class Axis : std::uint8_t { X, Y, Z };

// How a rotation reaches Euler angles.
enum class RotationPath : std::uint8_t {
    // The shortest turn to the rotation the angles describe.
    Shortest,
    // The Euler angles themselves are interpolated, so 0 to 720 degrees turns twice.
    Literal,
};

}  // namespace engine::tween
