#pragma once

#include "common/managers/managers_container.h"
#include "engine/async/task.h"
#include "engine/core/ref.h"

namespace Vessmark::Common {

// How code reaches managers without scene references. Once the container is gone (the
// application is quitting) every call answers null, or completes, at once.
class Managers {
public:
    Managers() = delete;

    // The registered manager of type T, or null.
    template <class T>
    static T* Resolve() {
        ManagersContainer* container = ManagersContainer::Instance();
        return container == nullptr ? nullptr : container->Resolve<T>();
    }

    // The manager of type T once it has registered; null when it has not within
    // ManagersContainer::DEFAULT_TIMEOUT seconds of real time.
    template <class T>
    static engine::Task<engine::Ref<T>> ResolveAsync() {
        ManagersContainer* container = ManagersContainer::Instance();
        if (container == nullptr) {
            return engine::Task<engine::Ref<T>>::FromResult(nullptr);
        }
        return container->ResolveAsync<T>(ManagersContainer::DEFAULT_TIMEOUT);
    }

    // Completes when every catalogued manager has registered or timed out, in catalogue order.
    static engine::Task<> AllManagersRegistration() {
        ManagersContainer* container = ManagersContainer::Instance();
        return container == nullptr ? engine::CompletedTask()
                                    : container->AllManagersRegistrationAwaiter();
    }
};

}  // namespace Vessmark::Common
