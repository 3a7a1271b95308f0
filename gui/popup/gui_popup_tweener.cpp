#include "gui/popup/gui_popup_tweener.h"

#include <glm/vec3.hpp>

#include "engine/async/delay.h"
#include "engine/tween/tweens.h"

namespace Vessmark::Gui {

void GuiPopupTweener::StartOpenTween() {
    run_.Begin();
    CompleteElementTweens(elements);
    for (const engine::Ref<engine::Transform>& element : elements) {
        if (engine::Transform* active = ActiveElement(element)) {
            active->SetLocalScale(glm::vec3(0.0f));
        }
    }
    // An error inside the run is reported by the task itself.
    (void)run_.Run([this] { return Stagger(); });
}

void GuiPopupTweener::CancelTween() {
    run_.End();
    CompleteElementTweens(elements);
}

void GuiPopupTweener::OnObjectDisabled() {
    run_.End();
}

engine::Task<> GuiPopupTweener::Stagger() {
    // By index: a pop may run code that changes the list.
    for (std::size_t i = 0; i < elements.size(); ++i) {
        engine::Transform* element = ActiveElement(elements[i]);
        if (element == nullptr) {
            continue;
        }
        Pop(*element);
        co_await engine::Delay(delayBetweenElements);
    }
}

void GuiPopupTweener::Pop(engine::Transform& element) {
    element.SetLocalScale(glm::vec3(startScale));
    engine::tween::Tween tween = engine::tween::ScaleTo(element, 1.0f, animationTime);
    if (animationCurve) {
        tween.WithCurve(animationCurve);
    } else {
        tween.WithEase(engine::tween::Ease::OutBack);
    }
    // A curve need not end exactly at 1.
    tween.OnDone([target = engine::Ref<engine::Transform>(&element)] {
        if (engine::Transform* transform = target.Get()) {
            transform->SetLocalScale(glm::vec3(1.0f));
        }
    });
}

}  // namespace Vessmark::Gui
