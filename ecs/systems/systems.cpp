/*
 * Forwards static calls to the systems container, which is looked up on every call and never
 * stored, so a call after a change of Runtime reaches the new one's container. The switches act
 * before they return, while the waits hand back a task.
 */
#include "ecs/systems/systems.h"

#include <utility>

#include "ecs/systems/systems_container.h"

namespace RxECS::Core {

void Systems::DisableSystemsWithTag(const std::string& tag) {
    if (SystemsContainer* container = SystemsContainer::Instance()) {
        container->DisableSystemsWithTag(tag);
    }
}

void Systems::EnableSystemsWithTag(const std::string& tag) {
    if (SystemsContainer* container = SystemsContainer::Instance()) {
        container->EnableSystemsWithTag(tag);
    }
}

void Systems::DisableAllRegisteredSystems() {
    if (SystemsContainer* container = SystemsContainer::Instance()) {
        container->DisableAllRegisteredSystems();
    }
}

void Systems::EnableAllRegisteredSystems() {
    if (SystemsContainer* container = SystemsContainer::Instance()) {
        container->EnableAllRegisteredSystems();
    }
}

// This is an ordinary function and not a coroutine, so the container is chosen when it is called,
// not when the task is awaited. The reference may outlive the call because type_info objects last
// until the program ends.
engine::Task<> Systems::SystemInitialization(const std::type_info& systemType) {
    SystemsContainer* container = SystemsContainer::Instance();
    return container ? container->SystemInitializationAwaiter(systemType) : engine::CompletedTask();
}

engine::Task<> Systems::SystemsWithTagInitialization(std::string tag) {
    SystemsContainer* container = SystemsContainer::Instance();
    // The tag is taken by value and moved on, so the wait does not depend on the caller's string.
    return container ? container->SystemsWithTagInitializationAwaiter(std::move(tag))
                     : engine::CompletedTask();
}

engine::Task<> Systems::AllSystemsInitialization() {
    SystemsContainer* container = SystemsContainer::Instance();
    return container ? container->AllSystemsInitializationAwaiter() : engine::CompletedTask();
}

}  // namespace RxECS::Core
