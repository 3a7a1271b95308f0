/*
 * Runs a label's pop, hold and shrink as a chain: enabling starts the first tween, its completion
 * runs Hold within the `shown_` period, and Hold ends in Shrink. Shrink's completion deactivates
 * the owner.
 */
#include "gui/popup/label_popup_fx.h"

#include <glm/vec3.hpp>

#include "engine/async/delay.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"

namespace Vessmark::Gui {

void LabelPopupFx::OnObjectEnabled() {
    shown_.Begin();
    // Set outright, because a finished Shrink has left the scale at 0.
    GetTransform().SetLocalScale(glm::vec3(startScale));
    // Tied to the enabled period: a tween of an earlier one never finishes into this one.
    engine::tween::ScaleTo(GetTransform(), 1.0f, animationTime)
        .WithEase(engine::tween::Ease::OutBack)
        .TiedTo(*shown_.Current().Get())
        .OnDone([this] { (void)shown_.Run([this] { return Hold(); }); });
}

void LabelPopupFx::OnObjectDisabled() {
    shown_.End();
}

engine::Task<> LabelPopupFx::Hold() {
    co_await engine::Delay(showDuration);
    Shrink();
}

void LabelPopupFx::Shrink() {
    engine::tween::ScaleTo(GetTransform(), 0.0f, animationTime)
        .WithEase(engine::tween::Ease::InBack)
        .TiedTo(*shown_.Current().Get())
        .OnDone([this] { Owner().SetActive(false); });
}

}  // namespace Vessmark::Gui
