#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Component;
class SceneObject;
class Transform;
}  // namespace engine

namespace Vessmark::Common {

// Static access to MPool's spawning for code that cannot await the manager. Each call resolves
// MPool at once; before it has registered the call writes "[Pool]: Action failed. MPool is not
// initialized.", does nothing and spawns return null.
class Pool {
public:
    Pool() = delete;

    static engine::Transform* Spawn(const engine::Transform& target);
    static engine::Transform* Spawn(const engine::SceneObject& target);
    static engine::Transform* Spawn(const engine::Transform& target, glm::vec3 position,
                                    glm::quat rotation);
    static engine::Transform* Spawn(const engine::SceneObject& target, glm::vec3 position,
                                    glm::quat rotation);
    static engine::Transform* Spawn(const engine::Transform& target, glm::vec3 position,
                                    glm::quat rotation, engine::Transform& parent);
    static engine::Transform* Spawn(const engine::SceneObject& target, glm::vec3 position,
                                    glm::quat rotation, engine::Transform& parent);
    static engine::Transform* Spawn(const engine::Transform& target, engine::Transform& parent,
                                    glm::vec3 localPosition, glm::quat localRotation);
    static engine::Transform* Spawn(const engine::SceneObject& target, engine::Transform& parent,
                                    glm::vec3 localPosition, glm::quat localRotation);
    static void Despawn(engine::SceneObject& target);
    static void Despawn(engine::Component& target);
};

}  // namespace Vessmark::Common
