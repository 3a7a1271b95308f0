/*
 * Builds tween records in the Runtime's TweenManager and returns handles made of the manager and
 * the record's id. Tweens of an object's property all pass through Make, which stores the target,
 * the access table, the end value and the motion; float tweens, delayed calls and sequences have
 * no target and are set up directly. No property is read or written here: the playback captures
 * the start value later, so extra settings such as an axis mask or a jump count are put on the
 * record straight after it is made. Killing and rewinding by object are passed on to the manager.
 */
#include "engine/tween/tweens.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/transform_properties.h"
#include "engine/tween/tween_property.h"

namespace engine::tween {

using detail::Motion;
using detail::Written;
namespace properties = transform_properties;

namespace {

// Fills `id` as well as returning the record, because callers need the id to build the handle. The
// reference stays good while more tweens are made, since the pool never moves a record. A duration
// of 0 is valid: such a tween plays one loop and reaches its end as soon as its delay is over.
detail::TweenRecord& NewRecord(TweenManager& manager, TweenId& id, Written written,
                               float duration) {
    id = manager.Create();
    detail::TweenRecord& record = *manager.Editable(id);
    record.written = written;
    record.duration = manager.TimeOrZero("duration", duration);
    return record;
}

// The settings of a tween just made, which is always running and top-level.
detail::TweenRecord& RecordOf(const Tween& tween) {
    return *tween.Manager()->Editable(tween.Id());
}

// `end` is stored as given, because a relative end can only be added once the start value is
// known. The target is held through a Ref that playback checks before each write, so a lost target
// stops the tween.
Tween Make(Object& target, const PropertyAccess& property, glm::vec4 end, float duration,
           Motion motion = Motion::Interpolate) {
    TweenManager& manager = target.OwningRuntime().Service<TweenManager>();
    TweenId id;
    detail::TweenRecord& record = NewRecord(manager, id, Written::Target, duration);
    record.target = Ref<Object>(&target);
    // Only the address is kept, so the table must outlive the tween.
    record.access = &property;
    record.end = end;
    record.motion = motion;
    return Tween(manager, id);
}

Tween MakeAxisMove(Transform& target, const PropertyAccess& property, Axis axis, float value,
                   float duration) {
    glm::vec4 end(0.0f);
    const int index = static_cast<int>(axis);
    end[index] = value;
    Tween tween = Make(target, property, end, duration);
    // An index of 2 gives 0b100, in place of the default 0b111 that covers all three axes. The
    // zeros left in `end` for the other axes are therefore not written.
    RecordOf(tween).axisMask = static_cast<std::uint8_t>(1u << index);
    return tween;
}

Tween MakeJump(Transform& target, const PropertyAccess& property, glm::vec3 position, float power,
               int jumps, float duration) {
    Tween tween = Make(target, property, glm::vec4(position, 0.0f), duration, Motion::Jump);
    detail::TweenRecord& record = RecordOf(tween);
    record.jumpPower = power;
    // A count of 0 or less becomes 1, so there is at least one arc to divide the progress into.
    record.jumpCount = std::max(jumps, 1);
    return tween;
}

// The path decides the form of the stored value. A quaternion cannot hold whole turns, so 360
// degrees on the shortest path ends at the same orientation as 0.
Tween MakeRotation(Transform& target, bool local, glm::vec3 eulerDegrees, float duration,
                   RotationPath path) {
    if (path == RotationPath::Shortest) {
        return Make(target, local ? properties::kLocalRotation : properties::kRotation,
                    PackQuaternion(Transform::FromEulerDegrees(eulerDegrees)), duration);
    }
    // The angles stay plain numbers here, so 720 remains 720 and is interpolated as two full
    // turns.
    return Make(target, local ? properties::kLocalEulerAngles : properties::kEulerAngles,
                glm::vec4(eulerDegrees, 0.0f), duration);
}

}  // namespace

Tween PropertyTo(Object& target, const PropertyAccess& property, glm::vec4 end, float duration) {
    return Make(target, property, end, duration);
}

Tween MoveTo(Transform& target, glm::vec3 position, float duration) {
    return Make(target, properties::kPosition, glm::vec4(position, 0.0f), duration);
}

Tween MoveLocalTo(Transform& target, glm::vec3 localPosition, float duration) {
    return Make(target, properties::kLocalPosition, glm::vec4(localPosition, 0.0f), duration);
}

Tween MoveAxisTo(Transform& target, Axis axis, float value, float duration) {
    return MakeAxisMove(target, properties::kPosition, axis, value, duration);
}

Tween MoveLocalAxisTo(Transform& target, Axis axis, float value, float duration) {
    return MakeAxisMove(target, properties::kLocalPosition, axis, value, duration);
}

Tween RotateTo(Transform& target, glm::quat rotation, float duration) {
    return Make(target, properties::kRotation, PackQuaternion(rotation), duration);
}

Tween RotateTo(Transform& target, glm::vec3 eulerDegrees, float duration, RotationPath path) {
    return MakeRotation(target, false, eulerDegrees, duration, path);
}

Tween RotateLocalTo(Transform& target, glm::quat localRotation, float duration) {
    return Make(target, properties::kLocalRotation, PackQuaternion(localRotation), duration);
}

Tween RotateLocalTo(Transform& target, glm::vec3 localEulerDegrees, float duration,
                    RotationPath path) {
    return MakeRotation(target, true, localEulerDegrees, duration, path);
}

Tween ScaleTo(Transform& target, glm::vec3 localScale, float duration) {
    return Make(target, properties::kLocalScale, glm::vec4(localScale, 0.0f), duration);
}

Tween ScaleTo(Transform& target, float uniformScale, float duration) {
    return ScaleTo(target, glm::vec3(uniformScale), duration);
}

Tween PunchScale(Transform& target, glm::vec3 punch, float duration, int vibrato,
                 float elasticity) {
    // With Motion::Punch, `end` carries the size of the swing, not a scale to finish at.
    Tween tween =
        Make(target, properties::kLocalScale, glm::vec4(punch, 0.0f), duration, Motion::Punch);
    detail::TweenRecord& record = RecordOf(tween);
    record.vibrato = std::max(vibrato, 1);
    // An elasticity of 1.5 becomes 1 and -0.5 becomes 0, the range PunchWave expects.
    record.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return tween;
}

Tween JumpTo(Transform& target, glm::vec3 position, float power, int jumps, float duration) {
    return MakeJump(target, properties::kPosition, position, power, jumps, duration);
}

Tween JumpLocalTo(Transform& target, glm::vec3 localPosition, float power, int jumps,
                  float duration) {
    return MakeJump(target, properties::kLocalPosition, localPosition, power, jumps, duration);
}

Tween FloatTo(Runtime& runtime, std::function<float()> getter, std::function<void(float)> setter,
              float end, float duration) {
    TweenManager& manager = runtime.Service<TweenManager>();
    TweenId id;
    detail::TweenRecord& record = NewRecord(manager, id, Written::Float, duration);
    // A single float travels in x; the other components are unused padding.
    record.end = glm::vec4(end, 0.0f, 0.0f, 0.0f);
    detail::TweenExtras& extras = record.Extras();
    extras.getter = std::move(getter);
    extras.setter = std::move(setter);
    return Tween(manager, id);
}

Tween FloatFromTo(Runtime& runtime, float from, float to, float duration,
                  std::function<void(float)> setter) {
    // There is no getter to ask for a start value, so `from` is stored in the record and
    // startGiven marks it as supplied.
    Tween tween = FloatTo(runtime, nullptr, std::move(setter), to, duration);
    detail::TweenRecord& record = RecordOf(tween);
    record.from = glm::vec4(from, 0.0f, 0.0f, 0.0f);
    record.startGiven = true;
    return tween;
}

Tween CallAfter(Runtime& runtime, float seconds, std::function<void()> callback) {
    TweenManager& manager = runtime.Service<TweenManager>();
    TweenId id;
    // The wait is simply the duration of a tween that writes nothing, and the callback is its
    // completion. The call also fills `id`, which the handle below needs.
    NewRecord(manager, id, Written::Nothing, seconds).onDone = std::move(callback);
    return Tween(manager, id);
}

Sequence MakeSequence(Runtime& runtime) {
    TweenManager& manager = runtime.Service<TweenManager>();
    return Sequence(manager, manager.CreateSequence());
}

int KillTweensOf(Object& object, bool complete) {
    TweenManager* manager = object.OwningRuntime().FindService<TweenManager>();
    // Without a manager the Runtime has no tweens, so the count is 0.
    return manager != nullptr ? manager->KillTweensOf(object, complete) : 0;
}

int RewindTweensOf(Object& object) {
    TweenManager* manager = object.OwningRuntime().FindService<TweenManager>();
    return manager != nullptr ? manager->RewindTweensOf(object) : 0;
}

}  // namespace engine::tween
