#pragma once

#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/scene_object.h"

namespace RxECS::Core {

class BaseSystem;

// Automatic creation of systems. C++ cannot list the classes of the program, so a system class
// is marked by name, in the current Runtime, before the first scene loads:
//
//   RegisterAutomatically::Mark<SWeather>();
//
// Once, after the first scene has loaded, every marked class in the order of marking gets a
// system on the SystemsContainer's object (kept across scene loads), unless a system of that
// class is catalogued already, which is noted by an information line.
class RegisterAutomatically {
public:
    template <class S>
    static void Mark() {
        static_assert(std::is_base_of_v<BaseSystem, S> && !std::is_abstract_v<S>,
                      "only concrete system classes are created automatically");
        Marks().push_back({&typeid(S), [](engine::SceneObject& object) {
                                                         object.AddComponent<S>();
                                                     }});
    }

    // The load-time step; run by the hook, and callable directly.
    static void CreateMarkedSystems();

    struct MarkedClass {
        const std::type_info* type;
        void (*add)(engine::SceneObject& object);
    };

private:
    // The current Runtime's marks.
    static std::vector<MarkedClass>& Marks();
};

}  // namespace RxECS::Core
