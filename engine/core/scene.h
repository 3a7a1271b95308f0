#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Runtime;
class SceneObject;

// A set of root objects of one runtime. While a scene is being built its objects are inactive;
// when it is marked loaded they all become active at once, parents first.
class Scene {
public:
    Scene(std::string name, Runtime& runtime);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    // The runtime the scene belongs to: what a scene builder works in.
    Runtime& OwningRuntime() const { return runtime_; }
    bool IsLoaded() const { return loaded_; }

    SceneObject& CreateObject(std::string name);
    std::vector<SceneObject*> RootObjects() const;
    std::size_t RootCount() const { return roots_.size(); }
    SceneObject& Root(std::size_t index) const { return *roots_.at(index); }

private:
    friend class SceneObject;
    friend class SceneManager;

    // Runs created and enabled for every active object of the scene.
    void MarkLoaded();

    std::string name_;
    Runtime& runtime_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
