#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "common/singletons/singleton.h"
#include "ecs/core/slot_list.h"
#include "engine/async/task.h"
#include "engine/core/ref.h"

namespace RxECS::Core {

class BaseSystem;

// The catalogue of the systems that exist, one per concrete class: found in the scene or made on
// first use as a persistent object named after the class, one per Runtime. It switches systems
// on and off by tag or all at once and awaits their initialisation.
class SystemsContainer final : public Vessmark::Common::Singleton<SystemsContainer> {
public:
    SystemsContainer() = default;
    // The catalogue belongs to its Runtime; it is never copied into a template.
    SystemsContainer(const SystemsContainer&) = delete;
    SystemsContainer& operator=(const SystemsContainer&) = delete;

    // Called by every system when it is created. A null system throws ArgumentNullError; a
    // class with an entry already keeps it, and the second system stays out of the catalogue
    // after an error line.
    void AddSystemToCatalog(BaseSystem* system, std::type_index systemType);
    // Called when a system is destroyed: drops the class's entry when it is this system's, so
    // an uncatalogued second system of a class leaves the first one's entry alone.
    void RemoveSystemFromCatalog(const BaseSystem& system, std::type_index systemType);
    bool CheckIfSystemCataloged(std::type_index systemType) const;
    // Catalogued and its own enabled flag set (the state of its object is not considered).
    bool CheckIfSystemEnabled(std::type_index systemType) const;

    // Tags match exactly, case included; the systems are taken, in catalogue order, before any
    // is switched.
    void DisableSystemsWithTag(const std::string& tag);
    void EnableSystemsWithTag(const std::string& tag);
    void DisableAllRegisteredSystems();
    void EnableAllRegisteredSystems();

    // When nothing matches yet, each first waits one tick of the main-thread timers; then it
    // waits for every matching system's Initialized, one after another in catalogue order. The
    // systems are listed once; one destroyed while awaited ends its wait. Completes on the main
    // thread; cancelled if the container goes first.
    template <class T>
    engine::Task<> SystemInitializationAwaiter() {
        return SystemInitializationAwaiter(typeid(T));
    }
    engine::Task<> SystemInitializationAwaiter(const std::type_info& systemType);
    engine::Task<> SystemsWithTagInitializationAwaiter(std::string tag);
    engine::Task<> AllSystemsInitializationAwaiter();

private:
    struct CatalogEntry {
        std::type_index type = typeid(void);
        engine::Ref<BaseSystem> system;
    };

    // The catalogue's place for the class, or kNoPlace.
    SlotPlace PlaceOf(std::type_index systemType) const;
    BaseSystem* Cataloged(std::type_index systemType) const;
    // The catalogued systems carrying `tag` (all of them for null), in catalogue order.
    std::vector<engine::Ref<BaseSystem>> Listed(const std::string* tag) const;
    void SetEnabled(const std::string* tag, bool enabled);

    engine::Task<> AwaitSystem(const std::type_info& systemType);
    engine::Task<> AwaitSystems(std::string tag, bool all);
    static engine::Task<> AwaitInitialized(engine::Ref<BaseSystem> system);

    // A few dozen entries, searched in order.
    SlotList<CatalogEntry> systemsCatalog_;
};

}  // namespace RxECS::Core
