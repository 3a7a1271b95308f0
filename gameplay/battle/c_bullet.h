#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "app/config/enums.h"
#include "ecs/core/entity_component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/graphics/trail_renderer.h"
#include "engine/physics/collider.h"
#include "engine/rx/observable_value.h"
#include "engine/tween/tween_handle.h"

namespace engine {
class SceneObject;
}

// A projectile on its way from a ranged unit's weapon to its target. It is only drawn: the hit
// lands on the shooter's own timer.
class CBullet final : public RxECS::Core::EntityComponent<CBullet> {
public:
    // Set by the shooter right after the creation: the kind whose model shows.
    engine::rx::ObservableValue<EProjectile> type{EProjectile::none};
    engine::Ref<engine::Transform> tr;
    // Set by the shooter: the target, followed while it lives.
    engine::Ref<engine::Transform> targetTr;
    // The fire point: the world position at the creation (and again at each registration, so
    // a reused projectile starts where it was put).
    glm::vec3 startPos{0.0f};
    float lerpBuffer = 0.0f;
    // Set by the shooter: the flight time in seconds.
    float lerpTime = 0.0f;
    engine::Ref<engine::physics::Collider> col;
    engine::Ref<engine::TrailRenderer> rend;
    // Set on the template: one model per projectile kind, in EProjectile order.
    std::vector<engine::Ref<engine::SceneObject>> projectileView;
    // In flight: the system moves it each frame.
    bool flying = false;
    // Whether the system follows `type` already (once for the projectile's life).
    bool viewBound = false;
    // The last aim point: where the flight goes on to once the target is gone.
    glm::vec3 lastAim{0.0f};
    // The chakram's spin; ended with the flight, as it belongs to this projectile.
    engine::tween::TweenHandle spinTween;

protected:
    void OnComponentCreation() override;
    void OnComponentDisable() override;
};
