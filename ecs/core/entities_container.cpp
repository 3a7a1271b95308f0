/*
 * Keeps the list of registered entities and announces each change through a command, after the
 * list and the entity's stored place have been updated.
 */
#include "ecs/core/entities_container.h"

#include <utility>

#include "ecs/core/entity.h"

namespace RxECS::Core {

// An entity knows its place in the list while it is registered here.
void EntitiesContainer::RegisterEntity(Entity& entity) {
    if (entity.registeredPlace_ == kNoPlace) {
        entity.registeredPlace_ = registeredEntities_.Add(&entity);
        // The place is already set, so a handler that registers the entity again changes nothing.
        EntityRegistered.Execute(&entity);
    }
}

void EntitiesContainer::UnregisterEntity(Entity& entity) {
    if (entity.registeredPlace_ != kNoPlace) {
        // The place is cleared before the handlers run, so they see the entity as unregistered.
        registeredEntities_.Remove(std::exchange(entity.registeredPlace_, kNoPlace));
        EntityUnregistered.Execute(&entity);
    }
}

void EntitiesContainer::UpdateEntityRegistration(Entity& entity) {
    if (entity.registeredPlace_ != kNoPlace) {
        EntityRegistrationUpdated.Execute(&entity);
    }
}

std::vector<Entity*> EntitiesContainer::GetAllEntitiesWithComponent(
    std::type_index componentType) const {
    // A separate list, so callers can change registrations while walking it.
    std::vector<Entity*> entities;
    for (Entity* entity : registeredEntities_) {
        if (entity->EnabledComponents().Contains(componentType)) {
            entities.push_back(entity);
        }
    }
    return entities;
}

}  // namespace RxECS::Core
