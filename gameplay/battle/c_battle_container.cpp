/*
 * Caches the transform and, when the object has a NavMeshSurface, builds its mesh at creation.
 */
#include "gameplay/battle/c_battle_container.h"

#include "engine/core/scene_object.h"

void CBattleContainer::OnComponentCreation() {
    tr = &GetTransform();
    surface = Owner().GetComponent<engine::nav::NavMeshSurface>();
    if (surface) {
        surface->BuildNavMesh();
    }
}
