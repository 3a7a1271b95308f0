#pragma once

#include <typeindex>
#include <vector>

#include "common/singletons/singleton.h"
#include "ecs/core/slot_list.h"
#include "engine/rx/command.h"

namespace RxECS::Core {

class Entity;

// The registry of the registered entities: found in the scene or made on first use as a
// persistent object named after the class, one per Runtime. Its three commands tell the systems,
// synchronously and in subscription order, when an entity registers, when its enabled component
// classes have been recomputed, and when it unregisters.
class EntitiesContainer final : public Vessmark::Common::Singleton<EntitiesContainer> {
public:
    EntitiesContainer() = default;
    // The registry belongs to its Runtime; it is never copied into a template.
    EntitiesContainer(const EntitiesContainer&) = delete;
    EntitiesContainer& operator=(const EntitiesContainer&) = delete;

    engine::rx::Command<Entity*> EntityRegistered;
    engine::rx::Command<Entity*> EntityRegistrationUpdated;
    engine::rx::Command<Entity*> EntityUnregistered;

    // In insertion order; a later registration takes the place an unregistered entity left.
    const SlotList<Entity*>& RegisteredEntities() const { return registeredEntities_; }

    // Each does nothing when the entity already is (or, for the other two, is not) registered.
    void RegisterEntity(Entity& entity);
    void UnregisterEntity(Entity& entity);
    void UpdateEntityRegistration(Entity& entity);

    // A new list of the registered entities whose enabled classes include `componentType`, in
    // the order of RegisteredEntities.
    std::vector<Entity*> GetAllEntitiesWithComponent(std::type_index componentType) const;

private:
    SlotList<Entity*> registeredEntities_;
};

}  // namespace RxECS::Core
