#pragma once

#include "ecs/examples/example_components.h"
#include "ecs/systems/on_component_system.h"
#include "ecs/systems/on_entity_system.h"

namespace RxECS::Examples {

// Demonstration systems of the entity framework: component systems, entity systems with
// required and excluded components, a required system, tags and an execution order. They write
// information lines to the engine's logger.

class CSExampleOnComponentSystem final : public Core::OnComponentSystem<CExampleComponent1> {
public:
    bool LogUpdateMessages = false;

protected:
    void OnComponentRegistered(CExampleComponent1& component) override;
    void OnSystemUpdate() override;
};

class CSRotatingThing final : public Core::OnComponentSystem<CRotatingThing> {
protected:
    void OnComponentRegistered(CRotatingThing& component) override;
};

// Follows entities with all three example components; each execution of the first one's
// command adds 1 to the second one's number.
class ESExampleOnEntitySystem1 final : public Core::OnEntitySystem {
protected:
    void DeclareAttributes(Core::SystemAttributes& attributes) const override;
    engine::Task<> OnSystemEnable() override;
    void OnEntityRegistered(Core::Entity& entity) override;
    void OnEntityUnregistered(Core::Entity& entity) override;
};

// Follows entities with the first two example components and without the third, 2 s after it
// was enabled; each execution subtracts 1.
class ESExampleOnEntitySystem2 final : public Core::OnEntitySystem {
protected:
    void DeclareAttributes(Core::SystemAttributes& attributes) const override;
    engine::Task<> OnSystemEnable() override;
    void OnEntityRegistered(Core::Entity& entity) override;
    void OnEntityUnregistered(Core::Entity& entity) override;
};

// The rotation of CSRotatingThing written as an entity system.
class ESRotatingThing final : public Core::OnEntitySystem {
protected:
    void DeclareAttributes(Core::SystemAttributes& attributes) const override;
    void OnEntityRegistered(Core::Entity& entity) override;
};

}  // namespace RxECS::Examples
