#include "common/misc/current_runtime.h"
#include "common/u/u.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

namespace tw = engine::tween;

namespace {

tw::Tween EndlessTurn(engine::SceneObject& object, glm::vec3 eulerAngles, tw::RotationPath path) {
    return tw::RotateTo(object.GetTransform(), eulerAngles, 1.0f, path)
        .WithLoops(tw::kEndlessLoops, tw::LoopMode::Incremental)
        .WithEase(tw::Ease::Linear);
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
    return tw::MoveLocalAxisTo(transform, tw::Axis::X, transform.LocalPosition().x + moveOffset,
                               time)
        .WithLoops(tw::kEndlessLoops, tw::LoopMode::Yoyo)
        .WithEase(tw::Ease::Linear);
}

tw::Tween U::Tweens::Jump(engine::SceneObject& object, float jumpHeight, float time) {
    engine::Transform& transform = object.GetTransform();
    const glm::vec3 local = transform.LocalPosition();
    const engine::Ref<engine::Transform> landed = &transform;
    return tw::JumpLocalTo(transform, {local.x, 0.0f, local.z}, jumpHeight, 1, time)
        .OnDone([landed] {
            if (landed) {
                tw::MoveAxisTo(*landed, tw::Axis::Y, 0.0f, 1.0f);
            }
        });
}

tw::Tween U::Tweens::DoPunchScale(engine::ui::RectTransform& target, float scale, float time) {
    tw::RewindTweensOf(target);
    return tw::PunchScale(target, target.LocalScale() * scale, time, 1, 1.0f);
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
