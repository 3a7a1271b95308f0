#pragma once

#include <cstdint>
#include <vector>

#include "app/config/enums.h"
#include "app/config/records.h"
#include "ecs/core/entity_component.h"
#include "engine/anim/animator.h"
#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/graphics/material_property_block.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/nav/nav_agent.h"
#include "engine/rx/command.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observable_value.h"
#include "engine/tween/tween_handle.h"

class CBullet;
class CHealthBarView;
class CWeapon;

// A fighting unit of either side. Its state is its target, its running subscriptions and
// tweens, and its hit points; every number comes from its statistics.
class CRecruit final : public RxECS::Core::EntityComponent<CRecruit> {
public:
    engine::Ref<engine::Transform> tr;
    // Set on the template: the visual body; its scale carries the statistics' scale.
    engine::Ref<engine::Transform> bodyTr;
    // Given a first target, or chosen as one; cleared when it has no target or no opponent.
    bool isFighting = false;
    float distToTarget = 0.0f;
    // What is left of the current attack cycle: the wait before the next chase.
    float inAttackDuration = 0.0f;
    engine::rx::ObservableValue<engine::Ref<CRecruit>> target;
    // The target is within reach: start attacking.
    engine::rx::Command<engine::rx::Unit> StartAttackTarget;
    // The money one hit of this unit earned.
    engine::rx::Command<float> MoneyForHit;
    ESide side = ESide::enemy;
    // Set on the template: the statistics the unit starts with.
    UnitStats templateStats;
    // The unit's statistics: its own template's until the battle hands out others, which are
    // records of the configuration. Compared by identity, so every hand-out re-initialises.
    engine::rx::ObservableValue<const UnitStats*> stats{nullptr};
    // Set on the template: the weapon models under the unit.
    std::vector<engine::Ref<CWeapon>> weapons;
    engine::Ref<CWeapon> curWeapon;
    engine::rx::ObservableValue<float> curHp{0.0f};
    // For an enemy: the money killing it pays in total, and what its hits have paid so far.
    float moneyForKill = 0.0f;
    float hitMoneyBuffer = 0.0f;
    std::int32_t lifeTimeMoney = 0;
    // Set on the template: the colour a dead unit takes.
    engine::Color grayColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Color startBColor = engine::Color::White();
    engine::Color startEColor = engine::Color::Black();
    // Set on the template: the body's renderer, whose material gives the start colours, and
    // the renderers of every body part (it among them), which show the unit's colours.
    engine::Ref<engine::MeshRenderer> renderer;
    std::vector<engine::Ref<engine::MeshRenderer>> bodyRenderers;
    engine::MaterialPropertyBlock materialBlock;
    // Set on the template.
    engine::Ref<engine::anim::Animator> anim;
    // The first health bar in the unit or under it, taken at creation.
    engine::Ref<CHealthBarView> healthBar;
    engine::Ref<engine::nav::NavAgent> agent;

    engine::rx::Command<engine::rx::Unit> IdleAnim;
    engine::rx::Command<engine::rx::Unit> RunAnim;
    engine::rx::Command<engine::rx::Unit> AttackAnim;
    engine::rx::Command<engine::rx::Unit> WinAnim;
    // The death announcement.
    engine::rx::Command<engine::rx::Unit> Die;
    // The unit's weapon has arrived from the grid.
    engine::rx::Command<engine::rx::Unit> ShowWeapon;

    engine::tween::TweenHandle blinkTween;
    // The latest pending hits; every pending one is in pendingHits.
    engine::tween::TweenHandle meleeAttackTween;
    engine::tween::TweenHandle rangeAttackTween;
    // Every hit started and not yet landed. A ranged hit can take longer than an attack cycle,
    // so several may be pending; all are cancelled together.
    std::vector<engine::tween::TweenHandle> pendingHits;
    engine::tween::TweenHandle waitingNextTween;
    // The projectiles this unit has shot, each reused once its flight is over; they belong to
    // the level and read null once it is gone.
    std::vector<engine::Ref<CBullet>> bullets;
    // The attack rhythm: the next attack step, every attackPeriod seconds.
    engine::tween::TweenHandle attackDisp;
    float attackPeriod = 0.0f;
    // When the next attack step is due, in unscaled seconds.
    double nextAttackTime = 0.0;
    // Each frame while set: the chase towards the target, and the attack cycle's countdown.
    bool runToTarget = false;
    bool countingDownAttack = false;
    // The subscription to the target's death.
    engine::rx::Disposable targetDisp;

    // The statistics now in force: the handed-out record, else the template's.
    const UnitStats& Stats() const {
        return stats.Value() != nullptr ? *stats.Value() : templateStats;
    }

protected:
    void OnComponentCreation() override;
};
