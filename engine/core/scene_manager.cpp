#include "engine/core/scene_manager.h"

#include <functional>
#include <utility>

#include "engine/core/runtime.h"

namespace engine {

void SceneLoadOperation::Finish(bool failed) {
    done_ = true;
    failed_ = failed;
    Completed.Emit();
}

SceneManager::SceneManager(Runtime& runtime)
    : runtime_(runtime),
      persistent_(std::make_unique<Scene>("KeptAcrossLoads")),
      active_(std::make_unique<Scene>("Untitled")) {
    persistent_->loaded_ = true;
    active_->loaded_ = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::Load(const std::string& name) {
    auto builder = builders_.find(name);
    if (builder == builders_.end()) {
        runtime_.Log().Error(fmt::format("Scene \"{}\" is not registered", name));
        return false;
    }
    const bool first = !firstLoadDone_;
    firstLoadDone_ = true;
    if (first) {
        BeforeFirstSceneLoad.Emit();
    }
    // Objects that teardown callbacks make in the dying scene go too.
    while (active_->RootCount() > 0) {
        runtime_.DestroyImmediate(*active_->roots_.back());
    }
    // The old scene stays in place until the new one exists, so teardown callbacks still see
    // a valid active scene.
    std::unique_ptr<Scene> old = std::exchange(active_, std::make_unique<Scene>(name));
    old.reset();
    builder->second(*active_);
    active_->MarkLoaded();
    if (first) {
        AfterFirstSceneLoad.Emit();
    }
    SceneLoaded.Emit(*active_);
    return true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadAsync(std::string name) {
    auto operation = std::make_shared<SceneLoadOperation>(std::move(name));
    pending_.push_back(operation);
    return operation;
}

void SceneManager::RunPendingLoads() {
    if (pending_.empty()) {
        return;
    }
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& operation : pending) {
        operation->Finish(!Load(operation->SceneName()));
    }
}

void SceneManager::KeepAcrossLoads(SceneObject& object) {
    if (object.OwningScene() == nullptr) {
        runtime_.Log().Error(fmt::format(
            "\"{}\" belongs to a template and cannot be kept across loads", object.Name()));
        return;
    }
    SceneObject* root = &object;
    while (root->Parent() != nullptr) {
        root = root->Parent();
    }
    if (root->OwningScene() == persistent_.get()) {
        return;
    }
    std::unique_ptr<SceneObject> moved = root->DetachFromOwner();
    moved->SetSceneRecursive(persistent_.get());
    persistent_->roots_.push_back(std::move(moved));
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    return {active_.get(), persistent_.get()};
}

std::vector<SceneObject*> SceneManager::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    std::function<void(SceneObject&)> visit = [&](SceneObject& object) {
        if (!object.ActiveInHierarchy()) {
            return;
        }
        if (object.CompareTag(tag)) {
            found.push_back(&object);
        }
        for (SceneObject* child : object.Children()) {
            visit(*child);
        }
    };
    for (Scene* scene : LoadedScenes()) {
        for (SceneObject* root : scene->RootObjects()) {
            visit(*root);
        }
    }
    return found;
}

SceneObject* SceneManager::FindWithTag(std::string_view tag) const {
    auto all = FindAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

SceneObject* SceneManager::Find(std::string_view name) const {
    std::function<SceneObject*(SceneObject&)> visit = [&](SceneObject& object) -> SceneObject* {
        if (!object.ActiveInHierarchy()) {
            return nullptr;
        }
        if (object.Name() == name) {
            return &object;
        }
        for (SceneObject* child : object.Children()) {
            if (SceneObject* found = visit(*child)) {
                return found;
            }
        }
        return nullptr;
    };
    for (Scene* scene : LoadedScenes()) {
        for (SceneObject* root : scene->RootObjects()) {
            if (SceneObject* found = visit(*root)) {
                return found;
            }
        }
    }
    return nullptr;
}

void SceneManager::DestroyAll() {
    for (Scene* scene : LoadedScenes()) {
        while (!scene->roots_.empty()) {
            runtime_.DestroyImmediate(*scene->roots_.back());
        }
    }
}

}  // namespace engine
