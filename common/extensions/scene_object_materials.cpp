/*
 * Destroys the material copies held by the renderers of an object and its children and leaves
 * other materials alone. Both public clear calls run the same walk over the renderers, and
 * DestroyWithMaterials runs it before it destroys the object.
 */
#include <string_view>

#include "common/extensions/scene_object_extensions.h"
#include "engine/core/runtime.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"

namespace Vessmark::Common::Extensions {

namespace {

// The name alone decides: "Rock (Instance)" counts as a copy and "Rock" does not, so a copy that
// has been renamed is left alone.
bool IsRunTimeCopy(const engine::Material& material) {
    const std::string_view name = material.Name();
    return name.find("(Clone)") != std::string_view::npos ||
           name.find("(Instance)") != std::string_view::npos;
}

void DestroyCopies(engine::MeshRenderer* renderer) {
    if (renderer == nullptr) {
        return;
    }
    for (const engine::Ref<engine::Material>& slot : renderer->SharedMaterials()) {
        // The handle is tested first, so an empty slot is never dereferenced.
        if (slot && IsRunTimeCopy(*slot)) {
            renderer->OwningRuntime().DestroyImmediate(*slot);
        }
    }
}

void ClearRenderers(engine::SceneObject& object) {
    DestroyCopies(object.GetComponent<engine::MeshRenderer>());
    for (engine::MeshRenderer* renderer : object.GetComponentsInChildren<engine::MeshRenderer>()) {
        DestroyCopies(renderer);
    }
}

}  // namespace

void SceneObjectExtensions::ClearMaterials(engine::SceneObject& object) {
    ClearRenderers(object);
}

void SceneObjectExtensions::ClearSharedMaterials(engine::SceneObject& object) {
    ClearRenderers(object);
}

void SceneObjectExtensions::DestroyWithMaterials(engine::SceneObject& object) {
    // Materials go first, while the renderers that lead to them still exist.
    ClearMaterials(object);
    object.OwningRuntime().Destroy(object);
}

}  // namespace Vessmark::Common::Extensions
