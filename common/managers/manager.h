#pragma once

#include <array>
#include <string_view>
#include <type_traits>

#include "common/lifecycle/declared_callbacks.h"
#include "common/managers/manager_base.h"
#include "common/managers/managers_container.h"
#include "engine/async/lifetime.h"
#include "engine/async/task.h"
#include "engine/async/to_observable.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/core/type_name.h"

namespace Vessmark::Common {

// The base of every manager; T is the manager's own class (class MGame : public Manager<MGame>).
// It owns the lifecycle: the class is catalogued when its object is created; each enable runs
// ManagerInitialization, and only when that completes is the manager registered under T and
// resolvable through Managers. A disable stops an initialisation still waiting, where it waits
// (with the tasks it started), unregisters the manager, ends the enabled period's lifetime
// (which clears LifetimeDisposables) and calls OnManagerDisable; a destroy takes the class out
// of the catalogue.
//
// The engine callbacks are final here; managers override the hooks instead. A manager class
// that declares a member function named like one of those callbacks is reported, once per
// instance, by an error line (see common/lifecycle/declared_callbacks.h for what is seen).
template <class T>
class Manager : public Manager<> {
    // First, so that LifetimeDisposables can name its group.
    engine::Lifetime enabledPeriod_;

protected:
    Manager() { CheckDeclarations(); }
    Manager(const Manager& other) : Manager<>(other) { CheckDeclarations(); }
    Manager& operator=(const Manager& other) {
        Manager<>::operator=(other);
        return *this;
    }

    // Runs on every enable, synchronously up to its first real wait, as a task that belongs to
    // this enabled period of the manager. Awaits the managers it needs through
    // Managers::ResolveAsync, reads its references and subscribes into LifetimeDisposables.
    virtual engine::Task<> ManagerInitialization() { return engine::CompletedTask(); }
    // Extra clean-up at the end of a disable.
    virtual void OnManagerDisable() {}

    // Registers now, before the initialisation completes; the completion then registers
    // nothing. An info line, and nothing else, if a manager is already registered under T.
    void ForceRegistration() {
        _skipRegistrationOnEnable = true;
        ManagersContainer* container = ManagersContainer::Instance();
        if (container == nullptr) {
            return;
        }
        if (container->Resolve<T>() != nullptr) {
            OwningRuntime().Log().Format(engine::LogType::Log,
                                         "[Manager]: Manager {0} is already registered.",
                                         engine::QualifiedTypeName<T>());
            return;
        }
        container->RegisterManager<T>(Self());
    }

    // For an initialisation that cannot go on (a missing reference): the manager stays
    // catalogued and unregistered until its next enable.
    void AbortRegistration() {
        _skipRegistrationOnEnable = true;
        LifetimeDisposables.Clear();
        if (ManagersContainer* container = ManagersContainer::Instance()) {
            container->UnregisterManager<T>(Self());
        }
    }

    // The pending registration and what the manager subscribes while it is enabled: the
    // enabled period's group.
    engine::rx::DisposableGroup& LifetimeDisposables = enabledPeriod_.Disposables();

    // The enabled period, for what else belongs to it: tweens tied to its object, waits given
    // its token.
    engine::Lifetime& EnabledPeriod() { return enabledPeriod_; }

private:
    friend class Vessmark::Common::DeclaredCallbacks;

    // The engine callbacks that this class keeps for itself, in the order their lines are written.
    static constexpr std::array kKeptCallbacks{
        LifecycleCallback::Created,  LifecycleCallback::FirstFrame, LifecycleCallback::Enabled,
        LifecycleCallback::Disabled, LifecycleCallback::Destroyed,
    };

    void OnObjectCreated() final {
        if (ManagersContainer* container = ManagersContainer::Instance()) {
            container->AddManagerToCatalog(*this);
        }
    }

    void OnObjectEnabled() final {
        _skipRegistrationOnEnable = false;
        enabledPeriod_.Begin();
        const engine::Ref<engine::Object> period = enabledPeriod_.Current();
        engine::Task<> initialization =
            enabledPeriod_.Run([this] { return ManagerInitialization(); });
        // An initialisation that disabled the manager ended this period; it registers nothing.
        if (!period) {
            return;
        }
        // Without an error handler a failed initialisation is reported as an exception line.
        engine::ToObservable(std::move(initialization))
            .Subscribe([this](const engine::rx::Unit&) { RegisterUnlessSkipped(); })
            .AddTo(LifetimeDisposables);
    }

    void OnObjectFirstFrame() final {}

    void OnObjectDisabled() final {
        if (ManagersContainer* container = ManagersContainer::Instance()) {
            container->UnregisterManager<T>(Self());
        }
        enabledPeriod_.End();
        OnManagerDisable();
    }

    void OnObjectDestroyed() final {
        if (ManagersContainer* container = ManagersContainer::Instance()) {
            container->RemoveManagerFromCatalog(*this);
        }
    }

    void RegisterUnlessSkipped() {
        if (_skipRegistrationOnEnable) {
            return;
        }
        if (ManagersContainer* container = ManagersContainer::Instance()) {
            container->RegisterManager<T>(Self());
        }
    }

    void CheckDeclarations() {
        static_assert(std::is_base_of_v<Manager, T>, "a manager derives Manager<its own class>");
        static constexpr auto declared = DeclaredCallbacks::Of<T>(kKeptCallbacks);
        for (std::string_view methodName : declared) {
            OwningRuntime().Log().Format(
                engine::LogType::Error,
                "[Manager]: Prohibited method declared! Manager = {0}; methodName = {1}",
                engine::QualifiedTypeName<T>(), methodName);
        }
    }

    T& Self() { return static_cast<T&>(*this); }

    bool _skipRegistrationOnEnable = false;
};

}  // namespace Vessmark::Common
