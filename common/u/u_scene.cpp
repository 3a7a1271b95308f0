/*
 * Finds, averages and changes objects in a scene. The nearest-object searches are linear scans
 * that return null when no candidate remains, while averaging refuses an empty list by throwing.
 * Changes to an object go through the runtime that owns it; the search by tag uses the current
 * runtime.
 */
#include <stdexcept>

#include "common/misc/current_runtime.h"
#include "common/u/u.h"
#include "engine/core/runtime.h"

namespace {

// The nearest of `candidates` to `to`, the earlier on a tie; null when there is none.
engine::SceneObject* Nearest(glm::vec3 to, const std::vector<engine::SceneObject*>& candidates,
                             const engine::SceneObject* except) {
    engine::SceneObject* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (engine::SceneObject* candidate : candidates) {
        // Lets an object search for others with its own tag without finding itself, since its
        // distance would be zero.
        if (candidate == except) {
            continue;
        }
        const float distance = glm::distance(to, candidate->GetTransform().Position());
        // The null test admits the first candidate at any distance; the strict comparison then
        // keeps the earlier one on a tie.
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = candidate;
            nearestDistance = distance;
        }
    }
    return nearest;
}

}  // namespace

glm::vec3 U::GetCentralPos(const std::vector<engine::Transform*>& transforms) {
    // An empty list would end in a division by zero below.
    if (transforms.empty()) {
        throw std::invalid_argument("U::GetCentralPos needs at least one transform");
    }
    glm::vec3 sum(0.0f);
    // Every pointer must be set: unlike GetNearestTr, this loop does not skip null entries.
    for (const engine::Transform* transform : transforms) {
        sum += transform->Position();
    }
    // The plain mean of the positions: points at x = 0, 1 and 5 give x = 2, not the middle of
    // their extent.
    return sum / static_cast<float>(transforms.size());
}

engine::Transform* U::GetNearestTr(const engine::Transform& to,
                                   const std::vector<engine::Transform*>& transforms) {
    const glm::vec3 from = to.Position();
    engine::Transform* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (engine::Transform* candidate : transforms) {
        // Null entries are tolerated, and `to` may itself be in the list, recognised by address.
        if (candidate == nullptr || candidate == &to) {
            continue;
        }
        const float distance = glm::distance(from, candidate->Position());
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = candidate;
            nearestDistance = distance;
        }
    }
    return nearest;
}

engine::SceneObject* U::GetClosest(glm::vec3 to, std::string_view tag) {
    // A null exception excludes no tagged object.
    return GetClosest(to, tag, nullptr);
}

engine::SceneObject* U::GetClosest(glm::vec3 to, std::string_view tag,
                                   const engine::SceneObject* except) {
    return Nearest(to, common::CurrentRuntime().Scenes().FindAllWithTag(tag), except);
}

void U::ToLayer(engine::SceneObject& object, std::string_view layerName) {
    object.SetLayer(object.OwningRuntime().LayerNames().NameToLayer(layerName));
}

void U::ForEachDescendant(engine::SceneObject& root,
                          const std::function<void(engine::SceneObject&)>& visit) {
    // Taken first, so that a visit (running deactivation callbacks, say) may change the tree.
    std::vector<engine::Ref<engine::SceneObject>> below;
    root.VisitSubtree([&](engine::SceneObject& object) {
        // The traversal includes the root, which is left out because only what lies below it is to
        // be visited.
        if (&object != &root) {
            below.emplace_back(object);
        }
    });
    for (const engine::Ref<engine::SceneObject>& object : below) {
        // An earlier visit may have destroyed this object, so the reference is tested before use.
        // Objects added during the visits are not in the list and are not visited.
        if (object) {
            visit(*object);
        }
    }
}

void U::DestroyObject(engine::SceneObject& object) {
    object.OwningRuntime().Destroy(object);
}
