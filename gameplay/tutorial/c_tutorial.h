#pragma once

#include "ecs/core/entity_component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/rx/command.h"
#include "engine/rx/disposable.h"
#include "engine/rx/disposable_group.h"
#include "engine/rx/unit.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/rect_transform.h"

// The tutorial's display on the game screen: the two fingers and the step commands the screen
// hears. It sits on a child of the screen, so the screen's pooled copy serves every round of a
// run; STutorial does the work.
class CTutorial final : public RxECS::Core::EntityComponent<CTutorial> {
public:
    // Set on the screen.
    engine::Ref<engine::ui::RectTransform> _mergeFinger;
    // Its parent sits at its grandparent's origin, so its anchored position is a point of the
    // grandparent's space.
    engine::Ref<engine::ui::RectTransform> _buyFinger;
    // The merge finger is placed and slides only while this object is active itself.
    engine::Ref<engine::SceneObject> _fingersContainer;
    // Not read.
    bool _shown = false;
    engine::tween::TweenHandle mergeFingerHint;
    // The rectangle of the screen that holds this object, in whose space the merge finger moves;
    // taken at creation.
    engine::Ref<engine::ui::RectTransform> parent;

    // The display of the current step, heard by the game screen; nothing executes State4.
    engine::rx::Command<engine::rx::Unit> ConditionCompleted;
    engine::rx::Command<engine::rx::Unit> State1;
    engine::rx::Command<engine::rx::Unit> State2;
    engine::rx::Command<engine::rx::Unit> State3;
    engine::rx::Command<engine::rx::Unit> State4;

    engine::tween::TweenHandle buyFingerTween;
    // The level-loaded subscriptions, until the first round of a run has finished; disposed for
    // good then.
    engine::rx::DisposableGroup roundDisp;
    // Step 2's restart of the merge finger on every move, from the first purchase to the merge.
    engine::rx::Disposable meleeItemMovedDisp;

protected:
    void OnComponentCreation() override;
};
