/*
 * Swaps the active scene for one filled by a registered builder, and searches the loaded objects.
 * Load empties the old scene, puts an empty one in its place, runs the builder, activates the
 * result and then emits SceneLoaded. LoadAsync only queues a request, which RunPendingLoads passes
 * to Load. Kept objects survive because Load empties the active scene alone.
 */
#include "engine/core/scene_manager.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/runtime.h"

namespace engine {

// Both flags are set before the signal, so a handler of Completed already sees the outcome.
void SceneLoadOperation::Finish(bool failed) {
    done_ = true;
    failed_ = failed;
    Completed.Emit();
}

SceneManager::SceneManager(Runtime& runtime)
    : runtime_(runtime),
      persistent_(std::make_unique<Scene>("KeptAcrossLoads", runtime)),
      active_(std::make_unique<Scene>("Untitled", runtime)) {
    // No builder fills these two scenes, so they count as loaded from the start and objects made
    // in them need not wait for MarkLoaded.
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
    // An unknown name has returned by now and does not use up the first load. The flag is set
    // before the signals, so a Load nested in a handler does not emit them again.
    const bool first = !firstLoadDone_;
    firstLoadDone_ = true;
    if (first) {
        BeforeFirstSceneLoad.Emit();
    }
    // Objects that teardown callbacks make in the dying scene go too.
    while (active_->RootCount() > 0) {
        runtime_.DestroyImmediate(active_->Root(active_->RootCount() - 1));
    }
    // The old scene stays in place until the new one exists, so teardown callbacks still see
    // a valid active scene.
    std::unique_ptr<Scene> old = std::exchange(active_, std::make_unique<Scene>(name, runtime_));
    old.reset();
    builder->second(*active_);
    active_->MarkLoaded();
    if (first) {
        AfterFirstSceneLoad.Emit();
    }
    SceneLoaded.Emit(*active_);
    return true;
}

// The name is not checked here: an unknown one shows up as Failed once the request has run.
std::shared_ptr<SceneLoadOperation> SceneManager::LoadAsync(std::string name) {
    auto operation = std::make_shared<SceneLoadOperation>(std::move(name));
    pending_.push_back(operation);
    return operation;
}

void SceneManager::RunPendingLoads() {
    if (pending_.empty()) {
        return;
    }
    // Taken out of the member first, so a LoadAsync made during these loads waits for the next
    // call instead of growing the list being walked. Two requests both run, in order, and the
    // later one's scene stays active.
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
    // A scene owns whole trees by their roots, so keeping a child keeps its topmost parent and
    // everything under that.
    SceneObject* root = &object;
    while (root->Parent() != nullptr) {
        root = root->Parent();
    }
    if (root->OwningScene() == persistent_.get()) {
        return;
    }
    SceneObject::Insert(root->Detach(), nullptr, persistent_.get());
}

std::vector<SceneObject*> SceneManager::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    VisitLoadedObjects([&](SceneObject& object) {
        if (!object.ActiveInHierarchy()) {
            // Nothing below an inactive object is active in the hierarchy, so the whole branch can
            // be passed over.
            return TreeWalk::SkipChildren;
        }
        if (object.CompareTag(tag)) {
            found.push_back(&object);
        }
        return TreeWalk::Continue;
    });
    return found;
}

template <class Predicate>
SceneObject* SceneManager::FirstActive(Predicate matches) const {
    SceneObject* found = nullptr;
    VisitLoadedObjects([&](SceneObject& object) {
        if (!object.ActiveInHierarchy()) {
            return TreeWalk::SkipChildren;
        }
        // Overwritten at each visit; the walk stops at the first match, so a null here means none
        // was found.
        found = matches(object) ? &object : nullptr;
        return found != nullptr ? TreeWalk::Stop : TreeWalk::Continue;
    });
    return found;
}

SceneObject* SceneManager::FindWithTag(std::string_view tag) const {
    return FirstActive([tag](const SceneObject& object) { return object.CompareTag(tag); });
}

SceneObject* SceneManager::Find(std::string_view name) const {
    return FirstActive([name](const SceneObject& object) { return object.Name() == name; });
}

// The active scene goes first, while the kept objects still exist for its callbacks. The count is
// read again each round, so roots that callbacks add to the scene being emptied go too.
void SceneManager::DestroyAll() {
    for (Scene* scene : {active_.get(), persistent_.get()}) {
        while (scene->RootCount() > 0) {
            runtime_.DestroyImmediate(scene->Root(scene->RootCount() - 1));
        }
    }
}

}  // namespace engine
