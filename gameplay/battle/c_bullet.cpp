/*
 * Captures the fire point at creation and hides every projectile model, so none shows until it is
 * turned on; disabling ends the spin.
 */
#include "gameplay/battle/c_bullet.h"

#include "engine/core/scene_object.h"

void CBullet::OnComponentCreation() {
    tr = &GetTransform();
    col = Owner().GetComponent<engine::physics::Collider>();
    rend = Owner().GetComponent<engine::TrailRenderer>();
    startPos = GetTransform().Position();
    for (const engine::Ref<engine::SceneObject>& view : projectileView) {
        if (view) {
            view->SetActive(false);
        }
    }
}

void CBullet::OnComponentDisable() {
    spinTween.Kill();
}
