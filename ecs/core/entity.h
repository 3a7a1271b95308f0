#pragma once

#include <typeindex>
#include <vector>

#include "ecs/core/component_classes.h"
#include "ecs/core/entity_component.h"
#include "ecs/core/entity_followers.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace RxECS::Core {

class EntitiesContainer;

// The entity of a scene object: at most one per object, added by the object's first entity
// component when there is none. It maps the object's entity components by concrete class and
// keeps the set of those that were enabled at its last recomputation, which runs in its late
// update once a component has asked for it. Within one object tree the waiting entities are
// recomputed together, parents first in depth-first pre-order, so a parent's registration reaches
// the systems before those of the objects below it, whatever order the objects were made in. It is
// registered with the EntitiesContainer while it is enabled on an active object.
//
// Components are mapped when the entity is created and afterwards only through AddEComponent:
// a component added with SceneObject::AddComponent later is never counted.
class Entity final : public engine::Behaviour {
public:
    Entity() = default;
    // A copy maps its own object's components when it is created.
    Entity(const Entity& other) : Behaviour(other) {}
    Entity& operator=(const Entity& other) {
        Behaviour::operator=(other);
        return *this;
    }

    // Set by the components to have the set recomputed at the next late update.
    bool NeedToUpdateRegistration = false;

    // The classes of the mapped components that were enabled at the last recomputation: the
    // live set, empty until the first one.
    const ComponentClasses& EnabledComponents() const { return enabledComponents_; }

    // The component stored under exactly the class T, or null.
    template <class T>
    T* EComponent() const;
    // The component of class T: the mapped one, else one of exactly that class already on the
    // object (which is mapped now), else a new one added to the object and mapped.
    template <class T>
    T& AddEComponent();
    // Enable()/Disable() on the component of class T, when there is one. Like the two above,
    // these reach EnabledComponents at the next recomputation only.
    template <class T>
    void EnableComponent();
    template <class T>
    void DisableComponent();

    // The systems following this entity; kept by the systems themselves.
    EntityFollowers& Followers() { return followers_; }
    const EntityFollowers& Followers() const { return followers_; }

private:
    friend class EntitiesContainer;

    struct MappedComponent {
        std::type_index type;
        engine::Ref<EntityComponent<>> component;
    };

    void OnObjectCreated() override;
    void OnObjectEnabled() override;
    void OnObjectDisabled() override;
    // Recomputes the waiting entities of the object's whole tree, parents first (see the .cpp).
    void OnObjectLateUpdate() override;
    void UpdateRegistration();

    EntityComponent<>* Mapped(std::type_index type) const;
    // Stores the component under its concrete class; a second one of a class stays unmapped.
    void Map(EntityComponent<>& component);
    void RecomputeEnabledComponents();

    std::vector<MappedComponent> allComponents_;
    ComponentClasses enabledComponents_;
    EntityFollowers followers_;
    engine::Ref<EntitiesContainer> entitiesContainer_;
    // The entity's place in the container's list while it is registered.
    SlotPlace registeredPlace_ = kNoPlace;
};

template <class T>
T* Entity::EComponent() const {
    return static_cast<T*>(Mapped(typeid(T)));
}

template <class T>
T& Entity::AddEComponent() {
    static_assert(std::is_base_of_v<EntityComponent<T>, T>, "T must be an entity component");
    if (T* mapped = EComponent<T>()) {
        return *mapped;
    }
    T* component = Owner().GetExactComponent<T>();
    if (component == nullptr || !component->IsAlive()) {
        component = &Owner().AddComponent<T>();
    }
    Map(*component);
    return *component;
}

template <class T>
void Entity::EnableComponent() {
    if (T* component = EComponent<T>()) {
        component->Enable();
    }
}

template <class T>
void Entity::DisableComponent() {
    if (T* component = EComponent<T>()) {
        component->Disable();
    }
}

}  // namespace RxECS::Core
