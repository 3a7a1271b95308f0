/*
 * Swings a finger with one endless tween sequence, which is built on the first enable, paused on
 * disable and restarted on later enables.
 */
#include "gameplay/tutorial/arrows_tutorial.h"

#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"

void ArrowsTutorial::OnObjectEnabled() {
    engine::Transform* finger = _fingerTransform.Get();
    if (finger == nullptr) {
        return;
    }
    // _distance and _speed are read only while building. With 100 and 2, a loop takes 1 s to +100,
    // 2 s to -100 and 1 s back to the middle.
    if (!_fingerAnim.IsActive()) {
        using engine::tween::Ease;
        using engine::tween::MoveLocalTo;
        _fingerAnim =
            engine::tween::MakeSequence(OwningRuntime())
                .Then(MoveLocalTo(*finger, {_distance, 0.0f, 0.0f}, _speed * 0.5f)
                          .WithEase(Ease::Linear))
                .Then(MoveLocalTo(*finger, {-_distance, 0.0f, 0.0f}, _speed).WithEase(Ease::Linear))
                .Then(
                    MoveLocalTo(*finger, {0.0f, 0.0f, 0.0f}, _speed * 0.5f).WithEase(Ease::Linear))
                .WithLoops(engine::tween::kEndlessLoops, engine::tween::LoopMode::Restart)
                .TiedTo(Owner());
    }
    _fingerAnim.Restart();
}

void ArrowsTutorial::OnObjectDisabled() {
    _fingerAnim.Pause();
    if (engine::Transform* finger = _fingerTransform.Get()) {
        finger->SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
}
