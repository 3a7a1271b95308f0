#pragma once

#include <string>

#include "common/misc/current_runtime.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_name.h"

namespace Vessmark::Common {

// How the object of a singleton made at run time is named: after the class's short name
// ("ManagersContainer"), or after its qualified name and marked ("InfoSystems.Infos (Singleton)").
enum class SingletonObjectName { ShortName, MarkedQualifiedName };

// Gives the behaviour class T (which derives from Singleton<T>) one instance reachable through
// Instance(): the first active T in the loaded scenes, or else a T on a new object named after
// the class (see SingletonObjectName) that is kept across scene loads. Once the application quits
// or the instance in use is destroyed, Instance() answers null for good. An extra T that is
// destroyed changes nothing. Main thread only; the state belongs to the current Runtime.
template <class T, SingletonObjectName Naming = SingletonObjectName::ShortName>
class Singleton : public engine::Behaviour {
public:
    static T* Instance();

protected:
    Singleton() = default;

private:
    struct State {
        explicit State(engine::Runtime& runtime)
            : quitting(runtime.App().Quitting.ConnectScoped([this] { m_ShuttingDown = true; })) {}
        State(const State&) = delete;
        State& operator=(const State&) = delete;

        void Adopt(T& instance) {
            m_Instance = &instance;
            instanceDestroying = instance.OnDestroying([this] { m_ShuttingDown = true; });
        }

        engine::ScopedConnection quitting;
        engine::ScopedConnection instanceDestroying;
        bool m_ShuttingDown = false;
        engine::Ref<T> m_Instance;
    };

    static std::string ObjectName() {
        if constexpr (Naming == SingletonObjectName::ShortName) {
            return std::string(engine::ShortTypeName<T>());
        } else {
            return std::string(engine::QualifiedTypeName<T>()) + " (Singleton)";
        }
    }
};

template <class T, SingletonObjectName Naming>
T* Singleton<T, Naming>::Instance() {
    engine::Runtime& runtime = common::CurrentRuntime();
    State& state = runtime.Service<State>();
    if (state.m_ShuttingDown) {
        runtime.Log().Warning("[Singleton] Instance '" +
                              std::string(engine::QualifiedTypeName<T>()) +
                              "' already destroyed. Returning null.");
        return nullptr;
    }
    if (state.m_Instance) {
        return state.m_Instance.Get();
    }
    if (T* found = runtime.Scenes().FindFirstOfType<T>()) {
        state.Adopt(*found);
        return found;
    }
    // The instance is stored before the object is activated, so T's own created and enabled
    // callbacks that read Instance() get this component and make no second one.
    engine::SceneObject& object = runtime.CreateObject(ObjectName());
    object.SetActive(false);
    state.Adopt(object.AddComponent<T>());
    runtime.Scenes().KeepAcrossLoads(object);
    object.SetActive(true);
    return state.m_Instance.Get();
}

}  // namespace Vessmark::Common
