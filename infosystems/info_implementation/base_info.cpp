/*
 * Carries an info from enable through an asynchronous wait to registration, and back out on
 * disable, with registered_ recording whether there is anything to undo.
 */
#include "infosystems/info_implementation/base_info.h"

#include "engine/async/owner_binding.h"
#include "engine/async/to_observable.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace InfoSystems {

void BaseInfoCore<>::ReportProhibitedCallback(std::string_view infoClass,
                                              std::string_view methodName) {
    OwningRuntime().Log().Format(engine::LogType::Error,
                                 "[BaseInfo]: Prohibited method declared! BaseInfo = {0}; "
                                 "methodName = {1}",
                                 infoClass, methodName);
}

void BaseInfoCore<>::OnObjectCreated() {
    infos = Infos::Instance();
    OnCreate();
}

void BaseInfoCore<>::OnObjectEnabled() {
    engine::Task<> enabling = engine::StartFor(*this, [this] { return OnInfoEnable(); });
    LifetimeDisposables.Add(
        engine::ToObservable(enabling).Subscribe([this](engine::rx::Unit) { Register(); }));
}

void BaseInfoCore<>::Register() {
    // A registry that shut down is no place to register in.
    if (Infos* registry = infos.Get()) {
        // Set before AddTo, which announces synchronously: a subscriber that disables the info at
        // once must find it marked as registered, or it would stay listed.
        registered_ = true;
        AddTo(*registry);
    }
}

void BaseInfoCore<>::OnObjectDisabled() {
    // Comes before the check because a wait still pending has registered_ false and must be
    // dropped as well.
    LifetimeDisposables.Clear();
    if (!registered_) {
        return;
    }
    // Cleared first, so subscribers to the removal already see IsRegistered() as false.
    registered_ = false;
    if (Infos* registry = infos.Get()) {
        RemoveFrom(*registry);
    }
}

}  // namespace InfoSystems
