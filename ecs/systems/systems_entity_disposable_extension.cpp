/*
 * Checks both pointers, then passes the disposable to the system and returns it.
 */
#include "ecs/systems/systems_entity_disposable_extension.h"

#include "ecs/core/argument_null_error.h"
#include "ecs/core/entity.h"
#include "ecs/systems/on_entity_system.h"

namespace RxECS::Core {

engine::rx::Disposable SystemsEntityDisposableExtension::AddToEntityDisposable(
    engine::rx::Disposable disposable, OnEntitySystem* system, Entity* entity) {
    if (system == nullptr || !system->IsAlive()) {
        throw ArgumentNullError("system");
    }
    if (entity == nullptr || !entity->IsAlive()) {
        throw ArgumentNullError("entity");
    }
    // If the system is not following the entity, Dispose has already been called by the time the
    // disposable is returned.
    system->AddToEntityDisposable(*entity, disposable);
    return disposable;
}

}  // namespace RxECS::Core
