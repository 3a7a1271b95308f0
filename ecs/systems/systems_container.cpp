/*
 * Holds one entry per system class and answers lookups, bulk switches and waits from that list.
 * Entries refer to systems without keeping them alive, so a lookup treats an entry whose system is
 * gone as no entry at all. Bulk operations first copy the matching references through Listed and
 * then test each one again, because switching or awaiting a system can change the catalogue. The
 * public waits start private coroutines bound to the container.
 */
#include "ecs/systems/systems_container.h"

#include <algorithm>

#include "ecs/core/argument_null_error.h"
#include "ecs/systems/base_system.h"
#include "engine/async/first_value.h"
#include "engine/async/owner_binding.h"
#include "engine/core/runtime.h"
#include "engine/core/type_name.h"
#include "engine/rx/filtering.h"
#include "engine/rx/timers.h"

namespace RxECS::Core {

void SystemsContainer::AddSystemToCatalog(BaseSystem* system, std::type_index systemType) {
    if (system == nullptr || !system->IsAlive()) {
        throw ArgumentNullError("system");
    }
    if (Cataloged(systemType) != nullptr) {
        OwningRuntime().Log().Format(engine::LogType::Error,
                                     "[SystemsContainer]: Couldn't add system to catalog "
                                     "{0} -> {1}! Another instance of this system is already "
                                     "added.",
                                     system->QualifiedTypeName(), system->Owner().Name());
        return;
    }
    // An entry whose system is gone without removing it is replaced.
    systemsCatalog_.Remove(PlaceOf(systemType));
    // Cataloged gives null both for a missing entry and for a dead one. A dead entry left in place
    // would be found first by PlaceOf and hide the new system.
    systemsCatalog_.Add({systemType, system});
}

void SystemsContainer::RemoveSystemFromCatalog(const BaseSystem& system,
                                               std::type_index systemType) {
    const SlotPlace place = PlaceOf(systemType);
    if (place == kNoPlace) {
        return;
    }
    const engine::Ref<BaseSystem>& entry = systemsCatalog_.At(place).system;
    // The entry is compared by identity, so a rejected duplicate cannot remove the catalogued
    // system. An entry that already reads as empty belongs to no living system and is dropped too.
    if (entry.Get() == &system || !entry) {
        systemsCatalog_.Remove(place);
    }
}

SlotPlace SystemsContainer::PlaceOf(std::type_index systemType) const {
    return systemsCatalog_.FindPlace(
        [systemType](const CatalogEntry& entry) { return entry.type == systemType; });
}

BaseSystem* SystemsContainer::Cataloged(std::type_index systemType) const {
    const SlotPlace place = PlaceOf(systemType);
    return place == kNoPlace ? nullptr : systemsCatalog_.At(place).system.Get();
}

bool SystemsContainer::CheckIfSystemCataloged(std::type_index systemType) const {
    return Cataloged(systemType) != nullptr;
}

bool SystemsContainer::CheckIfSystemEnabled(std::type_index systemType) const {
    const BaseSystem* system = Cataloged(systemType);
    return system != nullptr && system->Enabled();
}

std::vector<engine::Ref<BaseSystem>> SystemsContainer::Listed(const std::string* tag) const {
    std::vector<engine::Ref<BaseSystem>> systems;
    for (const CatalogEntry& entry : systemsCatalog_) {
        BaseSystem* system = entry.system.Get();
        if (system == nullptr) {
            continue;
        }
        const std::vector<std::string>& tags = system->Tags();
        // A null tag matches every living system, even one without tags; a system that repeats a
        // tag is still listed once.
        if (tag == nullptr || std::find(tags.begin(), tags.end(), *tag) != tags.end()) {
            systems.emplace_back(system);
        }
    }
    return systems;
}

void SystemsContainer::SetEnabled(const std::string* tag, bool enabled) {
    for (const engine::Ref<BaseSystem>& system : Listed(tag)) {
        // Switching an earlier system may have destroyed this one since the list was made.
        if (system) {
            system->SetEnabled(enabled);
        }
    }
}

void SystemsContainer::DisableSystemsWithTag(const std::string& tag) {
    SetEnabled(&tag, false);
}
void SystemsContainer::EnableSystemsWithTag(const std::string& tag) {
    SetEnabled(&tag, true);
}
void SystemsContainer::DisableAllRegisteredSystems() {
    SetEnabled(nullptr, false);
}
void SystemsContainer::EnableAllRegisteredSystems() {
    SetEnabled(nullptr, true);
}

// The waits belong to the container, so none resumes after it is gone.
engine::Task<> SystemsContainer::SystemInitializationAwaiter(const std::type_info& systemType) {
    return engine::StartFor(*this, [this, &systemType] { return AwaitSystem(systemType); });
}

engine::Task<> SystemsContainer::SystemsWithTagInitializationAwaiter(std::string tag) {
    // The lambda refers to this function's parameter, so it has to run before StartFor returns;
    // AwaitSystems then keeps the string in its own coroutine frame.
    return engine::StartFor(*this, [this, &tag] { return AwaitSystems(std::move(tag), false); });
}

engine::Task<> SystemsContainer::AllSystemsInitializationAwaiter() {
    return engine::StartFor(*this, [this] { return AwaitSystems({}, true); });
}

engine::Task<> SystemsContainer::AwaitSystem(const std::type_info& systemType) {
    if (!CheckIfSystemCataloged(systemType)) {
        // One tick gives a system created in the same frame the chance to enter the catalogue.
        co_await engine::FirstValue(engine::rx::NextTick());
    }
    // Looked up afresh, since the catalogue may have changed during the tick. A class that is
    // still absent is logged and the wait completes normally, so the caller sees no exception.
    if (BaseSystem* system = Cataloged(systemType)) {
        co_await AwaitInitialized(system);
    } else {
        OwningRuntime().Log().Format(engine::LogType::Error, "System {0} is not cataloged.",
                                     engine::NamesOf(systemType).qualifiedName);
    }
}

engine::Task<> SystemsContainer::AwaitSystems(std::string tag, bool all) {
    // The pointer refers to the coroutine's own copy of the tag, which stays valid across the
    // waits below.
    const std::string* filter = all ? nullptr : &tag;
    if (Listed(filter).empty()) {
        co_await engine::FirstValue(engine::rx::NextTick());
    }
    // This second listing is the one awaited. If it is still empty the task completes without a
    // log line, unlike the wait for a single class.
    for (const engine::Ref<BaseSystem>& system : Listed(filter)) {
        co_await AwaitInitialized(system);
    }
}

engine::Task<> SystemsContainer::AwaitInitialized(engine::Ref<BaseSystem> system) {
    // A system listed earlier may be destroyed while the ones before it are awaited; its reference
    // is then empty and it is skipped.
    if (!system) {
        co_return;
    }
    try {
        // Values of false are passed over: for false, false, true the wait ends at the third.
        co_await engine::FirstValue(system->Initialized() | engine::rx::First([](bool initialized) {
                                        return initialized;
                                    }));
    } catch (const engine::StreamEndedWithoutValue&) {
        // The system was destroyed before it initialised: the wait ends with it.
    }
}

}  // namespace RxECS::Core
