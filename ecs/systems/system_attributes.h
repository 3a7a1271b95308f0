#pragma once

#include <initializer_list>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "ecs/core/entity_component.h"

namespace RxECS::Core {

class BaseSystem;

// What a system class declares about itself. A system class lists its attributes by overriding
// BaseSystem::DeclareAttributes, calling its base class's version first so that the attributes
// of base classes count too; a class may give several of each kind. Every attribute keeps its
// arguments in the given order.

// An execution-order number: clamped to -50..50 and stored plus 200, so 150..250. Kept for
// whoever wants it; the frame loop does not read it.
class SystemExecutionOrder {
public:
    explicit SystemExecutionOrder(int order);
    int ExecutionOrder;
};

class SystemTags {
public:
    SystemTags(std::initializer_list<std::string> tags) : Tags(tags) {}
    std::vector<std::string> Tags;
};

template <class... Components>
std::vector<std::type_index> EntityComponentClasses() {
    static_assert((std::is_base_of_v<EntityComponent<Components>, Components> && ...),
                  "entity component classes only");
    return {std::type_index(typeid(Components))...};
}

// The component classes an OnEntitySystem requires: OnEntitiesWithComponents::Of<CA, CB>().
class OnEntitiesWithComponents {
public:
    template <class... Components>
    static OnEntitiesWithComponents Of() {
        return {EntityComponentClasses<Components...>()};
    }
    std::vector<std::type_index> RequiredComponents;
};

// The component classes that keep an entity away from an OnEntitySystem.
class OnEntitiesWithoutComponents {
public:
    template <class... Components>
    static OnEntitiesWithoutComponents Of() {
        return {EntityComponentClasses<Components...>()};
    }
    std::vector<std::type_index> ExcludedComponents;
};

// The system classes whose presence and enabled state the required-system check tests.
class RequireAnotherSystems {
public:
    template <class... Systems>
    static RequireAnotherSystems Of() {
        static_assert((std::is_base_of_v<BaseSystem, Systems> && ...), "system classes only");
        return RequireAnotherSystems{{&typeid(Systems)...}};
    }
    std::vector<const std::type_info*> RequiredSystems;
};

class SystemAttributes {
public:
    void Add(SystemExecutionOrder attribute) { ExecutionOrders.push_back(attribute); }
    void Add(SystemTags attribute) { Tags.push_back(std::move(attribute)); }
    void Add(OnEntitiesWithComponents attribute) { WithComponents.push_back(std::move(attribute)); }
    void Add(OnEntitiesWithoutComponents attribute) {
        WithoutComponents.push_back(std::move(attribute));
    }
    void Add(RequireAnotherSystems attribute) { RequiredSystems.push_back(std::move(attribute)); }

    std::vector<SystemExecutionOrder> ExecutionOrders;
    std::vector<SystemTags> Tags;
    std::vector<OnEntitiesWithComponents> WithComponents;
    std::vector<OnEntitiesWithoutComponents> WithoutComponents;
    std::vector<RequireAnotherSystems> RequiredSystems;
};

}  // namespace RxECS::Core
