#pragma once

#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "ecs/core/entity.h"
#include "ecs/core/entity_followers.h"
#include "ecs/core/slot_list.h"
#include "ecs/systems/on_entity_system.h"

namespace RxECS::Core {

// A system that follows the entities carrying an enabled component of exactly the class T (a
// subclass of T is another class) and hands it the component itself: OnComponentRegistered
// once the entity suits, OnComponentUnregistered once it no longer does. A component joins
// AffectedComponents after OnComponentRegistered and leaves it before OnComponentUnregistered.
// A destroyed component leaves AffectedComponents at once, while it is being destroyed; its
// entity stops being followed at the entity's next recomputation, without a hook, since there
// is nothing left to hand over.
template <class T>
class OnComponentSystem : public OnEntitySystem {
    static_assert(std::is_base_of_v<EntityComponent<>, T>, "T must be an entity component class");

public:
    const SlotList<T*>& AffectedComponents() const { return affectedComponents_; }

protected:
    OnComponentSystem() = default;
    OnComponentSystem(const OnComponentSystem& other) : OnEntitySystem(other) {}
    OnComponentSystem& operator=(const OnComponentSystem& other) {
        OnEntitySystem::operator=(other);
        return *this;
    }

    virtual void OnComponentRegistered(T&) {}
    virtual void OnComponentUnregistered(T&) {}

    std::vector<std::type_index> AdditionalRequiredComponents() const override {
        return {typeid(T)};
    }

    // A component system announces components, not entities.
    void OnEntityRegistered(Entity&) final {}
    void OnEntityUnregistered(Entity&) final {}

private:
    void AnnounceJoined(Entity& entity, EntityFollowers::Record& record) final {
        T* component = entity.EComponent<T>();
        if (component == nullptr) {
            return;
        }
        // Kept before the hook, so an unregistration from inside it hands the component over.
        record.component = component;
        RunHook([&] { OnComponentRegistered(*component); });
        // The hook may have made the entity leave, or leave and come back, or destroyed the
        // component.
        EntityFollowers::Record* current = entity.Followers().Find(this);
        if (current != nullptr && current->announced && current->componentPlace == kNoPlace &&
            current->component) {
            List(entity, *current);
        }
    }

    void AnnounceLeft(Entity&, EntityFollowers::Record& record) final {
        Unlist(record);
        if (EntityComponent<>* component = record.component.Get()) {
            RunHook([&] { OnComponentUnregistered(static_cast<T&>(*component)); });
        }
    }

    // Every listed component belongs to an entity in AffectedEntities.
    void ForgetFollowedComponents() final {
        for (Entity* entity : AffectedEntities()) {
            if (EntityFollowers::Record* record = entity->Followers().Find(this)) {
                Unlist(*record);
                record->componentPlace = kNoPlace;
            }
        }
        affectedComponents_.Clear();
    }

    void List(Entity& entity, EntityFollowers::Record& record) {
        T* component = static_cast<T*>(record.component.Get());
        record.componentPlace = affectedComponents_.Add(component);
        record.componentDestroying =
            component->OnDestroying([this, &entity] { DropDestroyedComponent(entity); });
    }

    void Unlist(EntityFollowers::Record& record) {
        affectedComponents_.Remove(record.componentPlace);
        record.componentDestroying.Disconnect();
    }

    // Runs while the component is being destroyed, possibly during a walk of the list, which
    // skips the freed place.
    void DropDestroyedComponent(Entity& entity) {
        if (EntityFollowers::Record* record = entity.Followers().Find(this)) {
            affectedComponents_.Remove(std::exchange(record->componentPlace, kNoPlace));
            record->componentDestroying.Disconnect();
        }
    }

    SlotList<T*> affectedComponents_;
};

}  // namespace RxECS::Core
