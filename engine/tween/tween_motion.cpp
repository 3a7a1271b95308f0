/*
 * Turns a record's settings into the value to write at a given moment. CaptureStart has to run
 * first, as it fills `from` and `to`, which Evaluate then reads without changing the record.
 * Evaluate handles the loop's direction, then the ease, then the path, with PunchWave and JumpArc
 * supplying the offsets of the curved paths.
 */
#include "engine/tween/tween_motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/tween/tween_property.h"

namespace engine::tween::detail {

namespace {

// The rotation `delta` applied `times` times.
glm::quat Repeated(glm::quat delta, std::int64_t times) {
    const float angle = glm::angle(delta);
    if (times == 0 || angle < 1e-6f) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    return glm::angleAxis(angle * static_cast<float>(times), glm::axis(delta));
}

float EasedProgress(const TweenRecord& record, float progress) {
    if (record.extras && record.extras->curve) {
        return record.extras->curve(progress);
    }
    return ApplyEase(record.ease, progress);
}

}  // namespace

void CaptureStart(TweenRecord& record, Object* target) {
    if (!record.startGiven) {
        record.from = ReadProperty(record, target);
    }
    if (record.motion == Motion::Punch) {
        // Here `to` holds an offset from the start, not a destination; Evaluate scales it by the
        // wave.
        record.to = record.end;
        return;
    }
    if (IsQuaternion(record)) {
        // Multiplying on the right turns about the axes of the start orientation. The axis mask
        // below is skipped, since replacing single components would break a quaternion.
        record.to =
            record.relative
                ? PackQuaternion(UnpackQuaternion(record.from) * UnpackQuaternion(record.end))
                : record.end;
        return;
    }
    record.to = record.relative ? record.from + record.end : record.end;
    for (int axis = 0; axis < 3; ++axis) {
        if (!(record.axisMask & (1u << axis))) {
            // A zero difference keeps an unmasked axis still: mask 0b010, from (1, 2, 3) and end
            // (0, 5, 0) give (1, 5, 3).
            record.to[axis] = record.from[axis];
        }
    }
}

glm::vec4 Evaluate(const TweenRecord& record, std::int64_t loop, float progress) {
    // Mirrored before easing, so the way back retraces the same curve.
    if (record.loopMode == LoopMode::Yoyo && loop % 2 == 1) {
        progress = 1.0f - progress;
    }
    const float eased = EasedProgress(record, progress);
    const std::int64_t shift = record.loopMode == LoopMode::Incremental ? loop : 0;
    switch (record.motion) {
        case Motion::Punch:
            return record.from + record.to * PunchWave(eased, record.vibrato, record.elasticity);
        case Motion::Jump: {
            glm::vec4 value =
                record.from + (record.to - record.from) * (eased + static_cast<float>(shift));
            value.y += record.jumpPower * JumpArc(eased, record.jumpCount);
            return value;
        }
        case Motion::Interpolate:
            break;
    }
    // The end of a loop is written exactly, not as a sum that may be a rounding step off.
    const bool atEnd = eased == 1.0f;
    if (IsQuaternion(record)) {
        const glm::quat from = UnpackQuaternion(record.from);
        const glm::quat to = UnpackQuaternion(record.to);
        const glm::quat turned = atEnd ? to : glm::slerp(from, to, eased);
        // Each earlier loop adds one full start-to-end turn in front: with a 90 degree tween, loop
        // 2 begins at 180 degrees.
        return PackQuaternion(shift == 0 ? turned
                                         : Repeated(to * glm::inverse(from), shift) * turned);
    }
    if (atEnd && shift == 0) {
        return record.to;
    }
    return record.from + (record.to - record.from) * (eased + static_cast<float>(shift));
}

float PunchWave(float u, int vibrato, float elasticity) {
    u = std::clamp(u, 0.0f, 1.0f);
    const float wave =
        std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(std::max(vibrato, 1)) * u);
    const float swing = wave < 0.0f ? wave * std::clamp(elasticity, 0.0f, 1.0f) : wave;
    return swing * (1.0f - u);
}

float JumpArc(float u, int jumps) {
    u = std::clamp(u, 0.0f, 1.0f);
    const float x = u * static_cast<float>(std::max(jumps, 1));
    // With 2 jumps, u = 0.25 gives 0.5 and the peak height 1, while u = 0.5 gives 0, a landing.
    const float within = x - std::floor(x);
    return 4.0f * within * (1.0f - within);
}

}  // namespace engine::tween::detail
