/*
 * Caches the level root's transform in tr at component creation.
 */
#include "app/levels/c_level_data.h"

#include "engine/core/scene_object.h"

void CLevelData::OnComponentCreation() {
    tr = &GetTransform();
}
