#pragma once

#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "common/managers/manager_base.h"
#include "common/singletons/singleton.h"
#include "engine/async/task.h"
#include "engine/core/ref.h"
#include "engine/rx/command.h"

namespace Vessmark::Common {

// The registry behind Managers: the catalogue of the manager classes whose objects were created
// (in creation order) and the managers that finished their initialisation, by type.
//
// A type is registered by one instance at a time, and only that instance can unregister it or
// give up its catalogue entry, so a refused second instance never disturbs the first.
class ManagersContainer : public Singleton<ManagersContainer> {
public:
    static constexpr double DEFAULT_TIMEOUT = 30.0;

    // Stores `manager` under T and tells the waiters for its class; refused with an error line
    // when another manager is registered under T.
    template <class T>
    void RegisterManager(T& manager) {
        Register(typeid(T), manager);
    }
    // Removes the entry of T if it holds `manager`.
    template <class T>
    void UnregisterManager(T& manager) {
        Unregister(typeid(T), manager);
    }
    // The manager registered under T, or null.
    template <class T>
    T* Resolve() const {
        return static_cast<T*>(RegisteredUnder(typeid(T)));
    }

    // The manager registered under T at once, or else the next manager of exactly the class T
    // that registers within `timeOut` seconds of real time; null after two error lines (the
    // time-out and the stack of the caller) when the limit passes first.
    template <class T>
    engine::Task<engine::Ref<T>> ResolveAsync(double timeOut) {
        engine::Ref<Manager<>> found = co_await ResolveAsync(typeid(T), timeOut);
        co_return static_cast<T*>(found.Get());
    }

    // Resolves every catalogued class in catalogue order, each with its own DEFAULT_TIMEOUT
    // measured from when the walk reaches it. The walk covers the classes catalogued when it
    // starts.
    engine::Task<> AllManagersRegistrationAwaiter();

    // Catalogues the manager's class; refused with an error line when the class is there.
    void AddManagerToCatalog(Manager<>& manager);
    // Removes the class from the catalogue if `manager` is the one that added it.
    void RemoveManagerFromCatalog(const Manager<>& manager);

private:
    struct CatalogEntry {
        const std::type_info* type;
        engine::Ref<Manager<>> cataloguedBy;
    };

    void Register(const std::type_info& type, Manager<>& manager);
    void Unregister(const std::type_info& type, const Manager<>& manager);
    Manager<>* RegisteredUnder(const std::type_info& type) const;
    engine::Task<engine::Ref<Manager<>>> ResolveAsync(const std::type_info& managerType,
                                                      double timeOut);
    engine::Logger& Log() const;

    std::unordered_map<std::type_index, engine::Ref<Manager<>>> _registeredManagers;
    // Every registration as it happens. A waiter looks in _registeredManagers before it
    // subscribes, so it needs no current value; and unlike an observable value, whose
    // notification stops when a handler sets a newer value, a command reaches every waiter
    // even when an earlier waiter's continuation registers another manager meanwhile.
    engine::rx::Command<engine::Ref<Manager<>>> _managerRegistered;
    std::vector<CatalogEntry> _catalogedManagersTypes;
};

}  // namespace Vessmark::Common
