/*
 * Builds the game's stock tweens and ends groups of tweens or subscriptions. The endless turns
 * share one helper that differs only in rotation path. The punch effects first return their target
 * to its resting state, because they start from the scale they find. Handles are tested for
 * activity before they are killed or completed, so callers can pass ones that have already
 * finished.
 */
#include "common/misc/current_runtime.h"
#include "common/u/u.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace tw = engine::tween;

namespace {

tw::Tween EndlessTurn(engine::SceneObject& object, glm::vec3 eulerAngles, tw::RotationPath path) {
    // Each loop lasts one second, so the Euler angles amount to a turn per second; linear easing
    // avoids a slowdown where loops join.
    return tw::RotateTo(object.GetTransform(), eulerAngles, 1.0f, path)
        .WithLoops(tw::kEndlessLoops, tw::LoopMode::Incremental)
        .WithEase(tw::Ease::Linear);
}

// Puts the target's tweens back to their start values and ends them, so that a new tween reads
// the resting value: a rewound tween would play again, and a punch begun on top of a running
// one would take the swollen scale as the one to come back to.
void SettleTweensOf(engine::Transform& target) {
    // The rewind must come before the kill: a killed tween can no longer restore its start value,
    // and the target would stay where it was.
    tw::RewindTweensOf(target);
    tw::KillTweensOf(target);
}

}  // namespace

tw::Tween U::Tweens::Rotate1(engine::SceneObject& object, glm::vec3 eulerAngles) {
    return EndlessTurn(object, eulerAngles, tw::RotationPath::Shortest);
}

tw::Tween U::Tweens::Rotate2(engine::SceneObject& object, glm::vec3 eulerAngles) {
    return EndlessTurn(object, eulerAngles, tw::RotationPath::Literal);
}

tw::Tween U::Tweens::MoveX1(engine::SceneObject& object, float moveOffset, float time) {
    engine::Transform& transform = object.GetTransform();
    // The end point is fixed from the local x at the time of the call: x = 2 with an offset of 3
    // swings between 2 and 5. Calling again in mid-swing would take the current x as the new base.
    return tw::MoveLocalAxisTo(transform, tw::Axis::X, transform.LocalPosition().x + moveOffset,
                               time)
        .WithLoops(tw::kEndlessLoops, tw::LoopMode::Yoyo)
        .WithEase(tw::Ease::Linear);
}

tw::Tween U::Tweens::Jump(engine::SceneObject& object, float jumpHeight, float time) {
    engine::Transform& transform = object.GetTransform();
    const glm::vec3 local = transform.LocalPosition();
    // The callback runs after the jump, when the transform may be gone, so it captures a checked
    // reference instead of a plain one.
    const engine::Ref<engine::Transform> landed = &transform;
    // Lands at local height 0 whatever the starting height, keeping local x and z; a one-second
    // move of Y to 0 then follows.
    return tw::JumpLocalTo(transform, {local.x, 0.0f, local.z}, jumpHeight, 1, time)
        .OnDone([landed] {
            if (landed) {
                tw::MoveAxisTo(*landed, tw::Axis::Y, 0.0f, 1.0f);
            }
        });
}

tw::Tween U::Tweens::DoPunchScale(engine::ui::RectTransform& target, float scale, float time) {
    // Must run before LocalScale is read below, or a punch still in progress would enlarge the
    // next one.
    SettleTweensOf(target);
    // The punch is proportional to the resting scale: 0.2 on a scale of 2 adds a punch of 0.4 per
    // axis.
    return tw::PunchScale(target, target.LocalScale() * scale, time, 1, 1.0f);
}

tw::Tween U::Tweens::PunchTextScale(engine::ui::Text& text) {
    engine::Transform& own = text.GetTransform();
    SettleTweensOf(own);
    // The parent is what gets punched, so the text scales along with it. Without a parent an empty
    // tween is returned, though the text's own tweens have already been settled.
    engine::Transform* parent = own.Parent();
    if (parent == nullptr) {
        return {};
    }
    SettleTweensOf(*parent);
    return tw::PunchScale(*parent, glm::vec3(0.1f), 0.2f, 1, 1.0f);
}

void U::Tweens::KillTweens(std::initializer_list<tw::TweenHandle> tweens) {
    for (const tw::TweenHandle& tween : tweens) {
        if (tween.IsActive()) {
            tween.Kill(false);
        }
    }
}

void U::Tweens::CompleteTweens(std::initializer_list<tw::TweenHandle> tweens) {
    for (const tw::TweenHandle& tween : tweens) {
        if (tween.IsActive()) {
            tween.Complete();
        }
    }
}

// The caller must keep the returned sequence in place of the old one, which is dead after this
// call.
tw::Sequence U::Tweens::RefreshSequence(const tw::Sequence& sequence) {
    if (sequence.IsActive()) {
        sequence.Kill(false);
    }
    return tw::MakeSequence(common::CurrentRuntime());
}

void U::Disp::KillDisp(std::initializer_list<engine::rx::Disposable> disposables) {
    for (const engine::rx::Disposable& disposable : disposables) {
        disposable.Dispose();
    }
}
