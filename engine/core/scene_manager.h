#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/signal.h"

namespace engine {

class Runtime;

using SceneBuilder = std::function<void(Scene&)>;

// A scene load requested for a later frame.
class SceneLoadOperation {
public:
    explicit SceneLoadOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}
    const std::string& SceneName() const { return sceneName_; }
    bool IsDone() const { return done_; }
    // True when the scene was unknown; the current scene was then left as it was.
    bool Failed() const { return failed_; }
    Signal<> Completed;

private:
    friend class SceneManager;
    void Finish(bool failed);

    std::string sceneName_;
    bool done_ = false;
    bool failed_ = false;
};

// Scenes are made by builders registered by name. One scene is active at a time; loading
// another destroys every object of the active scene first. Objects kept across loads live in a
// scene of their own that is never unloaded.
class SceneManager {
public:
    explicit SceneManager(Runtime& runtime);
    ~SceneManager();

    void Register(std::string name, SceneBuilder builder);
    bool IsRegistered(const std::string& name) const { return builders_.count(name) != 0; }

    Scene& Active() const { return *active_; }
    Scene& Persistent() const { return *persistent_; }

    // Loads now; returns false, after an error line, for an unknown scene.
    bool Load(const std::string& name);
    // Loads at the start of the next frame.
    std::shared_ptr<SceneLoadOperation> LoadAsync(std::string name);
    void RunPendingLoads();

    void KeepAcrossLoads(SceneObject& object);

    // Run once: before the first scene's objects are made, and after they have run created and
    // enabled (before any of their first frames).
    Signal<> BeforeFirstSceneLoad;
    Signal<> AfterFirstSceneLoad;
    Signal<Scene&> SceneLoaded;

    // The first active object's component of type T (subclasses count): the active scene first,
    // then the kept objects, each depth first.
    template <class T>
    T* FindFirstOfType(bool includeInactive = false) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    SceneObject* Find(std::string_view name) const;

    // Destroys every object of every scene, running their callbacks; for shutdown.
    void DestroyAll();

private:
    // The tree walk of SceneObject::VisitSubtree over the active scene, then the kept objects.
    template <class Visitor>
    void VisitLoadedObjects(Visitor&& visit) const;
    // The first object active in the hierarchy that `matches`, in the order of the walk.
    template <class Predicate>
    SceneObject* FirstActive(Predicate matches) const;

    Runtime& runtime_;
    std::unordered_map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::vector<std::shared_ptr<SceneLoadOperation>> pending_;
    bool firstLoadDone_ = false;
};

template <class Visitor>
void SceneManager::VisitLoadedObjects(Visitor&& visit) const {
    for (const Scene* scene : {active_.get(), persistent_.get()}) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            if (scene->Root(i).VisitSubtree(visit) == TreeWalk::Stop) {
                return;
            }
        }
    }
}

template <class T>
T* SceneManager::FindFirstOfType(bool includeInactive) const {
    T* found = nullptr;
    VisitLoadedObjects([&](SceneObject& object) {
        if (!includeInactive && !object.ActiveInHierarchy()) {
            return TreeWalk::SkipChildren;
        }
        found = object.GetComponent<T>();
        return found != nullptr ? TreeWalk::Stop : TreeWalk::Continue;
    });
    return found;
}

}  // namespace engine
