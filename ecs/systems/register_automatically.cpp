/*
 * Stores the marked classes in a service of the current Runtime and later turns them into systems.
 * The first mark creates that service, whose constructor connects the hook that calls
 * CreateMarkedSystems, so a Runtime without marks gets no hook.
 */
#include "ecs/systems/register_automatically.h"

#include <stdexcept>

#include "ecs/systems/systems_container.h"
#include "engine/core/type_name.h"

namespace RxECS::Core {

namespace {

// The marks of one Runtime, with the hook that takes them up after the first scene load.
struct MarkedSystemClasses {
    explicit MarkedSystemClasses(engine::Runtime& runtime) {
        runtime.Scenes().AfterFirstSceneLoad.Connect(
            [] { RegisterAutomatically::CreateMarkedSystems(); });
    }
    std::vector<RegisterAutomatically::MarkedClass> classes;
};

}  // namespace

std::vector<RegisterAutomatically::MarkedClass>& RegisterAutomatically::Marks() {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime == nullptr) {
        throw std::logic_error("systems are marked for automatic creation in a Runtime");
    }
    return runtime->Service<MarkedSystemClasses>().classes;
}

void RegisterAutomatically::CreateMarkedSystems() {
    engine::Runtime* runtime = engine::Runtime::Current();
    const MarkedSystemClasses* marked =
        runtime ? runtime->FindService<MarkedSystemClasses>() : nullptr;
    // FindService does not create the service, so a direct call without any marks ends here.
    if (marked == nullptr) {
        return;
    }
    // Adding a system can run code that marks further classes and makes the vector reallocate. The
    // index and the copied entry stay valid then, and the new marks are reached in the same loop.
    for (std::size_t i = 0; i < marked->classes.size(); ++i) {
        const MarkedClass markedClass = marked->classes[i];
        SystemsContainer* container = SystemsContainer::Instance();
        if (container == nullptr) {
            return;
        }
        if (container->CheckIfSystemCataloged(*markedClass.type)) {
            runtime->Log().Format(engine::LogType::Log, "System {0} is already registered.",
                                  engine::NamesOf(*markedClass.type).qualifiedName);
            continue;
        }
        markedClass.add(container->Owner());
    }
}

}  // namespace RxECS::Core
