/*
 * Forwards spawn and despawn calls to the registered MPool, so callers need not hold the manager.
 * Every method goes through WithManager, which looks the manager up afresh and runs the given
 * action on it. Without a manager, a spawn returns null and a despawn does nothing, each after an
 * error line. A spawn can also return null with a manager present, when MPool finds its effect
 * pool missing.
 */
#include "common/pool/pool.h"

#include "common/managers/managers.h"
#include "common/misc/current_runtime.h"
#include "common/pool/mpool.h"

namespace Vessmark::Common {

namespace {

// Calls `action` on the registered MPool; without one, the error line and `fallback`.
template <class Action>
auto WithManager(Action&& action) -> decltype(action(std::declval<MPool&>())) {
    // The pointer is used only within this call, so no stale manager is kept between calls.
    if (MPool* manager = Managers::Resolve<MPool>()) {
        return action(*manager);
    }
    // There is no manager to supply a Runtime here, so the line goes to the current one's log.
    common::CurrentRuntime().Log().Error("[Pool]: Action failed. MPool is not initialized.");
    // Value-initializes the action's return type: a null pointer for the spawns, and a plain
    // return for the despawns, whose actions return void.
    return decltype(action(std::declval<MPool&>()))();
}

}  // namespace

// Capturing by reference is enough, as the action runs before WithManager returns. The type of
// `target` selects the matching MPool overload.
engine::Transform* Pool::Spawn(const engine::Transform& target) {
    return WithManager([&](MPool& m) { return m.Spawn(target); });
}

engine::Transform* Pool::Spawn(const engine::SceneObject& target) {
    return WithManager([&](MPool& m) { return m.Spawn(target); });
}

engine::Transform* Pool::Spawn(const engine::Transform& target, glm::vec3 position,
                               glm::quat rotation) {
    return WithManager([&](MPool& m) { return m.Spawn(target, position, rotation); });
}

engine::Transform* Pool::Spawn(const engine::SceneObject& target, glm::vec3 position,
                               glm::quat rotation) {
    return WithManager([&](MPool& m) { return m.Spawn(target, position, rotation); });
}

engine::Transform* Pool::Spawn(const engine::Transform& target, glm::vec3 position,
                               glm::quat rotation, engine::Transform& parent) {
    return WithManager([&](MPool& m) { return m.Spawn(target, position, rotation, parent); });
}

engine::Transform* Pool::Spawn(const engine::SceneObject& target, glm::vec3 position,
                               glm::quat rotation, engine::Transform& parent) {
    return WithManager([&](MPool& m) { return m.Spawn(target, position, rotation, parent); });
}

// The parent comes before the pose here, and must stay there in the forwarded call: with the
// parent last, MPool would read the pose as a world pose.
engine::Transform* Pool::Spawn(const engine::Transform& target, engine::Transform& parent,
                               glm::vec3 localPosition, glm::quat localRotation) {
    return WithManager(
        [&](MPool& m) { return m.Spawn(target, parent, localPosition, localRotation); });
}

engine::Transform* Pool::Spawn(const engine::SceneObject& target, engine::Transform& parent,
                               glm::vec3 localPosition, glm::quat localRotation) {
    return WithManager(
        [&](MPool& m) { return m.Spawn(target, parent, localPosition, localRotation); });
}

void Pool::Despawn(engine::SceneObject& target) {
    WithManager([&](MPool& m) { m.Despawn(target); });
}

void Pool::Despawn(engine::Component& target) {
    WithManager([&](MPool& m) { m.Despawn(target); });
}

}  // namespace Vessmark::Common
