#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/fwd.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/rx/command.h"
#include "engine/rx/disposable_group.h"
#include "engine/rx/time_base.h"
#include "engine/tween/ease.h"
#include "engine/ui/fwd.h"

namespace Vessmark::Gui {

class RewardFX;

// A reward-collection effect: icons pop up around a point one after another, float up, then fly
// to a target while shrinking and fading, each raising OnTargetHit as it arrives.
//
// Timeline of one spawn of n icons (icon i from 0):
//   spawnTime * i / n                      icon i starts growing to startScale - i * scaleStep
//   + scaleTime                            it floats up by floatDistance
//   + floatTime                            it flies to the target over moveToTargetTime,
//                                          fading out over the flight's last fadeOutTime
//   scaleTime + spawnTime                  OnMoveAnimationStarted, once per spawn
//   scaleTime + spawnTime + floatTime
//     + moveToTargetTime                   OnComplete, once per spawn
// Icons are made from rewardPrefab under rewardParent when no free one is left and are never
// destroyed by the animator: the pool grows to the most icons in flight at once, and a busy icon
// is never taken. Disabling the animator drops the pending commands; icons in flight go on.
class RewardAnimator final : public engine::Behaviour {
public:
    // Scales past the icon count where startScale - i * scaleStep would reach 0 stay at this,
    // so late icons neither vanish nor turn mirrored.
    static constexpr float kMinIconScale = 0.1f;

    // Tweens and timers run on real time; the timers' clock is chosen when the animator is
    // created.
    bool ignoreTimeScale = false;
    // Icons per spawn when the call gives no count.
    int rewardNumber = 0;
    engine::Ref<const engine::SceneObject> rewardPrefab;
    engine::Ref<engine::ui::RectTransform> rewardParent;
    // Where the icons of the first form of SpawnReward fly.
    engine::Ref<engine::ui::RectTransform> target;
    float spawnRadius = 0.5f;
    float spawnTime = 1.0f;
    float startScale = 1.8f;
    float scaleStep = 0.1f;
    float scaleTime = 0.3f;
    float floatDistance = 0.2f;
    float floatTime = 0.3f;
    float moveToTargetTime = 0.8f;
    float fadeOutTime = 0.1f;
    float finalScale = 0.5f;
    // Added to the target's position in the second form of SpawnReward.
    glm::vec3 targetOffset{0.0f};
    // The shrink's ease during the flight.
    engine::tween::Ease scaleEasing = engine::tween::kDefaultEase;

    engine::Signal<> OnTargetHit;
    engine::rx::Command<> OnComplete;
    engine::rx::Command<> OnMoveAnimationStarted;

    // `count` icons (rewardNumber without one) around `position`, an anchored position under
    // rewardParent; they float up in world space and fly to `target`.
    void SpawnReward(std::optional<int> count = std::nullopt, glm::vec2 position = {0.0f, 0.0f});
    // `count` icons around a world position; they float up in rewardParent's space and fly to
    // `flyTo`'s position plus targetOffset.
    void SpawnReward(glm::vec3 worldPosition, int count, engine::Transform& flyTo);

    // Every icon made so far, in the order they were made.
    const std::vector<engine::Ref<RewardFX>>& Pool() const { return pool; }

protected:
    void OnObjectCreated() override;
    void OnObjectDisabled() override;

private:
    // Where one spawn's icons go after their scale-in.
    struct Flight {
        engine::Ref<engine::Transform> target;
        glm::vec3 offset{0.0f};
        bool floatInWorld = true;
    };

    // The scale icon `index` of a spawn grows to.
    float IconScale(int index) const;
    // False, with an error line, for a count or a setting that is not a finite number (times
    // and counts below 0 among them) and when the animator lacks what a spawn needs.
    bool CanSpawn(int count) const;
    void StartCommandTimers();
    // Up to `count` free icons, made when missing, marked busy, scaled to 0 and shown.
    std::vector<RewardFX*> TakeIcons(int count);
    RewardFX* MakeIcon();
    void ScaleIn(RewardFX& icon, int index, int count, const Flight& flight);
    void FloatUp(RewardFX& icon, const Flight& flight);
    void FlyToTarget(RewardFX& icon, const Flight& flight);
    void Arrive(RewardFX& icon);

    engine::rx::DisposableGroup _lifetimeDisposables;
    std::vector<engine::Ref<RewardFX>> pool;
    engine::rx::TimeBase scheduler = engine::rx::TimeBase::Scaled;
};

}  // namespace Vessmark::Gui
