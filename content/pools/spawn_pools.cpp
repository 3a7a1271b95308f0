/*
 * Creates the two pool objects and later hands them to the pool manager. The scene's objects hold
 * the pools and SpawnPools merely points at them, so CreateSpawnPools must run first and the
 * pointers last no longer than those objects.
 */
#include "content/pools/spawn_pools.h"

#include "common/pool/mpool.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/pool/spawn_pool.h"

namespace content {

SpawnPools CreateSpawnPools(engine::Scene& scene) {
    SpawnPools pools;
    pools.effects = &scene.CreateObject("SpawnPool").AddComponent<engine::SpawnPool>();
    pools.screens = &scene.CreateObject("GuiPool").AddComponent<engine::SpawnPool>();
    return pools;
}

Vessmark::Common::MPool& AddPoolManager(engine::SceneObject& host, const SpawnPools& pools) {
    auto& manager = host.AddComponent<Vessmark::Common::MPool>();
    manager.SetSpawnPool(pools.effects);
    manager.SetGUIPool(pools.screens);
    return manager;
}

}  // namespace content
