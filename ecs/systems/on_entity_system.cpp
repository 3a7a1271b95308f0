/*
 * Keeps one system's set of followed entities in step with the container. Each entity holds a
 * record for this system with its places in two lists: affectedEntities_, and entitiesDisposables_
 * with the entity's disposables. ExtendCreation gathers the component filter, Initialization takes
 * a snapshot and subscribes, and from then on Register and Unregister move single entities in and
 * out. A record starts as taken and becomes announced just before the hook runs. Hooks may change
 * entities while a step is under way, so records are looked up again after one has run.
 */
#include "ecs/systems/on_entity_system.h"

#include <exception>
#include <utility>

#include "common/extensions/rxecs_extensions.h"
#include "ecs/core/entities_container.h"
#include "ecs/core/entity.h"
#include "engine/rx/handler_errors.h"

namespace RxECS::Core {

using RxECS::Extensions::IEnumerableExtension;

void OnEntitySystem::ExtendCreation(const SystemAttributes& attributes) {
    // Several attributes add up: one naming A and B plus another naming C require all three, while
    // any single excluded class is enough to keep an entity out.
    for (const OnEntitiesWithComponents& with : attributes.WithComponents) {
        for (std::type_index type : with.RequiredComponents) {
            requiredComponents_.Add(type);
        }
    }
    for (std::type_index type : AdditionalRequiredComponents()) {
        requiredComponents_.Add(type);
    }
    for (const OnEntitiesWithoutComponents& without : attributes.WithoutComponents) {
        for (std::type_index type : without.ExcludedComponents) {
            excludedComponents_.Add(type);
        }
    }
    for (std::type_index type : AdditionalExcludedComponents()) {
        excludedComponents_.Add(type);
    }
    entitiesContainer_ = EntitiesContainer::Instance();
}

void OnEntitySystem::BeforeEnable() {
    // Initialization adds records and list entries without testing for older ones, so it has to
    // start from empty lists.
    ForgetAllEntities();
}

void OnEntitySystem::BeforeDisable() {
    // ForgetAllEntities calls ForgetFollowedComponents again after the disable, so an override
    // must cope with having nothing left to forget.
    ForgetFollowedComponents();
}

void OnEntitySystem::AfterDisable() {
    ForgetAllEntities();
}

// Snapshot, subscriptions and initial pass run without a wait in between, so no command is
// missed. The subscriptions come before the pass: a hook of the pass that deactivates or
// changes an entity is then followed like any other change, and an entity that leaves before
// its turn is dropped without hooks.
engine::Task<> OnEntitySystem::Initialization(engine::CancellationToken token) {
    SetInitialized(false);
    co_await StartSystemEnable();
    // The system may have been disabled during the wait; stopping here leaves no record or
    // subscription behind.
    token.ThrowIfCancellationRequested();
    if (EntitiesContainer* container = entitiesContainer_.Get()) {
        for (Entity* entity : container->RegisteredEntities()) {
            if (Suits(*entity)) {
                // The entity is only taken here, not announced: no hook runs while the container's
                // own list is being walked.
                entity->Followers().Add(this).listedPlace = affectedEntities_.Add(entity);
            }
        }
        container->EntityRegistered
            .Subscribe([this](Entity* entity) {
                if (Suits(*entity)) {
                    Register(*entity);
                }
            })
            .AddTo(LifetimeDisposables);
        container->EntityUnregistered.AsObservable()
            .Subscribe([this](Entity* entity) { Unregister(*entity); }, {},
                       [this] { ForgetAllEntities(); })
            .AddTo(LifetimeDisposables);
        container->EntityRegistrationUpdated
            .Subscribe([this](Entity* entity) { OnRegistrationUpdated(*entity); })
            .AddTo(LifetimeDisposables);
        for (Entity* entity : affectedEntities_) {
            if (token.IsCancellationRequested()) {
                break;
            }
            // A hook for an earlier entity may have made this one leave, so no record is found, or
            // leave and come back, in which case Register has announced it already.
            EntityFollowers::Record* record = entity->Followers().Find(this);
            if (record != nullptr && !record->announced) {
                Announce(*entity, *record);
            }
        }
    }
    // Leaving the loop on cancellation ends here with a throw, so a half-finished pass is not
    // marked as initialised.
    token.ThrowIfCancellationRequested();
    SetInitialized(true);
}

void OnEntitySystem::AddToEntityDisposable(Entity& entity, engine::rx::Disposable disposable) {
    const EntityFollowers::Record* record = entity.Followers().Find(this);
    // An entity still waiting for its announcement has no group yet, and one inside
    // OnEntityUnregistered has lost its record; in both cases the disposable is disposed at once.
    if (record != nullptr && record->announced) {
        entitiesDisposables_.At(record->groupPlace).disposables.Add(std::move(disposable));
    } else {
        disposable.Dispose();
    }
}

bool OnEntitySystem::IsFollowing(const Entity& entity) const {
    const EntityFollowers::Record* record = entity.Followers().Find(this);
    return record != nullptr && record->announced;
}

bool OnEntitySystem::IsTaken(const Entity& entity) const {
    return entity.Followers().Find(this) != nullptr;
}

bool OnEntitySystem::Suits(const Entity& entity) const {
    const ComponentClasses& enabled = entity.EnabledComponents();
    return IEnumerableExtension::ContainsAllItems(enabled, requiredComponents_) &&
           !IEnumerableExtension::ContainsAnyItems(enabled, excludedComponents_);
}

void OnEntitySystem::Announce(Entity& entity, EntityFollowers::Record& record) {
    // The flag and the group are set before the hook so that OnEntityRegistered can already call
    // AddToEntityDisposable. The hook may remove the record, so `record` must not be used after it
    // returns.
    record.announced = true;
    record.groupPlace = entitiesDisposables_.Add({&entity, {}});
    AnnounceJoined(entity, record);
}

void OnEntitySystem::AnnounceJoined(Entity& entity, EntityFollowers::Record&) {
    RunHook([&] { OnEntityRegistered(entity); });
}

void OnEntitySystem::AnnounceLeft(Entity& entity, EntityFollowers::Record&) {
    RunHook([&] { OnEntityUnregistered(entity); });
}

void OnEntitySystem::ReportHookFailure(std::exception_ptr error) {
    engine::rx::ReportUnhandled(std::move(error));
}

void OnEntitySystem::Register(Entity& entity) {
    if (IsTaken(entity)) {
        return;
    }
    // The entity joins affectedEntities_ only after its hook, unlike in the initial pass, where it
    // is listed beforehand.
    Announce(entity, entity.Followers().Add(this));
    // The hook may have made the entity leave again, or leave and come back.
    EntityFollowers::Record* record = entity.Followers().Find(this);
    // If the entity left and came back during the hook, the inner Register has listed it and set
    // listedPlace; adding it again would leave a second entry that Unregister never removes.
    if (record != nullptr && record->announced && record->listedPlace == kNoPlace) {
        record->listedPlace = affectedEntities_.Add(&entity);
    }
}

// Only an entity whose registration was announced hears of its unregistration.
void OnEntitySystem::Unregister(Entity& entity) {
    EntityFollowers::Record* found = entity.Followers().Find(this);
    if (found == nullptr) {
        return;
    }
    // The places are needed after the record is gone. Removing it before any outside code runs
    // means the entity no longer counts as followed, and a return during the hook starts with a
    // fresh record.
    EntityFollowers::Record record = std::move(*found);
    entity.Followers().Remove(this);
    // The place is still kNoPlace when the entity leaves from inside its own registration hook.
    affectedEntities_.Remove(record.listedPlace);
    if (!record.announced) {
        return;
    }
    // The entity's disposables end before OnEntityUnregistered is called.
    entitiesDisposables_.Remove(record.groupPlace).disposables.Dispose();
    AnnounceLeft(entity, record);
}

void OnEntitySystem::OnRegistrationUpdated(Entity& entity) {
    // A change that leaves the answer as it was, such as gaining a class that is neither required
    // nor excluded, calls no hook.
    const bool suits = Suits(entity);
    if (suits && !IsTaken(entity)) {
        Register(entity);
    } else if (!suits && IsTaken(entity)) {
        Unregister(entity);
    }
}

void OnEntitySystem::ForgetAllEntities() {
    ForgetFollowedComponents();
    const SlotList<Entity*> listed = std::exchange(affectedEntities_, {});
    SlotList<FollowedEntity> followed = std::exchange(entitiesDisposables_, {});
    // Both lists are walked because either may hold an entity the other lacks: one awaiting its
    // announcement is only in the first, one inside its registration hook only in the second.
    for (Entity* entity : listed) {
        entity->Followers().Remove(this);
    }
    for (const FollowedEntity& entry : followed) {
        entry.entity->Followers().Remove(this);
    }
    // Disposing may run code of any kind, so it comes last, with the lists already empty.
    followed.Clear();
}

}  // namespace RxECS::Core
