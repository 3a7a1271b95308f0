#include "ecs/core/entity.h"

#include <algorithm>
#include <vector>

#include "ecs/core/entities_container.h"
#include "engine/core/runtime.h"

namespace RxECS::Core {

void Entity::OnObjectCreated() {
    allComponents_.clear();
    const engine::SceneObject& object = Owner();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* component = dynamic_cast<EntityComponent<>*>(&object.ComponentAt(i))) {
            Map(*component);
        }
    }
    entitiesContainer_ = EntitiesContainer::Instance();
}

void Entity::OnObjectEnabled() {
    if (EntitiesContainer* container = entitiesContainer_.Get()) {
        container->RegisterEntity(*this);
    }
}

void Entity::OnObjectDisabled() {
    if (EntitiesContainer* container = entitiesContainer_.Get()) {
        container->UnregisterEntity(*this);
    }
}

namespace {

// The entities of the active objects at and below `object` that wait for a recomputation, in
// depth-first pre-order. Runs no user code.
void CollectPending(const engine::SceneObject& object, std::vector<engine::Ref<Entity>>& pending) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (Entity* entity = object.GetExactComponent<Entity>();
        entity != nullptr && entity->NeedToUpdateRegistration) {
        pending.emplace_back(entity);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        CollectPending(object.Child(i), pending);
    }
}

}  // namespace

void Entity::OnObjectLateUpdate() {
    if (!NeedToUpdateRegistration) {
        return;
    }
    // The late updates run in the order the entities were made, which need not be the
    // hierarchy's. Every waiting entity of this object's tree is recomputed now, parents before
    // children in depth-first pre-order, so a parent's registration reaches the systems before
    // those of the objects below it (a grid before its cells, a cell before its item view).
    const engine::SceneObject* root = &Owner();
    while (root->Parent() != nullptr) {
        root = root->Parent();
    }
    // Kept from call to call, so that a steady frame (a pooled object shown again) allocates
    // nothing; each call takes a stretch at its end and gives it back, and indices stay valid
    // if a registration's hooks lead to another call. It holds nothing between calls.
    thread_local std::vector<engine::Ref<Entity>> pending;
    const std::size_t first = pending.size();
    CollectPending(*root, pending);
    const std::size_t end = pending.size();
    for (std::size_t i = first; i < end; ++i) {
        if (Entity* waiting = pending[i].Get();
            waiting != nullptr && waiting->NeedToUpdateRegistration) {
            waiting->UpdateRegistration();
        }
    }
    pending.resize(first);
}

void Entity::UpdateRegistration() {
    NeedToUpdateRegistration = false;
    if (!Owner().ActiveSelf()) {
        return;
    }
    RecomputeEnabledComponents();
    if (EntitiesContainer* container = entitiesContainer_.Get()) {
        container->UpdateEntityRegistration(*this);
    }
}

void Entity::RecomputeEnabledComponents() {
    // A component destroyed on a living object leaves the map here.
    std::erase_if(allComponents_, [](const MappedComponent& mapped) { return !mapped.component; });
    enabledComponents_.Clear();
    for (const MappedComponent& mapped : allComponents_) {
        if (mapped.component->Enabled()) {
            enabledComponents_.Add(mapped.type);
        }
    }
}

EntityComponent<>* Entity::Mapped(std::type_index type) const {
    for (const MappedComponent& mapped : allComponents_) {
        if (mapped.type == type) {
            return mapped.component.Get();
        }
    }
    return nullptr;
}

void Entity::Map(EntityComponent<>& component) {
    const std::type_index type(typeid(component));
    if (Mapped(type) != nullptr) {
        OwningRuntime().Log().Format(
            engine::LogType::Error,
            "[Entity]: Another component of class {0} is already mapped on {1}; this one is "
            "not counted.",
            component.QualifiedTypeName(), Owner().Name());
        return;
    }
    std::erase_if(allComponents_,
                  [type](const MappedComponent& mapped) { return mapped.type == type; });
    allComponents_.push_back({type, &component});
    enabledComponents_.Reserve(allComponents_.size());
}

}  // namespace RxECS::Core
