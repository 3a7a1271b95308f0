#pragma once

#include <exception>
#include <typeindex>
#include <vector>

#include "ecs/core/component_classes.h"
#include "ecs/core/entity_followers.h"
#include "ecs/core/slot_list.h"
#include "ecs/systems/base_system.h"
#include "engine/core/ref.h"
#include "engine/rx/disposable.h"
#include "engine/rx/disposable_group.h"

namespace RxECS::Core {

class EntitiesContainer;
class Entity;

// A system that follows the registered entities whose last computed enabled component classes
// include every required class and no excluded one (with no required class, every entity
// suits). Once initialised it takes the suited entities registered at that moment, in the
// container's order, and then follows the container's commands as they come: a new entity at
// its first late update, a component change at the entity's next late update, the deactivation
// or reactivation of its object at once. Systems following one entity are called in the order
// their initialisations completed.
//
// Each followed entity has a group of its own (AddToEntityDisposable) that ends when the entity
// stops being followed. Disabling the system ends its subscriptions and those groups and forgets
// the entities without calling OnEntityUnregistered; enabling it again registers every suited
// entity anew.
class OnEntitySystem : public BaseSystem {
public:
    const SlotList<Entity*>& AffectedEntities() const { return affectedEntities_; }

    // Keeps `disposable` in the entity's group while the system follows the entity; for an
    // entity it does not follow, disposes it at once.
    void AddToEntityDisposable(Entity& entity, engine::rx::Disposable disposable);

protected:
    OnEntitySystem() = default;
    OnEntitySystem(const OnEntitySystem& other) : BaseSystem(other) {}
    OnEntitySystem& operator=(const OnEntitySystem& other) {
        BaseSystem::operator=(other);
        return *this;
    }

    engine::Task<> Initialization(engine::CancellationToken token) override;

    virtual void OnEntityRegistered(Entity&) {}
    virtual void OnEntityUnregistered(Entity&) {}
    // Classes required or excluded besides those of the class's attributes.
    virtual std::vector<std::type_index> AdditionalRequiredComponents() const { return {}; }
    virtual std::vector<std::type_index> AdditionalExcludedComponents() const { return {}; }

    // True from just before OnEntityRegistered until the entity stops being followed.
    bool IsFollowing(const Entity& entity) const;

    // Runs a registration hook. One that throws is reported like a failing stream handler and
    // the bookkeeping around it goes on, so a failing registration leaves the others and the
    // system's state intact.
    template <class Hook>
    static void RunHook(Hook&& hook) {
        try {
            hook();
        } catch (...) {
            ReportHookFailure(std::current_exception());
        }
    }

private:
    void ExtendCreation(const SystemAttributes& attributes) final;
    void BeforeEnable() final;
    void BeforeDisable() final;
    void AfterDisable() final;

    // The announcement of an entity joining or leaving, between the bookkeeping here and the
    // hooks; a class built on this one hands the entity's component over instead. `record` is
    // the entity's record of this system: live while joining, a copy while leaving.
    virtual void AnnounceJoined(Entity& entity, EntityFollowers::Record& record);
    virtual void AnnounceLeft(Entity& entity, EntityFollowers::Record& record);
    // What a class built on this one keeps besides; forgotten at enable and disable.
    virtual void ForgetFollowedComponents() {}

    static void ReportHookFailure(std::exception_ptr error);
    bool Suits(const Entity& entity) const;
    // Taken at the snapshot (waiting for its OnEntityRegistered) or announced.
    bool IsTaken(const Entity& entity) const;
    void Announce(Entity& entity, EntityFollowers::Record& record);
    void Register(Entity& entity);
    void Unregister(Entity& entity);
    void OnRegistrationUpdated(Entity& entity);
    // Drops every entity without a hook: when disabled, or when the container is gone.
    void ForgetAllEntities();

    // An announced entity with its own group of disposables.
    struct FollowedEntity {
        Entity* entity = nullptr;
        engine::rx::DisposableGroup disposables;
    };

    SlotList<Entity*> affectedEntities_;
    SlotList<FollowedEntity> entitiesDisposables_;
    ComponentClasses requiredComponents_;
    ComponentClasses excludedComponents_;
    engine::Ref<EntitiesContainer> entitiesContainer_;
};

}  // namespace RxECS::Core
