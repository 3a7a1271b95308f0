/*
 * Keeps two records, a map of registered managers by type and a list of catalogued classes.
 * Registration stores the map entry, then announces the manager through a command that wakes the
 * coroutines suspended in ResolveAsync; callers who come later are served from the map. These
 * coroutines can outlive the container, so after suspending they test a Ref to it before touching
 * its members again. Waiting for all managers is a sequence of such resolutions over a copy of the
 * catalogue.
 */
#include "common/managers/managers_container.h"

#include <algorithm>
#include <string>

#include "engine/async/cancellation.h"
#include "engine/async/first_value.h"
#include "engine/async/frame_waits.h"
#include "engine/async/operation_canceled.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/type_name.h"
#include "engine/rx/filtering.h"

namespace Vessmark::Common {

void ManagersContainer::Register(const std::type_info& type, Manager<>& manager) {
    if (RegisteredUnder(type) != nullptr) {
        Log().Format(engine::LogType::Error,
                     "[ManagersContainer]: Couldn't register manager {0} -> {1}! Another instance "
                     "of this manager is already registered.",
                     engine::NamesOf(type).qualifiedName, manager.Name());
        return;
    }
    // The entry must be stored before the announcement, because the waiters' filter looks in this
    // map and would turn the manager down. Assignment also replaces an entry whose Ref has become
    // null, which the check above treats as free.
    _registeredManagers[std::type_index(type)] = manager;
    _managerRegistered.Execute(manager);
}

void ManagersContainer::Unregister(const std::type_info& type, const Manager<>& manager) {
    auto entry = _registeredManagers.find(std::type_index(type));
    if (entry != _registeredManagers.end() && entry->second == &manager) {
        _registeredManagers.erase(entry);
    }
}

Manager<>* ManagersContainer::RegisteredUnder(const std::type_info& type) const {
    auto entry = _registeredManagers.find(std::type_index(type));
    return entry == _registeredManagers.end() ? nullptr : entry->second.Get();
}

// managerType stays a reference across suspensions, which works because type_info objects live
// until the program ends.
engine::Task<engine::Ref<Manager<>>> ManagersContainer::ResolveAsync(
    const std::type_info& managerType, double timeOut) {
    if (Manager<>* registered = RegisteredUnder(managerType)) {
        co_return registered;
    }
    // Taken before the first suspension, so it shows who began to wait.
    const std::string stackTrace = engine::CaptureStackText();
    // Fetched while the container exists: the time-out branch may run after it is gone and could
    // not call Log() then.
    engine::Logger& log = Log();
    const engine::Ref<ManagersContainer> self(this);
    engine::CancellationSource timeLimit;
    // One limit covers all rounds of the loop. With 30 seconds, a candidate that arrives at 12 and
    // is lost again leaves 18 for the next.
    timeLimit.CancelAfter(timeOut);
    auto isTheAwaitedManager = [this, &managerType](const engine::Ref<Manager<>>& candidate) {
        Manager<>* manager = candidate.Get();
        // The command carries managers of every class, hence the type test. The null test comes
        // first because typeid on a dereferenced null pointer throws.
        return manager != nullptr && typeid(*manager) == managerType &&
               RegisteredUnder(managerType) == manager;
    };
    try {
        while (true) {
            const engine::Ref<Manager<>> candidate = co_await engine::FirstValue(
                _managerRegistered | engine::rx::Where(isTheAwaitedManager), timeLimit.Token());
            // Announced inside a running task step, the registration reaches every waiter
            // before any continuation runs. The manager is handed over only once those queued
            // before this waiter have run, and only if it is still registered then: an earlier
            // waiter's continuation may have disabled or destroyed it.
            co_await engine::AfterQueuedContinuations(timeLimit.Token());
            // Must precede the checks below, since the lambda reads the map through this.
            if (!self) {
                co_return nullptr;
            }
            if (isTheAwaitedManager(candidate)) {
                co_return candidate;
            }
            // One registered while this waiter was not listening.
            const engine::Ref<Manager<>> registered(RegisteredUnder(managerType));
            if (isTheAwaitedManager(registered)) {
                co_return registered;
            }
        }
    } catch (const engine::OperationCanceled&) {
        // Both waits take the token, so the limit ends either one here and the caller gets null
        // instead of an exception.
        log.Format(engine::LogType::Error,
                   "[ManagersContainer]: Awaiting for {0} Manager timed out!",
                   engine::NamesOf(managerType).qualifiedName);
        log.Error("StackTrace: " + stackTrace);
    } catch (const engine::StreamEndedWithoutValue&) {
        // The container itself is gone: nothing can register any more.
    }
    co_return nullptr;
}

engine::Task<> ManagersContainer::AllManagersRegistrationAwaiter() {
    // Copied because managers may enter or leave the catalogue while the walk is suspended, which
    // would invalidate an iterator into it.
    std::vector<const std::type_info*> types;
    types.reserve(_catalogedManagersTypes.size());
    for (const CatalogEntry& entry : _catalogedManagersTypes) {
        types.push_back(entry.type);
    }
    const engine::Ref<ManagersContainer> self(this);
    for (const std::type_info* type : types) {
        if (!self) {
            co_return;
        }
        // The result is ignored, so a time-out does not stop the walk. Three classes that do not
        // register take about 3 * 30 = 90 seconds.
        co_await ResolveAsync(*type, DEFAULT_TIMEOUT);
    }
}

void ManagersContainer::AddManagerToCatalog(Manager<>& manager) {
    // Gives the most derived class only once construction has finished; called from a base
    // constructor, it would name that base.
    const std::type_info& type = typeid(manager);
    const bool catalogued =
        std::any_of(_catalogedManagersTypes.begin(), _catalogedManagersTypes.end(),
                    [&](const CatalogEntry& entry) { return *entry.type == type; });
    if (catalogued) {
        Log().Format(engine::LogType::Error,
                     "[ManagersContainer]: Couldn't add {0} manager to catalog Another instance of "
                     "this manager is already added.",
                     engine::NamesOf(type).qualifiedName);
        return;
    }
    _catalogedManagersTypes.push_back({&type, manager});
}

void ManagersContainer::RemoveManagerFromCatalog(const Manager<>& manager) {
    auto entry = std::find_if(
        _catalogedManagersTypes.begin(), _catalogedManagersTypes.end(),
        [&](const CatalogEntry& candidate) { return candidate.cataloguedBy == &manager; });
    if (entry != _catalogedManagersTypes.end()) {
        _catalogedManagersTypes.erase(entry);
    }
}

engine::Logger& ManagersContainer::Log() const {
    return OwningRuntime().Log();
}

}  // namespace Vessmark::Common
