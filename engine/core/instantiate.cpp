#include "engine/core/runtime.h"
#include "engine/core/template_copier.h"

namespace engine {

SceneObject& Runtime::PlaceCopy(const SceneObject& original, SceneObject* parent) {
    std::unique_ptr<SceneObject> copy = TemplateCopier(objects_).Copy(original);
    copy->name_ += "(Clone)";
    SceneObject& placed = *copy;
    if (parent != nullptr) {
        copy->parent_ = parent;
        copy->SetSceneRecursive(parent->scene_);
        parent->children_.push_back(std::move(copy));
    } else {
        copy->SetSceneRecursive(&scenes_.Active());
        scenes_.Active().roots_.push_back(std::move(copy));
    }
    return placed;
}

SceneObject& Runtime::Instantiate(const SceneObject& original, SceneObject* parent) {
    SceneObject& placed = PlaceCopy(original, parent);
    placed.RefreshActivation();
    return placed;
}

SceneObject& Runtime::Instantiate(const SceneObject& original, glm::vec3 position,
                                  glm::quat rotation, SceneObject* parent) {
    SceneObject& placed = PlaceCopy(original, parent);
    placed.GetTransform().SetPositionAndRotation(position, rotation);
    placed.RefreshActivation();
    return placed;
}

}  // namespace engine
