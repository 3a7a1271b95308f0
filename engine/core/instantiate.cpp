/*
 * Copies an object tree into a scene in two stages: PlaceCopy inserts the renamed copy while it is
 * still inactive, and both Instantiate forms finish by activating it with RefreshActivation.
 */
#include "engine/core/runtime.h"
#include "engine/core/template_copier.h"

namespace engine {

SceneObject& Runtime::PlaceCopy(const SceneObject& original, SceneObject* parent) {
    std::unique_ptr<SceneObject> copy = TemplateCopier(objects_).Copy(original);
    copy->SetName(copy->Name() + "(Clone)");
    return SceneObject::Insert(std::move(copy), parent,
                               parent != nullptr ? parent->OwningScene() : &scenes_.Active());
}

SceneObject& Runtime::Instantiate(const SceneObject& original, SceneObject* parent) {
    SceneObject& placed = PlaceCopy(original, parent);
    placed.RefreshActivation();
    return placed;
}

SceneObject& Runtime::Instantiate(const SceneObject& original, glm::vec3 position,
                                  glm::quat rotation, SceneObject* parent) {
    SceneObject& placed = PlaceCopy(original, parent);
    // The pose goes in before activation, so whatever RefreshActivation sets off already finds the
    // copy at its final place.
    placed.GetTransform().SetPositionAndRotation(position, rotation);
    placed.RefreshActivation();
    return placed;
}

}  // namespace engine
