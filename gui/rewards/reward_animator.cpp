/*
 * Sends pooled icons through a chain of tweens in which each completion starts the next step:
 * ScaleIn, FloatUp, FlyToTarget, Arrive. Both SpawnReward forms check the settings, start the
 * command timers, take icons and give each the same Flight, which carries the destination to the
 * later steps. The two commands come from timers computed from the settings, not from the icons'
 * progress. An icon's `isActive` keeps it out of other spawns from TakeIcons until ResetIcon.
 */
#include "gui/rewards/reward_animator.h"

#include <algorithm>
#include <functional>

#include "engine/core/number_check.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/rx/timers.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "gui/rewards/reward_fx.h"

namespace Vessmark::Gui {

namespace {

// Back in the pool: no tween of its own left, busy no more, invisible.
void ResetIcon(RewardFX* icon) {
    if (icon == nullptr) {
        return;
    }
    // Tweens go before the flag: a cleared `isActive` lets TakeIcons hand the icon out again, and
    // a leftover tween would then disturb its next flight.
    engine::tween::KillTweensOf(icon->Owner());
    icon->isActive = false;
    if (engine::ui::CanvasGroup* group = icon->canvasGroup.Get()) {
        group->SetAlpha(0.0f);
    }
}

// The next step of an icon's animation, run when the tween before it ends: `step` on the
// animator and the icon while both exist. An icon whose animator is gone is reset and raises
// nothing.
template <class Step>
std::function<void()> NextStep(RewardAnimator& animator, RewardFX& icon, Step step) {
    // The refs are resolved when the tween ends, not when it is set up, so an animator or icon
    // destroyed in between is noticed.
    return [self = engine::Ref<RewardAnimator>(animator), fx = engine::Ref<RewardFX>(icon), step] {
        RewardAnimator* owner = self.Get();
        RewardFX* current = fx.Get();
        if (owner != nullptr && current != nullptr) {
            step(*owner, *current);
        } else {
            ResetIcon(current);
        }
    };
}

}  // namespace

void RewardAnimator::OnObjectCreated() {
    // Read once for the timers, while the tweens read `ignoreTimeScale` as each is set up.
    // Changing the flag later moves only the tweens to the other clock.
    scheduler = ignoreTimeScale ? engine::rx::TimeBase::Real : engine::rx::TimeBase::Scaled;
}

void RewardAnimator::OnObjectDisabled() {
    _lifetimeDisposables.Clear();
}

void RewardAnimator::SpawnReward(std::optional<int> count, glm::vec2 position) {
    const int n = count.value_or(rewardNumber);
    // A count of 0 is accepted: it takes no icons, but the timers still start and both commands
    // fire.
    if (!CanSpawn(n) || !engine::AcceptNumber(*this, "position", position)) {
        return;
    }
    // Tested before the timers start, so a spawn with nowhere to fly raises no command.
    if (!target) {
        OwningRuntime().Log().Error("RewardAnimator on \"" + Owner().Name() +
                                    "\": no target to fly to");
        return;
    }
    StartCommandTimers();
    const Flight flight{target.Get(), glm::vec3(0.0f), true};
    const std::vector<RewardFX*> icons = TakeIcons(n);
    // Runs over the icons actually taken, which can be fewer than `n` when no template is set; the
    // stagger in ScaleIn still divides by `n`.
    for (int i = 0; i < static_cast<int>(icons.size()); ++i) {
        RewardFX& icon = *icons[static_cast<std::size_t>(i)];
        const glm::vec2 spread = OwningRuntime().Rand().InsideUnitCircle() * spawnRadius;
        if (engine::ui::RectTransform* rect = icon.rectTransform.Get()) {
            rect->SetAnchoredPosition(position + spread);
        }
        ScaleIn(icon, i, n, flight);
    }
}

void RewardAnimator::SpawnReward(glm::vec3 worldPosition, int count, engine::Transform& flyTo) {
    if (!CanSpawn(count) || !engine::AcceptNumber(*this, "worldPosition", worldPosition)) {
        return;
    }
    StartCommandTimers();
    const Flight flight{&flyTo, targetOffset, false};
    const std::vector<RewardFX*> icons = TakeIcons(count);
    for (int i = 0; i < static_cast<int>(icons.size()); ++i) {
        RewardFX& icon = *icons[static_cast<std::size_t>(i)];
        const glm::vec2 spread = OwningRuntime().Rand().InsideUnitCircle() * spawnRadius;
        // The spread lies in world x and y; z stays that of `worldPosition`.
        icon.GetTransform().SetPosition(worldPosition + glm::vec3(spread, 0.0f));
        ScaleIn(icon, i, count, flight);
    }
}

float RewardAnimator::IconScale(int index) const {
    // With startScale 1.8 and scaleStep 0.1, icon 0 grows to 1.8 and icon 5 to 1.3; icon 20 would
    // get -0.2 and is held at 0.1.
    return std::max(startScale - static_cast<float>(index) * scaleStep, kMinIconScale);
}

bool RewardAnimator::CanSpawn(int count) const {
    const engine::NumberRange time = engine::NumberRange::AtLeast(0.0f);
    // The chain stops at the first number refused, so the checks after it do not run. Zero passes
    // for the count and the times.
    const bool numbersAccepted =
        engine::AcceptNumber(*this, "icon count", static_cast<float>(count), time) &&
        engine::AcceptNumber(*this, "spawnTime", spawnTime, time) &&
        engine::AcceptNumber(*this, "scaleTime", scaleTime, time) &&
        engine::AcceptNumber(*this, "floatTime", floatTime, time) &&
        engine::AcceptNumber(*this, "moveToTargetTime", moveToTargetTime, time) &&
        engine::AcceptNumber(*this, "fadeOutTime", fadeOutTime, time) &&
        engine::AcceptNumber(*this, "spawnRadius", spawnRadius) &&
        engine::AcceptNumber(*this, "startScale", startScale) &&
        engine::AcceptNumber(*this, "scaleStep", scaleStep) &&
        engine::AcceptNumber(*this, "floatDistance", floatDistance) &&
        engine::AcceptNumber(*this, "finalScale", finalScale) &&
        engine::AcceptNumber(*this, "targetOffset", targetOffset);
    if (!numbersAccepted) {
        return false;
    }
    // MakeIcon dereferences `rewardParent` without a test of its own and relies on this one.
    if (!rewardParent) {
        OwningRuntime().Log().Error("RewardAnimator on \"" + Owner().Name() +
                                    "\": no reward parent to put the icons under");
        return false;
    }
    return true;
}

void RewardAnimator::StartCommandTimers() {
    // With the default times, OnMoveAnimationStarted fires at 0.3 + 1.0 = 1.3 s and OnComplete at
    // 2.4 s. The last of 5 icons starts at 0.8 s and lands at 2.2 s, so OnComplete comes after it.
    _lifetimeDisposables.Add(
        engine::rx::Timer(scaleTime + spawnTime, scheduler).Subscribe([this](engine::rx::Unit) {
            OnMoveAnimationStarted.Execute();
        }));
    _lifetimeDisposables.Add(
        engine::rx::Timer(scaleTime + spawnTime + floatTime + moveToTargetTime, scheduler)
            .Subscribe([this](engine::rx::Unit) { OnComplete.Execute(); }));
}

std::vector<RewardFX*> RewardAnimator::TakeIcons(int count) {
    std::vector<RewardFX*> icons;
    for (const engine::Ref<RewardFX>& ref : pool) {
        if (static_cast<int>(icons.size()) >= count) {
            break;
        }
        // An entry whose icon no longer exists gives null and is passed over like a busy one.
        if (RewardFX* icon = ref.Get(); icon != nullptr && !icon->isActive) {
            icons.push_back(icon);
        }
    }
    // Kept apart from the scan above, because MakeIcon appends to `pool` and that could invalidate
    // the scan's iterators.
    while (static_cast<int>(icons.size()) < count) {
        RewardFX* icon = MakeIcon();
        // Another try would fail the same way, so the spawn goes on with the icons it has.
        if (icon == nullptr) {
            break;
        }
        icons.push_back(icon);
    }
    for (RewardFX* icon : icons) {
        icon->isActive = true;
        // Scale 0 is what hides the icon while it waits out its delay in ScaleIn, since its alpha
        // is already 1.
        icon->GetTransform().SetLocalScale(glm::vec3(0.0f));
        if (engine::ui::CanvasGroup* group = icon->canvasGroup.Get()) {
            group->SetAlpha(1.0f);
        }
    }
    return icons;
}

RewardFX* RewardAnimator::MakeIcon() {
    const engine::SceneObject* prefab = rewardPrefab.Get();
    if (prefab == nullptr) {
        OwningRuntime().Log().Error("RewardAnimator on \"" + Owner().Name() +
                                    "\": no reward icon template to make icons from");
        return nullptr;
    }
    engine::SceneObject& object = OwningRuntime().Instantiate(*prefab, &rewardParent->Owner());
    object.GetTransform().SetLocalPosition(glm::vec3(0.0f));
    // glm's constructor takes w first, so this is the identity rotation.
    object.GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    object.SetActive(true);
    RewardFX& icon = object.AddComponent<RewardFX>();
    icon.Init();
    pool.emplace_back(icon);
    return &icon;
}

void RewardAnimator::ScaleIn(RewardFX& icon, int index, int count, const Flight& flight) {
    // The delay spreads the starts over spawnTime: for 1 second and 4 icons they are 0, 0.25, 0.5
    // and 0.75 s. `count` is at least 1 here, since a spawn of 0 has no icon to pass.
    const float scale = IconScale(index);
    engine::tween::ScaleTo(icon.GetTransform(), glm::vec3(scale, scale, 0.0f), scaleTime)
        .WithDelay(spawnTime * static_cast<float>(index) / static_cast<float>(count))
        .WithUnscaledTime(ignoreTimeScale)
        .OnDone(NextStep(*this, icon, [flight](RewardAnimator& animator, RewardFX& fx) {
            animator.FloatUp(fx, flight);
        }));
}

void RewardAnimator::FloatUp(RewardFX& icon, const Flight& flight) {
    // The rise is measured from where the icon stands now. floatDistance is in world units in one
    // case and in the parent's units in the other, so a scaled parent changes the height of the
    // local rise.
    engine::Transform& transform = icon.GetTransform();
    const engine::tween::Tween rise =
        flight.floatInWorld
            ? engine::tween::MoveAxisTo(transform, engine::tween::Axis::Y,
                                        transform.Position().y + floatDistance, floatTime)
            : engine::tween::MoveLocalAxisTo(transform, engine::tween::Axis::Y,
                                             transform.LocalPosition().y + floatDistance,
                                             floatTime);
    rise.WithUnscaledTime(ignoreTimeScale)
        .OnDone(NextStep(*this, icon, [flight](RewardAnimator& animator, RewardFX& fx) {
            animator.FlyToTarget(fx, flight);
        }));
}

void RewardAnimator::FlyToTarget(RewardFX& icon, const Flight& flight) {
    engine::Transform& transform = icon.GetTransform();
    // A target gone by now leaves the icon to shrink and fade where it is.
    glm::vec3 goal = transform.LocalPosition();
    // The target is looked up at launch and its position taken once, so a target that moves during
    // the flight is not followed. The point is converted to the parent's space because the move
    // below is a local one.
    if (const engine::Transform* to = flight.target.Get(); to != nullptr && rewardParent) {
        goal = rewardParent->InverseTransformPoint(to->Position() + flight.offset);
    }
    engine::tween::ScaleTo(transform, glm::vec3(finalScale), moveToTargetTime)
        .WithEase(scaleEasing)
        .WithUnscaledTime(ignoreTimeScale);
    // With a flight of 0.8 and a fade of 0.1 seconds, the fade waits 0.7 seconds and ends together
    // with the flight.
    if (engine::ui::CanvasGroup* group = icon.canvasGroup.Get()) {
        engine::tween::FadeTo(*group, 0.0f, fadeOutTime)
            .WithEase(engine::tween::Ease::InSine)
            .WithDelay(moveToTargetTime - fadeOutTime)
            .WithUnscaledTime(ignoreTimeScale);
    }
    // Only the move carries the next step; the shrink and the fade run beside it, and ResetIcon
    // removes whatever is left of them.
    engine::tween::MoveLocalTo(transform, goal, moveToTargetTime)
        .WithEase(engine::tween::Ease::InCubic)
        .WithUnscaledTime(ignoreTimeScale)
        .OnDone(NextStep(*this, icon,
                         [](RewardAnimator& animator, RewardFX& fx) { animator.Arrive(fx); }));
}

void RewardAnimator::Arrive(RewardFX& icon) {
    // A handler of OnTargetHit may destroy the icon, so it is looked up again afterwards, and
    // ResetIcon accepts null. The icon stays busy while handlers run, so a spawn made by one
    // cannot take it.
    const engine::Ref<RewardFX> arrived(icon);
    OnTargetHit.Emit();
    ResetIcon(arrived.Get());
}

}  // namespace Vessmark::Gui
