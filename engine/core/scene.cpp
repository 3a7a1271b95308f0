/*
 * Makes root objects and switches them on: at once in a loaded scene, otherwise together in
 * MarkLoaded.
 */
#include "engine/core/scene.h"

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {

Scene::Scene(std::string name, Runtime& runtime) : name_(std::move(name)), runtime_(runtime) {}

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name) {
    SceneObject& object =
        SceneObject::Insert(SceneObject::Make(std::move(name), this), nullptr, this);
    object.RefreshActivation();
    return object;
}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    roots.reserve(roots_.size());
    for (const auto& root : roots_) {
        roots.push_back(root.get());
    }
    return roots;
}

void Scene::MarkLoaded() {
    loaded_ = true;
    // Callbacks run by activation may add, destroy or move roots, so the loop walks a copy made of
    // weak refs. A destroyed root reads null and a moved one fails the scene test.
    std::vector<Ref<SceneObject>> roots;
    roots.reserve(roots_.size());
    for (const auto& root : roots_) {
        roots.emplace_back(root.get());
    }
    for (const Ref<SceneObject>& root : roots) {
        if (root && root->OwningScene() == this) {
            root->RefreshActivation();
        }
    }
}

}  // namespace engine
