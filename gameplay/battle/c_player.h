#pragma once

#include "ecs/core/entity_component.h"
#include "engine/anim/animator.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/rx/command.h"
#include "engine/rx/observable_value.h"

// The level's player marker. The game has no player character of its own: the marker carries
// the fields a player would need, taken from its object when it is created, and the player
// systems follow it.
class CPlayer final : public RxECS::Core::EntityComponent<CPlayer> {
public:
    engine::Ref<engine::physics::RigidBody> rb;
    engine::Ref<engine::physics::Collider> col;
    engine::Ref<engine::Transform> tr;
    engine::rx::ObservableValue<float> Hp{0.0f};
    engine::rx::ObservableValue<float> CurrentHp{0.0f};
    engine::rx::ObservableValue<float> DPS{0.0f};
    engine::Ref<engine::physics::Collider> actionCollider;
    bool canMove = false;
    engine::rx::ObservableValue<bool> Inited{false};
    engine::Ref<engine::anim::Animator> anim;
    engine::rx::Command<> Die;

protected:
    void OnComponentCreation() override;
};
