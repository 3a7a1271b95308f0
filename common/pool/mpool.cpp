#include "common/pool/mpool.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/pool/spawn_pool.h"

namespace Vessmark::Common {

engine::Task<> MPool::ManagerInitialization() {
    // Both are tested, so two missing pools give both pairs of lines.
    for (const engine::Ref<engine::SpawnPool>* pool : {&_guiPool, &_spawnPool}) {
        if (!*pool) {
            OwningRuntime().Log().Error("SpawnPool not stated!");
            OwningRuntime().Log().Error("Initialization failed!");
            AbortRegistration();
        }
    }
    // Nothing here waits, so the task is already complete; a missing pool is signalled through
    // AbortRegistration, not through the task.
    return engine::CompletedTask();
}

// Looked up on each use, because the pool can go away after the start-up check has passed.
engine::SpawnPool* MPool::EffectPool() const {
    engine::SpawnPool* pool = _spawnPool.Get();
    if (pool == nullptr) {
        OwningRuntime().Log().Error(
            "[MPool]: The effect pool is missing; nothing was spawned or despawned.");
    }
    return pool;
}

engine::Transform* MPool::Spawn(const engine::Transform& target) {
    return Spawn(target.Owner());
}

engine::Transform* MPool::Spawn(const engine::SceneObject& target) {
    engine::SpawnPool* pool = EffectPool();
    return pool != nullptr ? pool->Spawn(target) : nullptr;
}

engine::Transform* MPool::Spawn(const engine::Transform& target, glm::vec3 position,
                                glm::quat rotation) {
    return Spawn(target.Owner(), position, rotation);
}

engine::Transform* MPool::Spawn(const engine::SceneObject& target, glm::vec3 position,
                                glm::quat rotation) {
    engine::SpawnPool* pool = EffectPool();
    return pool != nullptr ? pool->Spawn(target, position, rotation) : nullptr;
}

engine::Transform* MPool::Spawn(const engine::Transform& target, glm::vec3 position,
                                glm::quat rotation, engine::Transform& parent) {
    return Spawn(target.Owner(), position, rotation, parent);
}

engine::Transform* MPool::Spawn(const engine::SceneObject& target, glm::vec3 position,
                                glm::quat rotation, engine::Transform& parent) {
    engine::SpawnPool* pool = EffectPool();
    return pool != nullptr ? pool->Spawn(target, position, rotation, &parent) : nullptr;
}

engine::Transform* MPool::Spawn(const engine::Transform& target, engine::Transform& parent,
                                glm::vec3 localPosition, glm::quat localRotation) {
    return Spawn(target.Owner(), parent, localPosition, localRotation);
}

engine::Transform* MPool::Spawn(const engine::SceneObject& target, engine::Transform& parent,
                                glm::vec3 localPosition, glm::quat localRotation) {
    engine::Transform* spawned = Spawn(target);
    // The parent is set first because the local pose is relative to it. In the other order,
    // re-parenting would keep the world pose and so change the local values just set.
    if (spawned != nullptr) {
        spawned->SetParent(&parent);
        spawned->SetLocalPosition(localPosition);
        spawned->SetLocalRotation(localRotation);
    }
    return spawned;
}

// Forwards the object's transform, which selects the Component overload, so both forms share the
// same steps.
void MPool::Despawn(engine::SceneObject& target) {
    Despawn(target.GetTransform());
}

void MPool::Despawn(engine::Component& target) {
    engine::SpawnPool* pool = EffectPool();
    if (pool == nullptr) {
        return;
    }
    // Whichever component is passed, its object's transform identifies the instance.
    engine::Transform& instance = target.GetTransform();
    // Re-parenting first would move an instance the pool then refuses.
    if (pool->IsSpawned(instance)) {
        instance.SetParent(&pool->GetTransform());
    }
    // Also called for an instance that is not spawned, so that the pool itself refuses and reports
    // it.
    pool->Despawn(instance);
}

}  // namespace Vessmark::Common
