#pragma once

// Making tweens. Each function starts a tween on its Runtime's TweenManager (see
// tween_manager.h for the rules they all follow) and returns its handle for settings and control.
// The start value is read when the tween starts moving; the end value is absolute unless the
// tween is made Relative(). Durations are in seconds; the ease is kDefaultEase (out-quad) unless
// one is chosen.

#include <functional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/color.h"
#include "engine/core/fwd.h"
#include "engine/core/property_access.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_handle.h"

namespace engine::tween {

// --- Any property ---
// A tween of `target`'s property described by `property`, which must be a table for the class
// of `target` (the module that owns the class provides it; engine/ui/ui_tweens.h uses this).
Tween PropertyTo(Object& target, const PropertyAccess& property, glm::vec4 end, float duration);

// --- Moves ---
Tween MoveTo(Transform& target, glm::vec3 position, float duration);
Tween MoveLocalTo(Transform& target, glm::vec3 localPosition, float duration);
// One coordinate of the position; the other two stay free for other code and tweens.
Tween MoveAxisTo(Transform& target, Axis axis, float value, float duration);
Tween MoveLocalAxisTo(Transform& target, Axis axis, float value, float duration);

// --- Rotations ---
// Relative() turns by `rotation` about the target's own axes (Shortest) or adds the angles
// (Literal).
Tween RotateTo(Transform& target, glm::quat rotation, float duration);
Tween RotateTo(Transform& target, glm::vec3 eulerDegrees, float duration,
               RotationPath path = RotationPath::Shortest);
Tween RotateLocalTo(Transform& target, glm::quat localRotation, float duration);
Tween RotateLocalTo(Transform& target, glm::vec3 localEulerDegrees, float duration,
                    RotationPath path = RotationPath::Shortest);

// --- Scale ---
Tween ScaleTo(Transform& target, glm::vec3 localScale, float duration);
Tween ScaleTo(Transform& target, float uniformScale, float duration);
// Swings the local scale towards start + punch and back, `vibrato` times, with the swings
// shrinking to nothing, so it ends at the start scale. `elasticity` (0 to 1) is how far the
// swings go past the start, as a share of the swings towards the punch.
Tween PunchScale(Transform& target, glm::vec3 punch, float duration, int vibrato = 10,
                 float elasticity = 1.0f);

// --- Jumps ---
// Moves to `position` in `jumps` equal hops, each rising `power` above the straight way; it
// lands exactly on `position`.
Tween JumpTo(Transform& target, glm::vec3 position, float power, int jumps, float duration);
Tween JumpLocalTo(Transform& target, glm::vec3 localPosition, float power, int jumps,
                  float duration);

// --- Values and calls ---
// From what `getter` returns at the start to `end`, written through `setter` every frame. Tie
// it (TiedTo) to the object that owns the value so it ends with it.
Tween FloatTo(Runtime& runtime, std::function<float()> getter, std::function<void(float)> setter,
              float end, float duration);
Tween FloatFromTo(Runtime& runtime, float from, float to, float duration,
                  std::function<void(float)> setter);
// Runs `callback` after `seconds`; WithUnscaledTime() waits real frame time.
Tween CallAfter(Runtime& runtime, float seconds, std::function<void()> callback);
// An empty sequence to fill with Then, With, At, Gap and calls.
Sequence MakeSequence(Runtime& runtime);

// --- By target ---
// Kills (completing them first if asked) the tweens that animate `object`, are tied to it, or,
// for a scene object, animate one of its components; a sequence counts if any of its tweens
// does. Returns how many were ended.
int KillTweensOf(Object& object, bool complete = false);
// Rewinds the same tweens; returns how many.
int RewindTweensOf(Object& object);

}  // namespace engine::tween
