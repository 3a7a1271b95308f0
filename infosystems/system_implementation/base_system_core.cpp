/*
 * Carries a system from creation through enabling and disabling, and lets per-frame calls through
 * only while _initialized is true. Creation picks the subscriptions once from the class's markers;
 * the OnProvider methods then test the flag and forward to the system's own hooks. Enabling lowers
 * the flag and starts a task numbered from enables_, and that number decides whether its
 * completion may raise the flag again.
 */
#include "infosystems/system_implementation/base_system_core.h"

#include <utility>

#include "engine/async/owner_binding.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/rx/filtering.h"
#include "infosystems/info_implementation/base_info.h"
#include "infosystems/system_implementation/system_markers.h"

namespace InfoSystems {

void BaseSystemCore::ReportProhibitedCallback(std::string_view systemClass,
                                              std::string_view methodName) {
    OwningRuntime().Log().Format(engine::LogType::Error,
                                 "[BaseSystem]: Prohibited method declared! BaseSystem = {0}; "
                                 "methodName = {1}",
                                 systemClass, methodName);
}

void BaseSystemCore::OnObjectCreated() {
    // The markers have no virtual functions, but the cast starts from this polymorphic object, so
    // it can look sideways through the concrete class; a marker that is not a public base gives
    // null.
    _withUpdate = dynamic_cast<const ISystemWithUpdate*>(this) != nullptr;
    _withFixedUpdate = dynamic_cast<const ISystemWithFixedUpdate*>(this) != nullptr;
    _withLateUpdate = dynamic_cast<const ISystemWithLateUpdate*>(this) != nullptr;
    if (_withUpdate) {
        SubscribeUpdate();
    }
    if (_withFixedUpdate) {
        SubscribeFixedUpdate();
    }
    if (_withLateUpdate) {
        SubscribeLateUpdate();
    }
    OnCreate();
    AfterCreate();
}

void BaseSystemCore::OnObjectEnabled() {
    _initialized.SetValue(false);
    // Say enable 1 is still waiting when the system is disabled and enabled again: enables_ is
    // then 2, so task 1 finishes with 1 != 2 and leaves the flag to task 2.
    const std::uint64_t enable = ++enables_;
    // Not awaited; it belongs to the system, so nothing of it resumes once the system is
    // destroyed. A failure is reported as an unobserved task failure and leaves the system
    // uninitialised.
    engine::StartFor(*this, [this, enable] { return Initialization(enable); });
    AfterEnable();
}

engine::Task<> BaseSystemCore::Initialization(std::uint64_t enable) {
    co_await OnSystemEnable();
    if (enable == enables_) {
        _initialized.SetValue(true);
    }
}

void BaseSystemCore::OnObjectDisabled() {
    // Runs before the clearing, so the system's own hook still finds its subscriptions in place.
    OnSystemDisable();
    LifetimeDisposables.Clear();
}

void BaseSystemCore::WhenInitialized(BaseInfoCore<>& info, std::function<void()> action) {
    // A false value passes by without ending the wait, and First completes after one true, so the
    // action runs at most once.
    const engine::rx::Disposable wait =
        (_initialized | engine::rx::First([](bool initialized) {
             return initialized;
         })).Subscribe([action = std::move(action)](bool) { action(); });
    // Ended by whichever ends first: the info's enabled period or the system's.
    info.LifetimeDisposables.Add(wait);
    LifetimeDisposables.Add(wait);
}

void BaseSystemCore::OnProviderUpdate(float dt) {
    if (_initialized.Value()) {
        OnUpdate(dt);
    }
}

void BaseSystemCore::OnProviderFixedUpdate() {
    if (_initialized.Value()) {
        OnFixedUpdate();
    }
}

void BaseSystemCore::OnProviderLateUpdate() {
    if (_initialized.Value()) {
        OnLateUpdate();
    }
}

}  // namespace InfoSystems
