/*
 * Creates, places, walks, removes and names objects in the scene tree. New copies go through one
 * shared pose reset, and child visits and removals go through one walk over a snapshot, so
 * callbacks may alter the hierarchy while it runs. Removal detaches a child before queuing its
 * destruction.
 */
#include "common/extensions/scene_object_extensions.h"

#include "common/log/vessmark_log.h"
#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"

namespace Vessmark::Common::Extensions {

engine::SceneObject& SceneObjectExtensions::CreateInParent(const engine::SceneObject& original,
                                                           engine::Transform& parent,
                                                           bool saveOffests) {
    engine::SceneObject& copy = original.OwningRuntime().Instantiate(original);
    // A copy of an inactive original becomes active too; the original stays as it is.
    copy.SetActive(true);
    InitializeParent(copy.GetTransform(), parent);
    // Offsets are copied after the pose reset, so that the reset cannot disturb them. If either
    // side lacks a rectangle transform, the step is skipped silently.
    if (saveOffests) {
        auto* from = RectTransform(original);
        auto* to = RectTransform(copy);
        if (from != nullptr && to != nullptr) {
            to->SetOffsetMin(from->OffsetMin());
            to->SetOffsetMax(from->OffsetMax());
        }
    }
    return copy;
}

engine::SceneObject& SceneObjectExtensions::CreateInParent(const engine::SceneObject& original,
                                                           engine::SceneObject& parent,
                                                           bool saveOffests) {
    return CreateInParent(original, parent.GetTransform(), saveOffests);
}

void SceneObjectExtensions::InitializeParent(engine::Transform& transform,
                                             engine::Transform& parent) {
    // The parent comes first: attaching keeps the world pose by adjusting the local one, which
    // would undo a reset made earlier.
    transform.SetParent(&parent);
    // glm takes w first, so this is the identity rotation.
    transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform.SetLocalPosition(glm::vec3(0.0f));
    transform.SetLocalScale(glm::vec3(1.0f));
}

engine::SceneObject& SceneObjectExtensions::CreateEmptyChild(engine::SceneObject& parent,
                                                             std::string name) {
    engine::SceneObject& child = parent.OwningRuntime().CreateObject(std::move(name));
    child.SetParent(&parent);
    child.GetTransform().SetLocalPosition(glm::vec3(0.0f));
    child.GetTransform().SetLocalScale(glm::vec3(1.0f));
    return child;
}

void SceneObjectExtensions::ForEachChildLastFirst(
    engine::Transform& transform, const std::function<void(engine::SceneObject&)>& visit) {
    // Taken first: an action may remove, add or destroy children, its own or others.
    const engine::SceneObject& owner = transform.Owner();
    // The handles let the loop below notice a child destroyed by an earlier visit, where a plain
    // pointer would dangle.
    std::vector<engine::Ref<engine::SceneObject>> children;
    children.reserve(owner.ChildCount());
    // The test reads i before lowering it, so three children give 2, 1, 0 and no children give no
    // pass, without the unsigned index wrapping into the body.
    for (std::size_t i = owner.ChildCount(); i-- > 0;) {
        children.emplace_back(owner.Child(i));
    }
    for (const engine::Ref<engine::SceneObject>& child : children) {
        // The handle is tested before it is followed; the parent check then drops children moved
        // elsewhere.
        if (child && child->Parent() == &owner) {
            visit(*child);
        }
    }
}

void SceneObjectExtensions::GetChildren(engine::Transform* transform,
                                        const ObjectPredicate& predicate,
                                        const ObjectAction& action) {
    if (transform == nullptr) {
        return;
    }
    ForEachChildLastFirst(*transform, [&](engine::SceneObject& child) {
        if (!predicate || predicate(child)) {
            action(child);
        }
    });
}

void SceneObjectExtensions::RemoveAllChildren(engine::Transform* transform,
                                              const ObjectPredicate& predicate) {
    GetChildren(transform, predicate, [](engine::SceneObject& child) {
        // Destruction waits for the end of the frame, so detaching first makes the parent's child
        // count drop at once.
        child.SetParent(nullptr);
        child.OwningRuntime().Destroy(child);
    });
}

void SceneObjectExtensions::RemoveAllChildren(engine::Transform* transform) {
    RemoveAllChildren(transform, nullptr);
}

std::optional<std::string> SceneObjectExtensions::GetFullHierarchyName(
    const engine::Transform* transform, std::string_view separator) {
    if (transform == nullptr) {
        VessmarkLog::LogError("Target transrom is null");
        return std::nullopt;
    }
    std::string name = transform->Owner().Name();
    for (const engine::SceneObject* ancestor = transform->Owner().Parent(); ancestor != nullptr;
         ancestor = ancestor->Parent()) {
        // The separator goes in before the ancestor's name because both are put at the front: with
        // "/", "C" becomes "/C", then "B/C", and one level up "A/B/C".
        name.insert(0, separator);
        name.insert(0, ancestor->Name());
    }
    return name;
}

engine::ui::RectTransform* SceneObjectExtensions::RectTransform(const engine::SceneObject& object) {
    // Gives null for an object with a plain transform, which CreateInParent relies on to decide
    // whether offsets apply.
    return dynamic_cast<engine::ui::RectTransform*>(&object.GetTransform());
}

}  // namespace Vessmark::Common::Extensions
