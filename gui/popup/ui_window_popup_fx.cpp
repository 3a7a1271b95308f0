/*
 * Pops a window's elements in parallel, each tween lasting longer than the one before. StartFx and
 * CancelFx both settle a run still going first, which raises EffectEnded for its unfinished
 * elements.
 */
#include "gui/popup/ui_window_popup_fx.h"

#include "engine/tween/tweens.h"

namespace Vessmark::Gui {

void UIWindowPopupFx::StartFx() {
    CompleteElementTweens(elements);
    _time = animationTime;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        engine::Transform* element = ActiveElement(elements[i]);
        if (element == nullptr) {
            continue;
        }
        const glm::vec3 finalScale = element->LocalScale();
        element->SetLocalScale(finalScale * startScale);
        // Tied to the effect, so a destroyed effect raises nothing.
        engine::tween::ScaleTo(*element, finalScale, _time)
            .WithEase(engine::tween::Ease::OutBack)
            .TiedTo(*this)
            .OnDone([this, finalScale, target = engine::Ref<engine::Transform>(element)] {
                if (engine::Transform* transform = target.Get()) {
                    transform->SetLocalScale(finalScale);
                }
                EffectEnded.Emit();
            });
        // Reached only for an element that was popped: with 0.5 and 0.2, three elements of which
        // the second is inactive take 0.5 and 0.7 seconds.
        _time += delayBetweenElements;
    }
}

void UIWindowPopupFx::CancelFx() {
    CompleteElementTweens(elements);
}

}  // namespace Vessmark::Gui
