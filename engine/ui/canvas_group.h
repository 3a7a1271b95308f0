#pragma once

#include "engine/core/component.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

// Alpha and input switches shared by a UI subtree. Data only: the renderer multiplies the
// alphas down the tree and the event system reads the flags.
class CanvasGroup : public Component {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }
    // False makes the controls beneath it ignore input.
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // False lets pointer hits pass through the subtree.
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
    // True stops the groups above this one from affecting it.
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

// What the canvas groups on an object and its ancestors add up to: alphas multiplied, and the
// switches and-ed, up to and including the first group that ignores its parents.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState EffectiveGroupState(const SceneObject& object);
// Folds the groups of `object` itself into the state inherited from its parent. A group that
// ignores its parents starts afresh.
GroupState ApplyGroups(const SceneObject& object, GroupState inherited);

}  // namespace engine::ui
