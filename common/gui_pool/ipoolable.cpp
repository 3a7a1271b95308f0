/*
 * Passes spawn and unspawn notices on to the poolable components of an item.
 */
#include "common/gui_pool/ipoolable.h"

#include "engine/core/scene_object.h"

namespace Vessmark::Common::GuiPooling {

void PoolableUtils::NotifySpawn(engine::SceneObject& root) {
    for (IPoolable* poolable : root.GetComponentsInChildren<IPoolable>(true)) {
        poolable->OnSpawn();
    }
}

void PoolableUtils::NotifyUnspawn(engine::SceneObject& root) {
    // Inactive parts count too, so this also works after Pool::Unspawn has switched the item off.
    for (IPoolable* poolable : root.GetComponentsInChildren<IPoolable>(true)) {
        poolable->OnUnspawn();
    }
}

}  // namespace Vessmark::Common::GuiPooling
