/*
 * Turns the engine's lifecycle callbacks into the component's own hooks and tells its Entity when
 * the set of enabled components may have changed. The change is only flagged, through
 * NeedToUpdateRegistration; nothing is recomputed here. Enabling and disabling both go through
 * RequestRegistrationUpdate, which does nothing while entity_ is empty.
 */
#include "ecs/core/entity_component.h"

#include "ecs/core/entities_container.h"
#include "ecs/core/entity.h"
#include "engine/core/runtime.h"

namespace RxECS::Core {

Entity* EntityComponent<>::GetEntity() const {
    return entity_.Get();
}

void EntityComponent<>::Enable() {
    if (!Enabled()) {
        SetEnabled(true);
    }
}

void EntityComponent<>::Disable() {
    if (Enabled()) {
        SetEnabled(false);
    }
}

std::vector<Entity*> EntityComponent<>::EntitiesWith(std::type_index type) {
    EntitiesContainer* container = EntitiesContainer::Instance();
    // With no container the caller gets an empty list, so a loop over the result needs no null
    // check.
    return container ? container->GetAllEntitiesWithComponent(type) : std::vector<Entity*>{};
}

void EntityComponent<>::ReportProhibitedCallback(std::string_view componentClass,
                                                 std::string_view methodName) {
    OwningRuntime().Log().Format(
        engine::LogType::Error,
        "[EntityComponent]: Prohibited method declared! EntityComponent = {0}; methodName = {1}",
        componentClass, methodName);
}

void EntityComponent<>::OnObjectCreated() {
    OnComponentCreation();
}

void EntityComponent<>::OnObjectEnabled() {
    OnComponentEnable();
    RequestRegistrationUpdate();
}

// The engine enables a component before its first frame, so the first enable knows no entity
// yet; this is where the component finds it, or makes it, and asks for the first computation.
void EntityComponent<>::OnObjectFirstFrame() {
    engine::SceneObject& object = Owner();
    Entity* entity = object.GetExactComponent<Entity>();
    // Components on one object share one Entity: the first to reach its first frame adds it, the
    // later ones find it.
    if (entity == nullptr) {
        entity = &object.AddComponent<Entity>();
    }
    entity_ = entity;
    entity->NeedToUpdateRegistration = true;
}

void EntityComponent<>::OnObjectDisabled() {
    LifetimeDisposables.Clear();
    // Flagged before the hook runs, so the request already stands whatever OnComponentDisable
    // does.
    RequestRegistrationUpdate();
    OnComponentDisable();
}

void EntityComponent<>::RequestRegistrationUpdate() const {
    if (Entity* entity = entity_.Get()) {
        entity->NeedToUpdateRegistration = true;
    }
}

}  // namespace RxECS::Core
