#pragma once

#include <array>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "common/lifecycle/declared_callbacks.h"
#include "ecs/systems/system_attributes.h"
#include "engine/async/cancellation.h"
#include "engine/async/lifetime.h"
#include "engine/async/task.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/type_name.h"
#include "engine/rx/observable_value.h"

namespace RxECS::Core {

class SystemsContainer;

// Base of the framework's systems. It owns the engine's callbacks and hands them on as hooks:
// OnSystemUpdate, OnSystemFixedUpdate and OnSystemLateUpdate run only once the asynchronous
// OnSystemEnable of the current enabled period has completed (Initialized is true).
//
// Every enable starts a new initialisation. Disabling the system cancels it: an OnSystemEnable
// still waiting is stopped where it waits, together with the tasks it started, so none of its
// code runs on a disabled or destroyed system, and the system takes no entities and stays
// uninitialised. Enabling again starts afresh. A failure inside OnSystemEnable ends the
// initialisation the same way and is logged as an unobserved task failure.
//
// The engine's eight callbacks are final here, so a system class cannot override them; a
// same-named member that a system class declares itself (with other parameters) is found at
// compile time when the system is made on an object, and reported once per instance.
class BaseSystem : public engine::Behaviour {
    // First, so that LifetimeDisposables can name its group.
    engine::Lifetime enabledPeriod_;

public:
    // The subscriptions the system owns while it is enabled: the enabled period's group,
    // cleared when it is disabled.
    engine::rx::DisposableGroup& LifetimeDisposables = enabledPeriod_.Disposables();

    // The tags of the class's SystemTags attributes, without duplicates.
    const std::vector<std::string>& Tags() const { return tags_; }
    // False from creation until the initialisation of an enabled period completes; keeps its
    // value when the system is disabled.
    const engine::rx::ObservableValue<bool>& Initialized() const { return initialized_; }

protected:
    BaseSystem() = default;
    // A copy (an instantiated template) keeps the enabled flag and starts afresh.
    BaseSystem(const BaseSystem& other) : Behaviour(other) {}
    BaseSystem& operator=(const BaseSystem& other) {
        Behaviour::operator=(other);
        return *this;
    }

    // Lists the class's attributes; an override calls its base class's version first.
    virtual void DeclareAttributes(SystemAttributes&) const {}

    // Marks the system uninitialised, awaits OnSystemEnable (see StartSystemEnable), stops with
    // OperationCanceled when `token` was cancelled meanwhile, and marks it initialised.
    virtual engine::Task<> Initialization(engine::CancellationToken token);

    virtual engine::Task<> OnSystemEnable() { return engine::CompletedTask(); }
    virtual void OnSystemDisable() {}
    virtual void OnSystemUpdate() {}
    virtual void OnSystemFixedUpdate() {}
    virtual void OnSystemLateUpdate() {}

    // Runs OnSystemEnable as the current enabled period's task: it and the tasks it starts are
    // stopped where they wait when the system is disabled.
    engine::Task<> StartSystemEnable();
    // The enabled period, for what else belongs to it: tweens tied to its object, waits given
    // its token.
    engine::Lifetime& EnabledPeriod() { return enabledPeriod_; }
    void SetInitialized(bool initialized) { initialized_.SetValue(initialized); }

private:
    friend class engine::SceneObject;
    friend class Vessmark::Common::DeclaredCallbacks;
    using LifecycleCallback = Vessmark::Common::LifecycleCallback;

    // The engine callbacks that BaseSystem keeps for itself, in the order their lines are
    // written.
    static constexpr std::array kKeptCallbacks{
        LifecycleCallback::Created,    LifecycleCallback::FirstFrame,  LifecycleCallback::Enabled,
        LifecycleCallback::Disabled,   LifecycleCallback::Destroyed,   LifecycleCallback::Update,
        LifecycleCallback::LateUpdate, LifecycleCallback::PhysicsStep,
    };

    // Called by the engine with the system's own class right after it is constructed (see
    // common/lifecycle/declared_callbacks.h for what is seen).
    template <class Concrete>
    void OnMadeAs() {
        static constexpr auto declared =
            Vessmark::Common::DeclaredCallbacks::Of<Concrete>(kKeptCallbacks);
        for (std::string_view methodName : declared) {
            ReportProhibitedCallback(engine::QualifiedTypeName<Concrete>(), methodName);
        }
    }
    void ReportProhibitedCallback(std::string_view systemClass, std::string_view methodName);

    void OnObjectCreated() final;
    void OnObjectFirstFrame() final;
    void OnObjectEnabled() final;
    void OnObjectDisabled() final;
    void OnObjectDestroyed() final;
    void OnObjectUpdate() final;
    void OnObjectPhysicsStep() final;
    void OnObjectLateUpdate() final;

    // Steps of the framework classes built on this one, around the steps above.
    virtual void ExtendCreation(const SystemAttributes&) {}
    virtual void BeforeEnable() {}
    virtual void BeforeDisable() {}
    virtual void AfterDisable() {}

    engine::Task<> RunEnableStep(engine::CancellationToken token);
    // The error line for each required system class that is not catalogued and enabled.
    void CheckRequiredSystems() const;

    std::vector<std::string> tags_;
    std::vector<const std::type_info*> requiredSystems_;
    engine::rx::ObservableValue<bool> initialized_{false};
    engine::Ref<SystemsContainer> systemsContainer_;
};

}  // namespace RxECS::Core
