/*
 * Works out the group state of an object by gathering its ancestors and folding their groups from
 * the top down: alphas of 0.5 above 0.5 give 0.25.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/scene_object.h"

namespace engine::ui {

GroupState ApplyGroups(const SceneObject& object, GroupState inherited) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const auto* group = dynamic_cast<const CanvasGroup*>(&object.ComponentAt(i));
        if (group == nullptr) {
            continue;
        }
        if (group->IgnoreParentGroups()) {
            inherited = GroupState{};
        }
        inherited.alpha *= group->Alpha();
        inherited.interactable = inherited.interactable && group->Interactable();
        inherited.blocksRaycasts = inherited.blocksRaycasts && group->BlocksRaycasts();
    }
    return inherited;
}

GroupState EffectiveGroupState(const SceneObject& object) {
    // Collected from the top down so that a group ignoring its parents resets what is above it.
    const SceneObject* chain[64];
    std::size_t depth = 0;
    GroupState state;
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        // When 64 objects are held and more remain, the call recurses from the next ancestor, and
        // its result becomes the state the held ones are folded into, so the array size does not
        // limit the depth.
        if (depth == std::size(chain)) {
            state = EffectiveGroupState(*at);
            break;
        }
        chain[depth++] = at;
    }
    while (depth > 0) {
        state = ApplyGroups(*chain[--depth], state);
    }
    return state;
}

}  // namespace engine::ui
