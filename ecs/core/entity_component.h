#pragma once

#include <array>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "common/lifecycle/declared_callbacks.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/type_name.h"
#include "engine/rx/disposable_group.h"

namespace RxECS::Core {

class Entity;

// Every entity component derives EntityComponent<T> with T set to its own class, as in
// `class CCell : public EntityComponent<CCell>`. EntityComponent<> is the base they all share.
//
// Components are told apart by their concrete class: a component of class B derived from
// component class A counts as a B and never as an A.
template <class T = void>
class EntityComponent;

template <>
class EntityComponent<void> : public engine::Behaviour {
public:
    // The subscriptions of the component's enabled period; cleared when it is disabled, before
    // OnComponentDisable runs. Systems put what they subscribe on the component here.
    engine::rx::DisposableGroup LifetimeDisposables;

    // The Entity of the component's object: unset until the component's first frame, and null
    // again once that entity is gone.
    Entity* GetEntity() const;

    // Enable/disable the component when that changes its state.
    void Enable();
    void Disable();

protected:
    EntityComponent() = default;
    // A copy (an instantiated template) keeps the enabled flag and starts with no entity and no
    // subscriptions.
    EntityComponent(const EntityComponent& other) : Behaviour(other) {}
    EntityComponent& operator=(const EntityComponent& other) {
        Behaviour::operator=(other);
        return *this;
    }

    virtual void OnComponentCreation() {}
    virtual void OnComponentEnable() {}
    virtual void OnComponentDisable() {}

    // The registered entities whose enabled component classes include `type`.
    static std::vector<Entity*> EntitiesWith(std::type_index type);
    void ReportProhibitedCallback(std::string_view componentClass, std::string_view methodName);

private:
    friend class Vessmark::Common::DeclaredCallbacks;

    // The engine's callbacks belong to the framework; components use the hooks above.
    void OnObjectCreated() final;
    void OnObjectEnabled() final;
    void OnObjectFirstFrame() final;
    void OnObjectDisabled() final;
    void OnObjectDestroyed() final {}
    // Left to the engine's defaults, which take a behaviour out of the frame loop's lists.
    void OnObjectUpdate() final { Behaviour::OnObjectUpdate(); }
    void OnObjectLateUpdate() final { Behaviour::OnObjectLateUpdate(); }
    void OnObjectPhysicsStep() final { Behaviour::OnObjectPhysicsStep(); }

    void RequestRegistrationUpdate() const;

    engine::Ref<Entity> entity_;
};

template <class T>
class EntityComponent : public EntityComponent<> {
public:
    // The registered entities whose last computed enabled component classes include T.
    static std::vector<Entity*> GetAllEntities() { return EntitiesWith(typeid(T)); }

protected:
    EntityComponent() { ReportProhibitedCallbacks(); }
    EntityComponent(const EntityComponent& other) : EntityComponent<>(other) {
        ReportProhibitedCallbacks();
    }
    EntityComponent& operator=(const EntityComponent&) = default;

private:
    using LifecycleCallback = Vessmark::Common::LifecycleCallback;

    // The engine callbacks that EntityComponent<> keeps for itself, in the order their lines are
    // written.
    static constexpr std::array kKeptCallbacks{
        LifecycleCallback::Created,    LifecycleCallback::FirstFrame,  LifecycleCallback::Enabled,
        LifecycleCallback::Disabled,   LifecycleCallback::Destroyed,   LifecycleCallback::Update,
        LifecycleCallback::LateUpdate, LifecycleCallback::PhysicsStep,
    };

    // One error line per engine callback name that T declares itself, for every instance (see
    // common/lifecycle/declared_callbacks.h for what is seen).
    void ReportProhibitedCallbacks() {
        static_assert(std::is_base_of_v<EntityComponent, T>,
                      "T of EntityComponent<T> is the component class itself");
        static constexpr auto declared = Vessmark::Common::DeclaredCallbacks::Of<T>(kKeptCallbacks);
        for (std::string_view methodName : declared) {
            ReportProhibitedCallback(engine::QualifiedTypeName<T>(), methodName);
        }
    }
};

}  // namespace RxECS::Core
