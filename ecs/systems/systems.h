#pragma once

#include <string>
#include <typeinfo>

#include "engine/async/task.h"

namespace RxECS::Core {

// Static access to the SystemsContainer of the current Runtime, which each call makes when
// there is none yet. Once the container is gone for good (the application is quitting) the
// switches do nothing and the waits complete at once.
class Systems {
public:
    static void DisableSystemsWithTag(const std::string& tag);
    static void EnableSystemsWithTag(const std::string& tag);
    static void DisableAllRegisteredSystems();
    static void EnableAllRegisteredSystems();

    template <class T>
    static engine::Task<> SystemInitialization() {
        return SystemInitialization(typeid(T));
    }
    static engine::Task<> SystemInitialization(const std::type_info& systemType);
    static engine::Task<> SystemsWithTagInitialization(std::string tag);
    static engine::Task<> AllSystemsInitialization();
};

}  // namespace RxECS::Core
