#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "common/lifecycle/declared_callbacks.h"
#include "common/updates/updatable_behaviour.h"
#include "engine/async/task.h"
#include "engine/core/type_name.h"
#include "engine/rx/disposable_group.h"
#include "engine/rx/observable_value.h"
#include "infosystems/info_implementation/fwd.h"

namespace engine {
class SceneObject;
}

namespace InfoSystems {

// The lifecycle every info system shares. Its per-frame calls come from the UpdateProvider, for
// the markers its class derives from (system_markers.h), from creation to destruction; they
// reach OnUpdate, OnFixedUpdate and OnLateUpdate whenever Initialized is true, also while the
// system is disabled.
//
// Created: subscribes with the dispatcher for each marker, then OnCreate. Enabled: Initialized
// turns false and OnSystemEnable starts without being awaited; when the one of the latest enable
// completes, Initialized turns true (at once, inside the enable, when it completes at once).
// Disabled: OnSystemDisable, then LifetimeDisposables is cleared, which also ends every wait for
// the initialisation of that enabled period. Initialized keeps its value; an initialisation still
// running completes and sets it, unless a later enable started another one.
//
// The engine callbacks are final; a member function named like one of them that the system's
// class declares itself is reported, once per instance, by an error line.
class BaseSystemCore : public Vessmark::Common::UpdatableBehaviour {
public:
    // The subscriptions of the enabled period: cleared when the system is disabled.
    engine::rx::DisposableGroup LifetimeDisposables;

    const engine::rx::ObservableValue<bool>& Initialized() const { return _initialized; }

protected:
    BaseSystemCore() = default;
    // A copy (an instantiated template) keeps the enabled flag and starts afresh.
    BaseSystemCore(const BaseSystemCore& other) : UpdatableBehaviour(other) {}
    BaseSystemCore& operator=(const BaseSystemCore& other) {
        UpdatableBehaviour::operator=(other);
        return *this;
    }

    virtual engine::Task<> OnSystemEnable() { return engine::CompletedTask(); }
    virtual void OnCreate() {}
    virtual void OnSystemDisable() {}
    virtual void OnUpdate(float /*dt*/) {}
    virtual void OnFixedUpdate() {}
    virtual void OnLateUpdate() {}

    // Runs `action` once Initialized turns true, unless `info` or this system is disabled first.
    void WhenInitialized(BaseInfoCore<>& info, std::function<void()> action);

private:
    friend class engine::SceneObject;
    friend class Vessmark::Common::DeclaredCallbacks;
    using LifecycleCallback = Vessmark::Common::LifecycleCallback;

    // The engine callbacks this class keeps for itself, in the order their lines are written
    // (the late update is left alone).
    static constexpr std::array kKeptCallbacks{
        LifecycleCallback::Created,     LifecycleCallback::FirstFrame, LifecycleCallback::Enabled,
        LifecycleCallback::Disabled,    LifecycleCallback::Destroyed,  LifecycleCallback::Update,
        LifecycleCallback::PhysicsStep,
    };

    // Called by the engine with the system's own class right after it is constructed.
    template <class Concrete>
    void OnMadeAs() {
        static constexpr auto declared =
            Vessmark::Common::DeclaredCallbacks::Of<Concrete>(kKeptCallbacks);
        for (std::string_view methodName : declared) {
            ReportProhibitedCallback(engine::QualifiedTypeName<Concrete>(), methodName);
        }
    }
    void ReportProhibitedCallback(std::string_view systemClass, std::string_view methodName);

    void OnProviderUpdate(float dt) final;
    void OnProviderFixedUpdate() final;
    void OnProviderLateUpdate() final;

    void OnObjectCreated() final;
    void OnObjectFirstFrame() final {}
    void OnObjectEnabled() final;
    void OnObjectDisabled() final;
    void OnObjectDestroyed() final { UpdatableBehaviour::OnObjectDestroyed(); }
    // Left to the engine's defaults, which take a behaviour out of the frame loop's lists.
    void OnObjectUpdate() final { Behaviour::OnObjectUpdate(); }
    void OnObjectPhysicsStep() final { Behaviour::OnObjectPhysicsStep(); }

    // The steps of the info systems over classes, after this class's own.
    virtual void AfterCreate() {}
    virtual void AfterEnable() {}

    engine::Task<> Initialization(std::uint64_t enable);

    engine::rx::ObservableValue<bool> _initialized{false};
    bool _withUpdate = false;
    bool _withFixedUpdate = false;
    bool _withLateUpdate = false;
    // Counts the enables, so that only the latest one's initialisation marks the system.
    std::uint64_t enables_ = 0;
};

}  // namespace InfoSystems
