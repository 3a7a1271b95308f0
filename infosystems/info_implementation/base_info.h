#pragma once

#include <array>
#include <string_view>
#include <type_traits>

#include "common/lifecycle/declared_callbacks.h"
#include "engine/async/task.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/type_name.h"
#include "engine/rx/disposable_group.h"
#include "infosystems/info_implementation/fwd.h"
#include "infosystems/info_implementation/infos.h"

namespace InfoSystems {

// What every info shares: the registration steps of its lifecycle, around the registry calls
// of its class (BaseInfoCore<T>).
//
// Created: takes the registry and runs OnCreate. Enabled: starts OnInfoEnable and, once that
// completes, registers; the wait is a subscription in LifetimeDisposables, so a disable before
// completion drops the registration. Disabled: clears LifetimeDisposables, then takes the info
// out of the registry if it is in. An info made after the registry shut down registers nothing.
template <>
class BaseInfoCore<void> : public engine::Behaviour {
public:
    // Cleared when the info is disabled. Systems put what waits on the info here.
    engine::rx::DisposableGroup LifetimeDisposables;

    bool IsRegistered() const { return registered_; }

protected:
    BaseInfoCore() = default;
    // A copy (an instantiated template) keeps the enabled flag and starts unregistered.
    BaseInfoCore(const BaseInfoCore& other) : Behaviour(other) {}
    BaseInfoCore& operator=(const BaseInfoCore& other) {
        Behaviour::operator=(other);
        return *this;
    }

    // Runs at each enable; the info registers once it completes.
    virtual engine::Task<> OnInfoEnable() { return engine::CompletedTask(); }
    // Runs once, when the info is created.
    virtual void OnCreate() {}

    void ReportProhibitedCallback(std::string_view infoClass, std::string_view methodName);

private:
    template <class>
    friend class BaseInfoCore;
    friend class Vessmark::Common::DeclaredCallbacks;

    void OnObjectCreated() final;
    void OnObjectFirstFrame() final {}
    void OnObjectEnabled() final;
    void OnObjectDisabled() final;
    void OnObjectDestroyed() final {}
    // Left to the engine's defaults, which take a behaviour out of the frame loop's lists.
    void OnObjectUpdate() final { Behaviour::OnObjectUpdate(); }
    void OnObjectPhysicsStep() final { Behaviour::OnObjectPhysicsStep(); }

    void Register();
    virtual void AddTo(Infos& registry) = 0;
    virtual void RemoveFrom(Infos& registry) = 0;

    engine::Ref<Infos> infos;
    bool registered_ = false;
};

// An info of class T (class CColorScheme : public BaseInfo<CColorScheme>): listed under T while
// registered, in the order of registration; a subclass of T is listed under T too, and each
// enable lists the info anew at the end.
//
// The engine callbacks are final; a member function named like one of them that T declares
// itself is reported, once per instance, by an error line (see
// common/lifecycle/declared_callbacks.h for what is seen).
template <class T>
class BaseInfoCore : public BaseInfoCore<> {
public:
    // The registered infos of class T (the registry's live list); an empty list once the
    // registry has shut down.
    static const InfoList<T>& GetAllInfos() {
        static const InfoList<T> kNone;
        Infos* registry = Infos::Instance();
        return registry != nullptr ? registry->GetInfosOfType<T>() : kNone;
    }

protected:
    BaseInfoCore() { ReportProhibitedCallbacks(); }
    BaseInfoCore(const BaseInfoCore& other) : BaseInfoCore<>(other) { ReportProhibitedCallbacks(); }
    BaseInfoCore& operator=(const BaseInfoCore&) = default;

private:
    friend class Vessmark::Common::DeclaredCallbacks;
    using LifecycleCallback = Vessmark::Common::LifecycleCallback;

    // The engine callbacks that BaseInfoCore<> keeps for itself, in the order their lines are
    // written (the late update is left alone).
    static constexpr std::array kKeptCallbacks{
        LifecycleCallback::Created,     LifecycleCallback::FirstFrame, LifecycleCallback::Enabled,
        LifecycleCallback::Disabled,    LifecycleCallback::Destroyed,  LifecycleCallback::Update,
        LifecycleCallback::PhysicsStep,
    };

    void ReportProhibitedCallbacks() {
        static_assert(std::is_base_of_v<BaseInfoCore, T>,
                      "T of BaseInfo<T> is the info class itself");
        static constexpr auto declared = Vessmark::Common::DeclaredCallbacks::Of<T>(kKeptCallbacks);
        for (std::string_view methodName : declared) {
            ReportProhibitedCallback(engine::QualifiedTypeName<T>(), methodName);
        }
    }

    void AddTo(Infos& registry) final {
        registry.AddInfo<T>(static_cast<T&>(*this), _nodeInContainer);
    }
    void RemoveFrom(Infos& registry) final {
        registry.RemoveInfo<T>(static_cast<T&>(*this), _nodeInContainer);
    }

    typename InfoList<T>::Node _nodeInContainer{};
};

// The base of concrete infos.
template <class T>
class BaseInfo : public BaseInfoCore<T> {
protected:
    BaseInfo() = default;
    BaseInfo(const BaseInfo& other) = default;
    BaseInfo& operator=(const BaseInfo&) = default;
};

}  // namespace InfoSystems
