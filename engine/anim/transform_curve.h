#pragma once

#include <string>

#include "engine/tween/keyframe_curve.h"

namespace engine::anim {

// What a TransformCurve drives on its transform: the local position, or the local rotation as
// Euler angles in degrees (applied in the order the transform uses for its Euler angles).
enum class CurveProperty { LocalPosition, LocalEulerAngles };

// Three curves over a clip's time (seconds) for the x, y and z of one local property of one
// transform below the animator's object. `path` names the way down from the animator's object,
// "Body/Hips/Torso"; an empty path is the object itself. A path that leads nowhere is skipped.
struct TransformCurve {
    std::string path;
    CurveProperty property = CurveProperty::LocalPosition;
    tween::KeyframeCurve x;
    tween::KeyframeCurve y;
    tween::KeyframeCurve z;
};

}  // namespace engine::anim
