#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"

namespace engine {
class Transform;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace Vessmark::Common::Extensions {

// Helpers over scene objects and transforms; they keep no state.
class SceneObjectExtensions {
public:
    using ObjectPredicate = std::function<bool(engine::SceneObject&)>;
    using ObjectAction = std::function<void(engine::SceneObject&)>;

    // A copy of `original`, activated, then placed under `parent` by InitializeParent. With
    // `saveOffests` the copy takes the original's rectangle offsets (both must be rectangle
    // transforms for that).
    static engine::SceneObject& CreateInParent(const engine::SceneObject& original,
                                               engine::Transform& parent, bool saveOffests = false);
    static engine::SceneObject& CreateInParent(const engine::SceneObject& original,
                                               engine::SceneObject& parent,
                                               bool saveOffests = false);
    // The same; the copy's T, or null when it has none.
    template <class T, class Parent>
    static T* CreateInParent(const engine::SceneObject& original, Parent& parent,
                             bool saveOffests = false) {
        return CreateInParent(original, parent, saveOffests).template GetComponent<T>();
    }

    // Under `parent` keeping the world pose, then an identity local pose.
    static void InitializeParent(engine::Transform& transform, engine::Transform& parent);
    // A new object under `parent` (world pose kept) at local position 0 and local scale 1; its
    // rotation is left as it came.
    static engine::SceneObject& CreateEmptyChild(engine::SceneObject& parent, std::string name);

    // The direct children from the last to the first, as they were when the call began; one
    // that an earlier action destroyed or moved elsewhere is skipped. A null transform visits
    // nothing; a null predicate lets every child pass.
    static void GetChildren(engine::Transform* transform, const ObjectPredicate& predicate,
                            const ObjectAction& action);
    template <class T>
    static void GetChildren(engine::Transform& transform, const std::function<bool(T&)>& predicate,
                            const std::function<void(T&)>& action) {
        ForEachChildLastFirst(transform, [&](engine::SceneObject& child) {
            if (T* component = child.GetComponent<T>();
                component != nullptr && (!predicate || predicate(*component))) {
                action(*component);
            }
        });
    }
    // Detaches each child that passes and destroys it at the end of the frame.
    static void RemoveAllChildren(engine::Transform* transform, const ObjectPredicate& predicate);
    static void RemoveAllChildren(engine::Transform* transform);

    // "Root<sep>Parent<sep>Name"; a root gives its own name. Nothing for a null transform.
    static std::optional<std::string> GetFullHierarchyName(const engine::Transform* transform,
                                                           std::string_view separator);

    static engine::ui::RectTransform* RectTransform(const engine::SceneObject& object);

    template <class T>
    static T& EnsureComponent(engine::SceneObject& object) {
        if (T* existing = object.GetComponent<T>()) {
            return *existing;
        }
        return object.AddComponent<T>();
    }
    template <class T>
    static T* GetComponentInChildren(const engine::SceneObject& object, bool includeInactive) {
        return object.GetComponentInChildren<T>(includeInactive);
    }
    // The object's own T components, then each child's in index order, depth first, inactive
    // objects included; empty for a null object.
    template <class T>
    static std::vector<T*> GetComponentsInChildHierarchy(const engine::SceneObject* object) {
        return object == nullptr ? std::vector<T*>() : object->GetComponentsInChildren<T>(true);
    }

    // Active itself and through all its ancestors.
    static bool GetActive(const engine::SceneObject& object) { return object.ActiveInHierarchy(); }

    template <class T>
    static T FixLocalShaders(T value) {
        return value;
    }

    // Destroys, at once, the run-time material copies (a "(Clone)" or "(Instance)" in the name)
    // in the slots of the object's renderer and of the renderers of its active descendants;
    // other materials stay. A renderer's copies stand in its slots, so both forms look there,
    // and neither makes a copy of a shared material only to destroy it: a renderer that had
    // none keeps drawing with its shared material.
    static void ClearMaterials(engine::SceneObject& object);
    static void ClearSharedMaterials(engine::SceneObject& object);
    // ClearMaterials, then destroys the object at the end of the frame.
    static void DestroyWithMaterials(engine::SceneObject& object);

private:
    static void ForEachChildLastFirst(engine::Transform& transform,
                                      const std::function<void(engine::SceneObject&)>& visit);
};

}  // namespace Vessmark::Common::Extensions
