/*
 * Caches the weapon's transform and an animator looked up through its children.
 */
#include "gameplay/battle/c_weapon.h"

#include "engine/core/scene_object.h"

void CWeapon::OnComponentCreation() {
    tr = &GetTransform();
    anim = Owner().GetComponentInChildren<engine::anim::Animator>(true);
}
