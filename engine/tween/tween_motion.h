#pragma once

#include <cstdint>

#include <glm/vec4.hpp>

#include "engine/core/object.h"
#include "engine/tween/tween_record.h"

namespace engine::tween::detail {

// Reads the start value and works out the end value (relative ends are added to the start).
void CaptureStart(TweenRecord& record, Object* target);

// The value at `progress` in [0, 1] of loop `loop` (from 0): the loop mode picks the direction
// and the offset, the ease shapes the progress, the motion the path.
glm::vec4 Evaluate(const TweenRecord& record, std::int64_t loop, float progress);

// The punch offset, as a fraction of the punch, at eased progress u: `vibrato` oscillations
// whose size falls linearly to 0 at the end. Swings back past the start are `elasticity`
// (0 to 1) as large as the swings towards the punch.
float PunchWave(float u, int vibrato, float elasticity);
// The height, as a fraction of the jump power, at eased progress u of `jumps` equal parabolic
// arcs; 0 at the start, the end and between the jumps.
float JumpArc(float u, int jumps);

}  // namespace engine::tween::detail
