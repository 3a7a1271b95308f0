#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/frame_loop.h"
#include "engine/core/frame_phases.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/object_table.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/timer_queue.h"

namespace engine {

struct RuntimeOptions {
    // Null means the system's clocks.
    std::shared_ptr<RealClock> realClock;
    std::shared_ptr<WallClock> wallClock;
    std::string applicationId = "merge-battle";
    // Empty means the default folder of Application::PersistentDataPath.
    std::filesystem::path dataDir;
#ifdef NDEBUG
    bool debugBuild = false;
#else
    bool debugBuild = true;
#endif
};

// Everything the engine holds: objects, scenes, clocks, timers, the log, resources and the
// per-type services the libraries keep. There is no other global state; the static facades of
// the game reach the current Runtime. One Runtime exists at a time.
class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();

    ObjectTable& Objects() { return objects_; }
    Logger& Log() { return log_; }
    Time& Clock() { return time_; }
    TimerQueue& Timers() { return timers_; }
    Random& Rand() { return random_; }
    FramePhases& Phases() { return phases_; }
    FrameLoop& Loop() { return loop_; }
    Application& App() { return application_; }
    Resources& Assets() { return resources_; }
    Layers& LayerNames() { return layers_; }
    SceneManager& Scenes() { return scenes_; }

    // A root object in the active scene.
    SceneObject& CreateObject(std::string name);

    // Destroys at the end of the current frame: disabled, then destroyed callbacks (objects
    // parents first), then every handle reads null and the memory is freed.
    void Destroy(Object& object);
    // The same sequence at once. Called from code of objects (a callback, a destroy pass, a
    // frame phase), the memory is freed once that code has returned; a destroy started from
    // inside another one runs each callback only once.
    void DestroyImmediate(Object& object);

    // A deep copy of `original` (a template's root or any scene object) named "<name>(Clone)".
    // Under `parent` it keeps the original's local pose; the second form sets the world pose.
    // Handles inside the copied tree that pointed into the original point into the copy.
    SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    SceneObject& Instantiate(const SceneObject& original, glm::vec3 position, glm::quat rotation,
                             SceneObject* parent = nullptr);

    // One frame with the given unscaled length in seconds; see frame_phases.h for the order.
    void RunFrame(float unscaledDeltaTime);
    bool InFrame() const { return inFrame_; }

    // Fires Quitting once and destroys every object; the destructor does it if nobody did.
    void Shutdown();

    // The Runtime's one instance of T, made on first use from `T(Runtime&)` or `T()`.
    // Services are destroyed in the reverse order of their making, after every object.
    template <class T>
    T& Service();
    template <class T>
    T* FindService() const;

private:
    struct ServiceHolder {
        virtual ~ServiceHolder() = default;
    };
    template <class T>
    struct TypedServiceHolder final : ServiceHolder {
        template <class... Args>
        explicit TypedServiceHolder(Args&&... args) : value(std::forward<Args>(args)...) {}
        T value;
    };

    // Copies `original` under `parent` (or the active scene's root), still inactive.
    SceneObject& PlaceCopy(const SceneObject& original, SceneObject* parent);
    // Runs the destruction callbacks and empties the handles; frees the memory now, or, within
    // the end-of-frame pass, once the pass's batch is through (FreeDestroyedObjects).
    void DestroyObjectNow(SceneObject& object, bool freeNow);
    void DestroyComponentNow(Component& component);
    void ProcessDestroyQueue();
    void FreeDestroyedObjects();
    // Frees what was destroyed at once while code of objects was running.
    void FreeDetached();
    void RunPhysicsSteps();

    ObjectTable objects_;
    // The children that activation walks visit, one stretch per level of the walk, kept so
    // that (de)activating an object with children allocates nothing once it has grown. Made
    // right after the object table and so gone only after everything that may still walk.
    friend class SceneObject;
    std::vector<Ref<SceneObject>> activationWalk_;
    Logger log_;
    Time time_;
    TimerQueue timers_;
    Random random_;
    FramePhases phases_;
    FrameLoop loop_;
    Application application_;
    Layers layers_;
    // In the order they were made; each is unlisted before it is destroyed, so a service's
    // destructor can still reach the services made before it and never finds itself.
    std::vector<std::pair<std::type_index, std::unique_ptr<ServiceHolder>>> services_;
    std::unordered_map<std::type_index, ServiceHolder*> serviceIndex_;
    Resources resources_;
    SceneManager scenes_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<SceneObject*> destroyedNotFreed_;
    // Destroyed at once and out of the hierarchy, kept while code of theirs may be running.
    std::vector<std::unique_ptr<Object>> detached_;
    double physicsAccumulator_ = 0.0;
    bool inFrame_ = false;
    bool shutDown_ = false;
    ScopedConnection manualClockConnection_;
    Runtime* previous_;
};

template <class T>
T& Runtime::Service() {
    if (T* existing = FindService<T>()) {
        return *existing;
    }
    std::unique_ptr<TypedServiceHolder<T>> holder;
    if constexpr (std::is_constructible_v<T, Runtime&>) {
        holder = std::make_unique<TypedServiceHolder<T>>(*this);
    } else {
        holder = std::make_unique<TypedServiceHolder<T>>();
    }
    T& value = holder->value;
    const std::type_index key(typeid(T));
    serviceIndex_[key] = holder.get();
    services_.emplace_back(key, std::move(holder));
    return value;
}

template <class T>
T* Runtime::FindService() const {
    auto it = serviceIndex_.find(std::type_index(typeid(T)));
    return it == serviceIndex_.end() ? nullptr
                                     : &static_cast<TypedServiceHolder<T>*>(it->second)->value;
}

}  // namespace engine
