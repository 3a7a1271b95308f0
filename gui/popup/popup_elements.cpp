/*
 * Settles leftover tweens on a popup's elements and picks out the elements that can be shown.
 */
#include "gui/popup/popup_elements.h"

#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"

namespace Vessmark::Gui {

void CompleteElementTweens(const PopupElements& elements) {
    for (const engine::Ref<engine::Transform>& element : elements) {
        if (engine::Transform* transform = element.Get()) {
            // The flag asks for completion, so the tweens' completion callbacks run before the
            // elements are used again.
            engine::tween::KillTweensOf(*transform, true);
        }
    }
}

engine::Transform* ActiveElement(const engine::Ref<engine::Transform>& element) {
    engine::Transform* transform = element.Get();
    return transform != nullptr && transform->Owner().ActiveInHierarchy() ? transform : nullptr;
}

}  // namespace Vessmark::Gui
