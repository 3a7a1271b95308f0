#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "common/managers/manager.h"
#include "engine/core/ref.h"
#include "engine/pool/spawn_pool.h"

namespace engine {
class Component;
class SceneObject;
class Transform;
}  // namespace engine

namespace Vessmark::Common {

// Holds the main scene's two spawn pools, the effect pool "SpawnPool" and the GUI pool "GuiPool",
// and spawns and despawns on the effect pool. It registers inside its enable when both pools are
// set; a missing one aborts its registration. Each spawn returns the spawned instance's
// transform, or null when the effect pool is gone.
class MPool final : public Manager<MPool> {
public:
    engine::SpawnPool* SpawnPool() const { return _spawnPool.Get(); }
    engine::SpawnPool* GUIPool() const { return _guiPool.Get(); }
    // Scene values, set while the scene is built.
    void SetSpawnPool(engine::SpawnPool* pool) { _spawnPool = pool; }
    void SetGUIPool(engine::SpawnPool* pool) { _guiPool = pool; }

    // At the template's own pose.
    engine::Transform* Spawn(const engine::Transform& target);
    engine::Transform* Spawn(const engine::SceneObject& target);
    // At a world pose.
    engine::Transform* Spawn(const engine::Transform& target, glm::vec3 position,
                             glm::quat rotation);
    engine::Transform* Spawn(const engine::SceneObject& target, glm::vec3 position,
                             glm::quat rotation);
    // At a world pose, under `parent`.
    engine::Transform* Spawn(const engine::Transform& target, glm::vec3 position,
                             glm::quat rotation, engine::Transform& parent);
    engine::Transform* Spawn(const engine::SceneObject& target, glm::vec3 position,
                             glm::quat rotation, engine::Transform& parent);
    // At the template's pose, then under `parent` (keeping the world pose), then at exactly
    // this local position and local rotation.
    engine::Transform* Spawn(const engine::Transform& target, engine::Transform& parent,
                             glm::vec3 localPosition, glm::quat localRotation);
    engine::Transform* Spawn(const engine::SceneObject& target, engine::Transform& parent,
                             glm::vec3 localPosition, glm::quat localRotation);

    void Despawn(engine::SceneObject& target);
    // Moves the instance under the effect pool's object, then hands it back to the pool. An
    // instance the pool did not hand out is refused with an error line and left where it is.
    void Despawn(engine::Component& target);

protected:
    engine::Task<> ManagerInitialization() override;

private:
    // The effect pool, or null after an error line.
    engine::SpawnPool* EffectPool() const;

    engine::Ref<engine::SpawnPool> _spawnPool;
    engine::Ref<engine::SpawnPool> _guiPool;
};

}  // namespace Vessmark::Common
