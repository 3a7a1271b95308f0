/*
 * Fills three of the marker's references from its own object at creation.
 */
#include "gameplay/battle/c_player.h"

#include "engine/core/scene_object.h"

void CPlayer::OnComponentCreation() {
    rb = Owner().GetComponent<engine::physics::RigidBody>();
    col = Owner().GetComponent<engine::physics::Collider>();
    tr = &GetTransform();
}
