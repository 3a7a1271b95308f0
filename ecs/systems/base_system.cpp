/*
 * Drives a system through its life: creation gathers its attributes and catalogues it, each enable
 * starts an asynchronous initialisation, and the frame callbacks pass through only while
 * initialized_ is true. enabledPeriod_ links enable and disable, since ending it cancels the
 * initialisation begun with it. The catalogue entry lasts from creation to destruction, whether or
 * not the system is enabled.
 */
#include "ecs/systems/base_system.h"

#include <algorithm>
#include <typeindex>

#include "ecs/systems/systems_container.h"
#include "engine/async/owner_binding.h"
#include "engine/core/runtime.h"
#include "engine/core/type_name.h"

namespace RxECS::Core {

void BaseSystem::ReportProhibitedCallback(std::string_view systemClass,
                                          std::string_view methodName) {
    OwningRuntime().Log().Format(engine::LogType::Error,
                                 "Prohibited method declared! System = {0}; methodName = {1}",
                                 systemClass, methodName);
}

void BaseSystem::OnObjectCreated() {
    SetInitialized(false);
    SystemAttributes attributes;
    DeclareAttributes(attributes);
    for (const SystemTags& tagsAttribute : attributes.Tags) {
        for (const std::string& tag : tagsAttribute.Tags) {
            // Keeps first-seen order: attributes listing a, b and then b, c give a, b, c.
            if (std::find(tags_.begin(), tags_.end(), tag) == tags_.end()) {
                tags_.push_back(tag);
            }
        }
    }
    for (const RequireAnotherSystems& required : attributes.RequiredSystems) {
        for (const std::type_info* type : required.RequiredSystems) {
            if (std::find(requiredSystems_.begin(), requiredSystems_.end(), type) ==
                requiredSystems_.end()) {
                requiredSystems_.push_back(type);
            }
        }
    }
    systemsContainer_ = SystemsContainer::Instance();
    if (SystemsContainer* container = systemsContainer_.Get()) {
        container->AddSystemToCatalog(this, typeid(*this));
    }
    // Last, so an override finds the tags, the required systems and the container reference
    // already set.
    ExtendCreation(attributes);
}

void BaseSystem::OnObjectFirstFrame() {
    // Does not wait for the initialisation. RunEnableStep checks again after it, so a system that
    // stays missing can be logged twice.
    CheckRequiredSystems();
}

void BaseSystem::OnObjectEnabled() {
    BeforeEnable();
    // Must precede the token capture below. Each run holds the token of its own period, so one
    // left from an earlier period cannot pass for the current one.
    enabledPeriod_.Begin();
    // Bound to the system rather than the period, so that it sees the period end (and stops
    // with OperationCanceled); nothing of it resumes once the system is destroyed.
    engine::StartFor(*this,
                     [this, token = enabledPeriod_.Token()] { return RunEnableStep(token); });
}

engine::Task<> BaseSystem::RunEnableStep(engine::CancellationToken token) {
    co_await Initialization(token);
    CheckRequiredSystems();
}

engine::Task<> BaseSystem::Initialization(engine::CancellationToken token) {
    // The flag survives a disable, so without this reset the update hooks would run in a new
    // period before its OnSystemEnable completes.
    SetInitialized(false);
    co_await StartSystemEnable();
    // Throws if the period ended meanwhile, which keeps the next line from marking a disabled
    // system initialised.
    token.ThrowIfCancellationRequested();
    SetInitialized(true);
}

engine::Task<> BaseSystem::StartSystemEnable() {
    return enabledPeriod_.Run([this] { return OnSystemEnable(); });
}

void BaseSystem::OnObjectDisabled() {
    BeforeDisable();
    // Ended before the hook, so OnSystemDisable runs with the subscriptions cleared and the
    // pending initialisation cancelled.
    enabledPeriod_.End();
    OnSystemDisable();
    AfterDisable();
}

void BaseSystem::OnObjectDestroyed() {
    if (SystemsContainer* container = systemsContainer_.Get()) {
        container->RemoveSystemFromCatalog(*this, typeid(*this));
    }
}

void BaseSystem::OnObjectUpdate() {
    if (initialized_.Value()) {
        OnSystemUpdate();
    }
}

void BaseSystem::OnObjectPhysicsStep() {
    if (initialized_.Value()) {
        OnSystemFixedUpdate();
    }
}

void BaseSystem::OnObjectLateUpdate() {
    if (initialized_.Value()) {
        OnSystemLateUpdate();
    }
}

void BaseSystem::CheckRequiredSystems() const {
    const SystemsContainer* container = systemsContainer_.Get();
    if (container == nullptr) {
        return;
    }
    for (const std::type_info* required : requiredSystems_) {
        // A required system that is catalogued but disabled counts as missing too. The result is
        // only logged; this system keeps running.
        if (!container->CheckIfSystemEnabled(*required)) {
            OwningRuntime().Log().Format(
                engine::LogType::Error,
                "Missing required system! EntitySystem = {0}; requiredSystem = {1}",
                QualifiedTypeName(), engine::NamesOf(*required).qualifiedName);
        }
    }
}

}  // namespace RxECS::Core
